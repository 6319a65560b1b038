// The status area in a short window: the coordinate labels keep their rows
// at the bottom of the area where it is tall enough, stay clear of the
// area's own controls where it is not, leave nothing behind when cleared,
// and the undo counters show inside the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>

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
// closed up below them in a shorter area, and under them where even that
// leaves no room.
TEST(StatusAreaRows, RowsAtTheBottomCloseUpBelowTheControls) {
  struct Case {
    int height, content;
    int top[3];
    bool under[3];
  } cases[] = {
      {832, 399, {772, 792, 812}, {false, false, false}},  // 1600 x 1000, maximised
      {582, 399, {522, 542, 562}, {false, false, false}},  // 1024 x 768
      {459, 399, {399, 419, 439}, {false, false, false}},  // just tall enough
      {500, 0, {440, 460, 480}, {false, false, false}},    // no controls known
      {441, 399, {399, 413, 427}, {false, false, false}},  // 800 x 500 under openbox, reached down
      {427, 399, {388, 401, 414}, {true, false, false}},   // 800 x 500 under icewm, reached down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "height " << c.height);
    const ReadoutRows rows = PlaceReadoutRows(c.height, c.content, 13);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rows.Top[k], c.top[k]) << k;
      EXPECT_EQ(rows.Under[k], c.under[k]) << k;
    }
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

QRect InWindow(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The status area's controls other than the coordinate labels, as shown.
std::vector<QWidget*> AreaControls(Editor& e) {
  std::vector<QWidget*> out;
  for (QWidget* w : e.Pic_StatusArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w == e.LabelXY || w == e.LabeldXY[0] || w == e.LabeldXY[1] || !w->isVisible()) continue;
    out.push_back(w);
  }
  return out;
}

class StatusAreaWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Maximised on the screen there is: 800 x 500 in the StatusAreaXvfb200
    // entry (1600 x 1000 at 200 %, under openbox).
    editor_ = test::ShowFreshMainWindow();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void TearDown() override { editor_.reset(); }

  // A Rectangle drag on the canvas from icon pixel (4, 3) to (23, 23), and
  // the pointer moved on without a button.
  void DragRectangle() {
    Editor& e = *editor_;
    e.ImageDrawtool.at(kToolRectangle)->click();
    test::SendToCanvas(e, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 4, 3);
    for (int k = 5; k <= 23; ++k) test::SendToCanvas(e, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, k, k);
    test::SendToCanvas(e, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 23, 23);
    test::SendToCanvas(e, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 25, 26);
    QApplication::processEvents();
  }

  std::unique_ptr<Editor> editor_;
};

TEST_F(StatusAreaWindow, ReadoutsStayClearOfTheControlsAndTheCountersShow) {
  Editor& e = *editor_;
  DragRectangle();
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

TEST_F(StatusAreaWindow, AClearedReadoutLeavesNothingPainted) {
  Editor& e = *editor_;
  DragRectangle();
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

}  // namespace
}  // namespace gly
