// The one-step transforms, the text tool and the Capture button through the
// real main window: the palette's rotate and flip buttons, the shift buttons
// and the Effects menu items change the icon's pixels; a click of the text
// tool leaves "Text" floating; on the offscreen desktop the Capture button
// says that it cannot copy the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "TestSupport.h"
#include "WindowRun.h"
#include "app/ScreenScaling.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/StopGrasp.h"
#include "canvas/TextPlacement.h"
#include "canvas/forms/CanvasWidgets.h"
#include "platform/Prompter.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"

namespace gly {
namespace {

constexpr Rgb kRed = RGB(255, 0, 0);

class OneStepWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    editor_ = test::ShowFreshMainWindow();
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

TEST_F(OneStepWindowTest, TheTextToolLeavesTheTextFloatingAtTheClickedPixel) {
  editor_->ImageDrawtool.at(11)->click();
  ASSERT_EQ(W().CurrentTool, 11);
  const int z = W().ZoomFactor;
  const QPointF at(4 * z + 1, 5 * z + 1);
  QMouseEvent press(QEvent::MouseButtonPress, at, editor_->Pic_Edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(editor_->Pic_Edit, &press);
  EXPECT_EQ(TextBlockState, 1);
  EXPECT_EQ(W().CurrentTool, 0);  // the Selection tool, to drag the block
  EXPECT_EQ(W().SelOrgX1, 3);
  EXPECT_EQ(W().SelOrgY1, 4);
  EXPECT_GT(W().SelOrgX2, 3 + 10);
  EXPECT_TRUE(RedAt(0, 0));  // the icon itself waits for the commit
}

TEST_F(OneStepWindowTest, TheCaptureButtonSaysWhenThisDesktopCannotCopyTheScreen) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  editor_->ImageTool.at(4)->click();
  EXPECT_FALSE(TimerGraspEnabled);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Screen capture is not available on this desktop."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
}

}  // namespace
}  // namespace gly
