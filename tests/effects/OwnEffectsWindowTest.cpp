// The own effects on the loaded main window's icon: the change to
// monochrome from the depth list runs Black and White at 1.25, and the Wave
// through the effect runner shows on the canvas and in the strip.  (The
// effects dialog and its menus, which run the others, come with their own
// window.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "../canvas/EmptyIconWindow.h"
#include "WindowKit.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/Refresh.h"
#include "canvas/forms/Dialog1.h"
#include "canvas/forms/CanvasWidgets.h"
#include "effects/RunEffect.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kRed = RGB(200, 20, 20);

class OwnEffectsWindowTest : public EmptyIconWindow {};

// The part of a widget that the screen shows is as its own paint shows the
// present state; other widgets of the window that lie over it (the channel
// tabs of a 32-bit icon) are left out.
::testing::AssertionResult ShownPartUpToDate(QWidget* w) {
  const QImage shown = OnScreen(w), now = PaintedNow(w);
  const QRect screen(w->mapFromGlobal(w->screen()->geometry().topLeft()), w->screen()->geometry().size());
  const QRect part = w->visibleRegion().boundingRect() & screen & now.rect() & shown.rect();
  if (part.isEmpty()) return ::testing::AssertionFailure() << "nothing of it is shown";
  std::vector<QRect> over;
  for (QWidget* other : w->window()->findChildren<QWidget*>())
    if (other->isVisible() && !other->isAncestorOf(w) && !w->isAncestorOf(other) && other != w)
      over.emplace_back(w->mapFromGlobal(other->mapToGlobal(QPoint(0, 0))), other->size());
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      if (shown.pixel(x, y) == now.pixel(x, y)) continue;
      if (std::any_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(x, y); })) continue;
      return ::testing::AssertionFailure() << "an older picture at (" << x << ", " << y << ")";
    }
  return ::testing::AssertionSuccess();
}

TEST_F(OwnEffectsWindowTest, MonochromeFromTheDepthListIsBlackAndWhiteAt1Point25) {
  // A 24-bit icon opened from a file: greys about the 187.5 threshold, a
  // colour with one component above it, and a transparent pixel.
  Workspace& w = W();
  w.Icon().BitCount = 24;
  struct {
    int x;
    Rgb colour;
    Rgb black;  // 0 black, 1 white, -1 transparent
  } const pixels[] = {
      {0, RGB(187, 187, 187), 0}, {1, RGB(188, 188, 188), 1}, {2, RGB(10, 200, 10), 1},
      {3, RGB(100, 187, 20), 0},  {4, kNoColour, -1},
  };
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) PutPixel(x, y, RGB(255, 255, 255));
  for (const auto& p : pixels) PutPixel(p.x, 0, p.colour);
  const QString path = Home() + "/greys.ico";
  ASSERT_TRUE(SaveIconFile(path));
  uint8_t kind = 0;
  ScriptedPrompter prompter;
  PrompterScope prompts(prompter);
  ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("greys.ico"), kind));
  ActivateIconSlot(true, path);
  QApplication::processEvents();
  ASSERT_EQ(w.Icon().BitCount, 24);
  ASSERT_EQ(w.Pic_Image.Point(3, 0), RGB(100, 187, 20));

  // The corners of an earlier selection, no longer active.
  w.SelX1 = 2 * w.ZoomFactor, w.SelY1 = 2 * w.ZoomFactor, w.SelX2 = 9 * w.ZoomFactor, w.SelY2 = 9 * w.ZoomFactor;
  w.SelActive = kFalse;
  editor_->ComboColor->setCurrentIndex(0);  // "Monochrome", picked with the mouse
  Q_EMIT editor_->ComboColor->activated(0);
  EXPECT_EQ(w.Icon().BitCount, 1);
  for (const auto& p : pixels) {
    if (p.black < 0) {
      EXPECT_TRUE(Transparent(p.x, 0)) << p.x;
    } else {
      EXPECT_TRUE(Opaque(p.x, 0, p.black ? RGB(255, 255, 255) : RGB(0, 0, 0))) << p.x;
    }
  }
  EXPECT_TRUE(Opaque(10, 10, RGB(255, 255, 255)));
  EXPECT_EQ(w.EffectID, -1);
  // No outline is left on the canvas: it is what a fresh redraw gives.
  const Picture shown = w.Pic_Edit;
  int x1 = 0, y1 = 0, x2 = 23, y2 = 23;
  RefreshRegion(x1, y1, x2, y2);
  EXPECT_TRUE(shown == w.Pic_Edit);
}

TEST_F(OwnEffectsWindowTest, WaveThroughTheRunnerShowsOnTheCanvasAndInTheStrip) {
  Workspace& w = W();
  for (int y = 3; y <= 10; ++y) PutPixel(0, y, kRed);
  KeepPictures();
  // The real-size preview window beside the canvas, not over it.
  ASSERT_TRUE(editor_->PreviewDialog);
  editor_->PreviewDialog->move(editor_->geometry().right() + 20, 0);
  int x1 = 0, y1 = 0, x2 = 23, y2 = 23;
  RefreshRegion(x1, y1, x2, y2);
  QWidget* cell = editor_->ImageIcon[w.CurIndex];
  const QImage cellBefore = OnScreen(cell);
  const QImage canvasBefore = OnScreen(editor_->Pic_Edit);

  // Column 0 moves up by 3 rows at a parameter of 1.
  w.EffectID = 114;
  RestoreTempPictures();
  double p = 1;
  RunEffect(p);
  EXPECT_TRUE(Opaque(0, 0, kRed));
  EXPECT_TRUE(Opaque(0, 7, kRed));
  EXPECT_EQ(w.ImageIcon[w.CurIndex].Point(0, 0), kRed) << "the strip's picture";
  EXPECT_TRUE(ShownPartUpToDate(editor_->Pic_Edit));
  EXPECT_TRUE(UpToDateOnScreen(cell));
  EXPECT_TRUE(UpToDateOnScreen(editor_->PreviewDialog));
  EXPECT_NE(OnScreen(editor_->Pic_Edit), canvasBefore);
  EXPECT_NE(OnScreen(cell), cellBefore);
  const int z = w.ZoomFactor;
  EXPECT_EQ(OnScreen(editor_->Pic_Edit).pixel(z / 2, z / 2) & 0xFFFFFF, ToQRgb(kRed) & 0xFFFFFF);

  // A parameter of 0 puts the stored icon back and redraws it.
  RestoreTempPictures();
  double zero = 0;
  RunEffect(zero);
  EXPECT_TRUE(Transparent(0, 0));
  EXPECT_TRUE(ShownPartUpToDate(editor_->Pic_Edit));
  EXPECT_EQ(OnScreen(editor_->Pic_Edit), canvasBefore);
  w.EffectID = -1;
}

}  // namespace
}  // namespace gly
