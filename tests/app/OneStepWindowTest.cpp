// The one-step transforms through the real main window: the palette's rotate
// and flip buttons, the shift buttons and the Effects menu items change the
// icon's pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "TestSupport.h"
#include "app/ScreenScaling.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"

namespace gly {
namespace {

constexpr Rgb kRed = RGB(255, 0, 0);

class OneStepWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEditorControls();
    ResetCanvasState();
    ResetViewSettings();
    ResetScaledControls();
    test::StartRun();
    editor_ = std::make_unique<Editor>();
    editor_->resize(1100, 860);
    editor_->showMaximized();
    QApplication::processEvents();
    // One red pixel at (0, 0) of the untitled 32 x 32 icon.
    Workspace& w = W();
    w.Pic_Image.SetPixel(0, 0, kRed);
    w.Pic_Mask.SetPixel(0, 0, RGB(0, 0, 0));
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
  }
  void TearDown() override { editor_.reset(); }
  bool RedAt(int x, int y) { return W().Pic_Image.Point(x, y) == kRed && W().Pic_Mask.Point(x, y) == 0; }
  std::unique_ptr<Editor> editor_;
};

TEST_F(OneStepWindowTest, PaletteRotateAndShiftButtonsMoveThePixels) {
  const int last = W().Icon().Width - 1;
  editor_->ImageDrawtool.at(16)->click();  // rotate right
  EXPECT_TRUE(RedAt(last, 0));
  EXPECT_FALSE(RedAt(0, 0));
  editor_->ImageMove.at(0)->click();  // shift left, no Ctrl: nothing wraps
  EXPECT_TRUE(RedAt(last - 1, 0));
  editor_->ImageMove.at(1)->click();
  editor_->ImageMove.at(1)->click();  // off the right edge: gone
  for (int x = 0; x <= last; ++x) EXPECT_FALSE(RedAt(x, 0)) << x;
  EXPECT_TRUE(W().File().Changed);
}

TEST_F(OneStepWindowTest, EffectsMenuItemsFlipTurnAndShift) {
  const int last = W().Icon().Width - 1;
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 10)->trigger();  // flip vertical
  EXPECT_TRUE(RedAt(0, last));
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 9)->trigger();  // flip horizontal
  EXPECT_TRUE(RedAt(last, last));
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 6)->trigger();  // rotate left
  EXPECT_TRUE(RedAt(last, 0));
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 3)->trigger();  // shift down
  EXPECT_TRUE(RedAt(last, 1));
}

}  // namespace
}  // namespace gly
