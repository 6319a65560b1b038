// The status area in a short window: the coordinate labels keep their rows
// at the bottom of the area where it is tall enough, stay clear of the
// area's own controls where it is not, leave nothing behind when cleared,
// and the undo counters show inside the window; with a 32-bit icon every
// control of the window, the alpha column's among them, lies inside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "ControlsInReachKit.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Layout.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/StatusReadouts.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"

namespace gly {
namespace {

// The three labels' rows: at the area's height less 60, 40 and 20 while
// they lie below the area's controls (399: the undo counters' bottom),
// closed up below them in a shorter area; where not all fit there, the
// first go to the free band above the counters (339 to 367 between the
// depth list and the counters, 363 to 367 while the custom-size entry
// shows), and lie under the controls where that leaves no room either.
TEST(StatusAreaRows, RowsAtTheBottomCloseUpBelowTheControls) {
  struct Case {
    int height, content, freeTop, freeBottom;
    int top[3];
    bool under[3];
  } cases[] = {
      {832, 399, 339, 367, {772, 792, 812}, {false, false, false}},  // 1600 x 1000, maximised
      {582, 399, 339, 367, {522, 542, 562}, {false, false, false}},  // 1024 x 768
      {459, 399, 339, 367, {399, 419, 439}, {false, false, false}},  // just tall enough
      {500, 0, 0, 0, {440, 460, 480}, {false, false, false}},        // no controls known
      {441, 399, 339, 367, {399, 413, 427}, {false, false, false}},  // 800 x 500 under openbox, reached down
      {427, 399, 339, 367, {346, 399, 413}, {false, false, false}},  // 800 x 500 under icewm, reached down
      {427, 399, 363, 367, {386, 399, 413}, {true, false, false}},   // the same, custom-size entry shown
      {427, 399, 0, 0, {386, 399, 413}, {true, false, false}},       // no free band known
      {405, 399, 339, 367, {386, 339, 353}, {true, false, false}},   // no row below the counters
      {405, 399, 300, 367, {307, 327, 347}, {false, false, false}},  // a wide band: 20 apart, centred
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << ", band " << c.freeTop << " to " << c.freeBottom);
    const ReadoutRows rows = PlaceReadoutRows(c.height, c.content, 13, c.freeTop, c.freeBottom);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rows.Top[k], c.top[k]) << k;
      EXPECT_EQ(rows.Under[k], c.under[k]) << k;
    }
  }
}

// The least area that shows all three rows: one row below the counters
// where the free band takes two, all three below them where it takes
// none, none below them where it takes all three.
TEST(StatusAreaRows, TheLeastAreaShowsAllThreeRows) {
  struct Case {
    int freeTop, freeBottom, least;
  } cases[] = {{339, 367, 412}, {363, 367, 438}, {0, 0, 438}, {300, 367, 399}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << c.freeTop << " to " << c.freeBottom);
    EXPECT_EQ(ReadoutAreaNeeds(399, 13, c.freeTop, c.freeBottom), c.least);
    const ReadoutRows shown = PlaceReadoutRows(c.least, 399, 13, c.freeTop, c.freeBottom);
    const ReadoutRows oneLess = PlaceReadoutRows(c.least - 1, 399, 13, c.freeTop, c.freeBottom);
    EXPECT_FALSE(shown.Under[0] || shown.Under[1] || shown.Under[2]);
    if (c.least > 399) EXPECT_TRUE(oneLess.Under[0]);
  }
}

// The area reaches down for its controls only in a short window, and only
// as far as the room allows.
TEST(StatusAreaRows, TheAreaReachesDownOnlyInAShortWindow) {
  ControlBox status;
  status.Top = 31;
  status.Width = 108;
  // 1600 x 1000 at 100 %: client 1600 x 950, the layout's height stands.
  ASSERT_TRUE(PlaceStatusAreaBox(status, 179, 1600, 950, 84, true));
  EXPECT_EQ(status.Left, 1493);
  EXPECT_EQ(status.Height, 832);
  EXPECT_EQ(ReachedStatusHeight(832, 31, 459, 950), 832);
  // 800 x 500 at 200 % under openbox: client 800 x 472.
  ASSERT_TRUE(PlaceStatusAreaBox(status, 179, 800, 472, 84, true));
  EXPECT_EQ(status.Height, 354);
  EXPECT_EQ(ReachedStatusHeight(354, 31, 459, 472), 441);  // to the window's bottom
  EXPECT_EQ(ReachedStatusHeight(354, 31, 459, 600), 459);  // only what it needs
  EXPECT_EQ(ReachedStatusHeight(354, 31, 459, 385), 354);  // the palette has controls there
  EXPECT_EQ(ReachedStatusHeight(354, 31, 0, 472), 354);    // nothing needed
}

using test::AreaControls;
using test::DragRectangle;
using test::ExpectEveryControlInside;
using test::ExpectReadoutsClearOfControls;
using test::InWindow;

class StatusAreaWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Maximised on the screen there is: 800 x 500 in the StatusAreaXvfb200
    // and StatusAreaIcewmXvfb200 entries (1600 x 1000 at 200 %, under
    // openbox and under icewm, whose task bar leaves the window shorter).
    editor_ = test::ShowFreshMainWindow();
    // A window manager may maximise the window only after its first show.
    ASSERT_TRUE(test::TurnUntil([this] {
      const QRect work = editor_->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
      return editor_->isMaximized() && work.contains(editor_->geometry());
    })) << "the window was never maximised";
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void TearDown() override { editor_.reset(); }

  std::unique_ptr<Editor> editor_;
};

TEST_F(StatusAreaWindow, ReadoutsStayClearOfTheControlsAndTheCountersShow) {
  Editor& e = *editor_;
  DragRectangle(e);
  ASSERT_EQ(e.LabeldXY[0]->text(), QStringLiteral("(4,3) - (23,23)"));
  ASSERT_EQ(e.LabeldXY[1]->text(), QStringLiteral("[20 x 21]"));
  ASSERT_EQ(e.LabelXY->text(), QStringLiteral("25 26"));
  const QRect area = e.Pic_StatusArea->rect();
  for (QLabel* l : {e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]}) {
    SCOPED_TRACE(l->objectName().toStdString());
    ASSERT_TRUE(l->isVisible());
    EXPECT_TRUE(area.contains(l->geometry())) << "outside the area of height " << area.height();
    for (QWidget* w : AreaControls(e))
      EXPECT_FALSE(l->geometry().intersects(w->geometry())) << "over " << w->objectName().toStdString();
  }
  // Where the area is tall enough (the offscreen 800 x 800 screen), the
  // rows are the usual ones: its height less 60, 40 and 20.
  if (area.height() - 60 >= e.LabelUndo[1]->geometry().bottom() + 1) {
    EXPECT_EQ(e.LabelXY->y(), area.height() - 60);
    EXPECT_EQ(e.LabeldXY[0]->y(), area.height() - 40);
    EXPECT_EQ(e.LabeldXY[1]->y(), area.height() - 20);
  }
  // The counters: whole inside the area and the window, and on top there.
  QWidget* central = e.centralWidget();
  for (QLabel* counter : e.LabelUndo) {
    SCOPED_TRACE(counter->objectName().toStdString());
    ASSERT_TRUE(counter->isVisible());
    EXPECT_TRUE(area.contains(counter->geometry())) << "outside the area of height " << area.height();
    const QRect at = InWindow(counter, central);
    EXPECT_TRUE(central->rect().contains(at));
    EXPECT_EQ(central->childAt(at.center()), counter);
  }
  EXPECT_EQ(e.LabelUndo[0]->text(), QStringLiteral("Undo: 01"));
}

// On the screen: all three labels show after a Rectangle drag and paint
// on no other control, also where the window is short (the free band
// above the undo counters takes what finds no room below them); with the
// custom-size entry in the depth list's place the drag texts still show
// and nothing paints on the entry; the position shows again once the
// depth list is back.
TEST_F(StatusAreaWindow, ReadoutsShowOnTheScreenAndNeverOnAControl) {
  Editor& e = *editor_;
  DragRectangle(e);
  ASSERT_EQ(e.LabelXY->text(), QStringLiteral("25 26"));
  {
    SCOPED_TRACE("the depth list shown");
    ExpectReadoutsClearOfControls(e, {e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]});
  }
  e.ComboSize->setCurrentIndex(8);  // "Custom..."
  Q_EMIT e.ComboSize->activated(8);
  ASSERT_TRUE(e.Shape1->isVisible());
  ASSERT_FALSE(e.ComboColor->isVisible());
  DragRectangle(e);
  ASSERT_EQ(e.LabeldXY[1]->text(), QStringLiteral("[20 x 21]"));
  {
    SCOPED_TRACE("the custom-size entry shown");
    ExpectReadoutsClearOfControls(e, {e.LabeldXY[0], e.LabeldXY[1]});
  }
  // "16x16": the depth list is back, and the position with it.
  e.ComboSize->setCurrentIndex(0);
  Q_EMIT e.ComboSize->activated(0);
  ASSERT_TRUE(e.ComboColor->isVisible());
  test::SendToCanvas(e, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 5, 6);
  ASSERT_EQ(e.LabelXY->text(), QStringLiteral("05 06"));
  SCOPED_TRACE("the depth list back");
  ExpectReadoutsClearOfControls(e, {e.LabelXY});
}

TEST_F(StatusAreaWindow, AClearedReadoutLeavesNothingPainted) {
  Editor& e = *editor_;
  DragRectangle(e);
  const QRect ends = e.LabeldXY[0]->geometry(), size = e.LabeldXY[1]->geometry();
  ASSERT_FALSE(ends.isEmpty());
  // The next drag starts: both drag texts are cleared.
  test::SendToCanvas(e, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 10, 10);
  EXPECT_TRUE(e.LabeldXY[0]->text().isEmpty());
  const QImage shown = test::OnScreen(e.Pic_StatusArea);
  const QRgb ground = ToQRgb(Ctl().PanelBackColor) | 0xFF000000u;
  std::vector<QRect> others;
  for (QWidget* w : AreaControls(e))
    if (w != e.LabelXY) others.push_back(w->geometry());
  // The screen's pixels: device pixels on a scaled screen.
  const double ratio = static_cast<double>(shown.width()) / e.Pic_StatusArea->width();
  int stale = 0;
  for (const QRect& r : {ends, size}) {
    for (int y = static_cast<int>(r.top() * ratio); y < (r.bottom() + 1) * ratio; ++y)
      for (int x = static_cast<int>(r.left() * ratio); x < (r.right() + 1) * ratio; ++x) {
        const QPoint device(x, y);
        const QPoint p(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
        if (!shown.rect().contains(device)) continue;
        bool covered = false;
        for (const QRect& o : others) covered = covered || o.contains(p);
        if (!covered && shown.pixel(device) != ground) ++stale;
      }
  }
  EXPECT_EQ(stale, 0) << "pixels of the cleared texts stayed";
  test::SendToCanvas(e, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 10, 10);
}

// A 32-bit icon on the smallest screen (800 x 500 under the window
// managers at 200 %): every control lies inside the window and takes its
// clicks, the alpha column's labels, sliders and value boxes among them;
// the read-outs of a Rectangle drag show and paint on no control.
TEST_F(StatusAreaWindow, WithA32BitIconEveryControlIsInsideAndTheReadoutsShow) {
  Editor& e = *editor_;
  test::FileNewIcon(e, 4);
  ASSERT_EQ(W().Icon().BitCount, 32);
  for (QWidget* w : std::initializer_list<QWidget*>{e.LabelRGB.at(8), e.LabelRGB.at(9), e.SliderRGB.at(4),
                                                    e.SliderRGB.at(5), e.TextRGB.at(4), e.TextRGB.at(5)})
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
  ExpectEveryControlInside(e);
  DragRectangle(e);
  ASSERT_EQ(e.LabeldXY[1]->text(), QStringLiteral("[20 x 21]"));
  ExpectReadoutsClearOfControls(e, {e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]});
  ExpectEveryControlInside(e);
}

}  // namespace
}  // namespace gly
