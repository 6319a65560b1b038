// Screen capture with a scripted screen, pointer and Ctrl key: the block
// under the pointer, the Ctrl press taking one picture, the question and its
// answers, the discard question, the notices and what ends capture mode.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "DrawingKit.h"
#include "canvas/Capture.h"
#include "canvas/Preview.h"
#include "document/EditMenuState.h"
#include "iconfile/FileCalls.h"
#include "platform/Prompter.h"
#include "platform/ScreenGrabber.h"

namespace gly {
namespace {

using namespace test;

// Questions() counts only prompts whose text matches this string exactly, so any change to the
// wording shown by the capture code must be made here too.
const QString kQuestion = QStringLiteral("Do you want to paste the picture you just captured into the current icon?");

// Screen pixel (x, y) of the fake: red = x, green = y, blue = 7.
Rgb ScreenAt(int x, int y) { return RGB(x % 256, y % 256, 7); }

// Each test starts with a 15 x 15, 24-bit icon, a 300 x 200 fake screen, the pointer at (100, 50)
// and capture already switched on; TearDown removes the fake screen and prompter that Start
// installed.
class CaptureTest : public testing::Test {
 protected:
  void SetUp() override { Start(15, 24); }
  void TearDown() override {
    ScreenGrabber::Install(nullptr);
    Prompter::Install(nullptr);
    ResetCapture();
  }
  // The fakes are installed before MainToolbarCapture because that call consults the screen
  // grabber and may show a notice; with the grabber unavailable, capture does not start.
  void Start(int side, int bits) {
    StartDrawingRun(side, side, bits, 8);
    ResetCapture();
    QImage screen(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) screen.setPixel(x, y, ToQRgb(ScreenAt(x, y)));
    fake_.screen = screen;
    fake_.pointer = QPoint(100, 50);
    ScreenGrabber::Install(&fake_);
    Prompter::Install(&prompter_);
    // On the first start of capture a Ctrl notice is shown, and this queued Ok answers it.
    prompter_.answers.push_back(MsgResult::Ok);  // the Ctrl notice
    MainToolbarCapture();
    ASSERT_TRUE(TimerGraspEnabled);
    // Clearing the record here means each test sees only the prompts its own steps cause.
    prompter_.shown.clear();
  }
  int Questions() const {
    int n = 0;
    // The comparison is a bool, so each matching prompt adds exactly one.
    for (const MsgRequest& r : prompter_.shown) n += r.text == kQuestion;
    return n;
  }
  // The icon shows the screen block from (left, top), opaque.
  void ExpectIconIsBlock(int left, int top) {
    // The icon is square, so its width serves as the side for both loops.
    const int side = W().Icon().Width;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) ASSERT_TRUE(Opaque(x, y, ScreenAt(left + x, top + y))) << x << "," << y;
  }
  FakeScreen fake_;
  ScriptedPrompter prompter_;
};

TEST_F(CaptureTest, TheBlockIsCentredOnThePointerWithHalvesToEven) {
  const struct {
    int x, left;
  } cases[] = {{100, 92}, {101, 94}};  // 100 - 7.5 -> 92, 101 - 7.5 -> 94
  for (const auto& c : cases) {
    fake_.pointer = QPoint(c.x, 50);  // 50 - 7.5 -> 42
    TimerGrasp_Timer();
    EXPECT_EQ(Capture().CapturePoint, fake_.pointer);
    EXPECT_EQ(PreviewPicture1().Point(0, 0), ScreenAt(c.left, 42)) << c.x;
    EXPECT_EQ(PreviewPicture1().Point(14, 14), ScreenAt(c.left + 14, 56)) << c.x;
  }
}

// At pointer (2, 199) the left edge is -6, so preview column 0 reads screen x -6, which is black.
// Column 10 reads screen x 4. The top is 192, so row 14 reads y 206, past the 200-pixel height.
TEST_F(CaptureTest, ThePartOffTheScreenComesOutBlack) {
  fake_.pointer = QPoint(2, 199);
  TimerGrasp_Timer();
  EXPECT_EQ(PreviewPicture1().Point(0, 0), RGB(0, 0, 0));       // left of the screen
  EXPECT_EQ(PreviewPicture1().Point(10, 0), ScreenAt(4, 192));  // -5.5 -> -6, 191.5 -> 192
  EXPECT_EQ(PreviewPicture1().Point(10, 14), RGB(0, 0, 0));     // below it
}

// Holding Ctrl across four ticks asks only once and beeps once. Releasing Ctrl for one tick
// re-arms the trigger, so the next press asks again. Two No answers are queued for the two
// questions.
TEST_F(CaptureTest, CtrlHeldOverTicksTakesOnePictureAndNoGoesOnCapturing) {
  prompter_.answers = {MsgResult::No, MsgResult::No};
  fake_.ctrl = true;
  for (int k = 0; k < 4; ++k) TimerGrasp_Timer();
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(prompter_.beeps, 1);
  EXPECT_TRUE(TimerGraspEnabled);
  // The preview follows the pointer again at once.
  fake_.pointer = QPoint(150, 100);
  TimerGrasp_Timer();
  EXPECT_EQ(PreviewPicture1().Point(0, 0), ScreenAt(142, 92));
  // Released and pressed again: a second picture.
  fake_.ctrl = false;
  TimerGrasp_Timer();
  fake_.ctrl = true;
  TimerGrasp_Timer();
  EXPECT_EQ(Questions(), 2);
  EXPECT_EQ(DrawnPixels(), 0);  // No leaves the icon alone
}

TEST_F(CaptureTest, YesReplacesTheIconPutsItOnTheClipboardAndEndsCapture) {
  const int level = Level();
  prompter_.answers = {MsgResult::Yes};
  TimerGrasp_Timer();
  // Key code 65 is ignored; only 17, the Ctrl code, triggers the grasp.
  Dialog1_KeyDown(65);  // another key does nothing
  EXPECT_EQ(Questions(), 0);
  Dialog1_KeyDown(17);
  EXPECT_EQ(Questions(), 1);
  ExpectIconIsBlock(92, 42);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_FALSE(TimerGraspEnabled);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_FALSE(W().SelActive);
  EXPECT_EQ(W().ImageImageTemp[0].Image(), W().Pic_Image.Image());
  // The captured icon is on the user's clipboard, and Paste is offered.
  const QImage clip = QGuiApplication::clipboard()->image();
  ASSERT_EQ(clip.size(), QSize(15, 15));
  // The top-left of the block is (92, 42), so clipboard pixel (3, 4) is screen (95, 46); the mask
  // drops the alpha byte and compares only RGB.
  EXPECT_EQ(clip.pixel(3, 4) & 0xFFFFFF, ToQRgb(ScreenAt(95, 46)) & 0xFFFFFF);
  EXPECT_TRUE(Ctl().Item(QStringLiteral("Menu_EditSelection"), 5).Enabled);
}

// With a 16-pixel side and the pointer at (30, 30), the half is 8 and the block starts at 22.
// After Yes, every alpha pixel takes AlphaDrawColor.
TEST_F(CaptureTest, YesOnA32BitIconGivesTheWholeAlphaTheDrawingValue) {
  Start(16, 32);
  W().AlphaDrawColor = RGB(40, 40, 40);
  prompter_.answers = {MsgResult::Yes};
  fake_.pointer = QPoint(30, 30);
  TimerGrasp_Timer();
  Grasp();
  ExpectIconIsBlock(22, 22);
  SyncXpCopy(1);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(W().Pic_TempXP.Point(x, y), RGB(40, 40, 40)) << x << "," << y;
}

// The icon is drawn on and marked changed before capturing. Answering No to the discard question
// keeps the image, mask, alpha and undo level, and capture still ends.
TEST_F(CaptureTest, YesThenNoToDiscardChangesLeavesTheIconAndEndsCapture) {
  Start(16, 32);
  PutPixel(3, 3, kRed);
  SyncXpCopy(1);
  W().Pic_TempXP.SetPixel(3, 3, RGB(9, 9, 9));
  SyncXpCopy(2);
  KeepPictures();
  W().File().Changed = kTrue;
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  const int level = Level();
  prompter_.answers = {MsgResult::Yes, MsgResult::No};
  TimerGrasp_Timer();
  Grasp();
  ASSERT_EQ(prompter_.shown.size(), 2u);
  EXPECT_TRUE(prompter_.shown[1].text.endsWith(QStringLiteral("Discard changes?")));
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  SyncXpCopy(1);
  EXPECT_EQ(W().Pic_TempXP.Point(3, 3), RGB(9, 9, 9));
  EXPECT_EQ(W().Pic_TempXP.Point(4, 4), kWhite);
  EXPECT_EQ(Level(), level);
  EXPECT_FALSE(TimerGraspEnabled);
}

// Each of the three endings is checked from a fresh Start, because every one of them switches
// capture off.
TEST_F(CaptureTest, CommandsCanvasClicksAndClosingThePreviewEndCapture) {
  ToolClick(kToolPencil);
  EXPECT_FALSE(TimerGraspEnabled);
  Start(15, 24);
  Pic_Edit_MouseDown(2, 0, At(1), At(1));
  Pic_Edit_MouseUp(2, 0, At(1), At(1));
  EXPECT_FALSE(TimerGraspEnabled);
  Start(15, 24);
  Dialog1_Unload();
  EXPECT_FALSE(TimerGraspEnabled);
  // Once ended, Ctrl takes nothing.
  Grasp();
  EXPECT_EQ(Questions(), 0);
  // The Capture button itself switches it on and off.
  MainToolbarCapture();
  EXPECT_TRUE(TimerGraspEnabled);
  MainToolbarCapture();
  EXPECT_FALSE(TimerGraspEnabled);
}

// ResetCapture sets the notice count back to zero. The first start shows the Exclamation notice,
// the second shows the Information notice with its extra line, and the third shows nothing. The
// second MainToolbarCapture in each pass switches capture off again.
TEST_F(CaptureTest, TheCtrlNoticeComesTwiceAndWhereNoScreenCanBeCopiedCaptureDoesNotStart) {
  ResetCapture();
  const QString notice = QStringLiteral("Press the Ctrl key to capture the picture selected.");
  for (int k = 0; k < 3; ++k) {
    prompter_.shown.clear();
    MainToolbarCapture();
    ASSERT_TRUE(TimerGraspEnabled);
    if (k == 0) {
      ASSERT_EQ(prompter_.shown.size(), 1u);
      EXPECT_EQ(prompter_.shown[0].text, notice);
      EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Exclamation);
    } else if (k == 1) {
      ASSERT_EQ(prompter_.shown.size(), 1u);
      EXPECT_EQ(prompter_.shown[0].text, notice + QStringLiteral("\r\r(This notice will not be shown next time.)"));
      EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Information);
    } else {
      EXPECT_TRUE(prompter_.shown.empty());
    }
    MainToolbarCapture();
  }
  // With no screen available, capture stays off and only the availability message appears.
  fake_.available = false;
  prompter_.shown.clear();
  MainToolbarCapture();
  EXPECT_FALSE(TimerGraspEnabled);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, QStringLiteral("Screen capture is not available on this desktop."));
  EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Exclamation);
}

// Closing the preview window rebuilds a named or changed slot through
// File > New without the new-icon dialog; an untouched "Untitled" stays.
TEST_F(CaptureTest, ClosingThePreviewRunsNewForANamedSlotOnly) {
  Workspace& w = W();
  w.Pic_Image.PSet(1, 1, RGB(200, 10, 10));
  w.Pic_Mask.PSet(1, 1, RGB(0, 0, 0));
  // The slot is still the untouched Untitled one, so closing the preview leaves the drawn pixel.
  Dialog1_Unload();
  EXPECT_EQ(w.Pic_Image.Point(1, 1), RGB(200, 10, 10)) << "an untouched Untitled slot stays";
  // Giving the slot a name makes the next close rebuild it as a blank Untitled icon.
  w.File().FileName = QStringLiteral("a.ico");
  w.File().FilePath = QStringLiteral("/a/");
  Dialog1_Unload();
  EXPECT_EQ(w.File().FileName, QStringLiteral("Untitled"));
  EXPECT_EQ(w.Pic_Mask.Point(1, 1), RGB(255, 255, 255)) << "the slot is rebuilt blank";
}

}  // namespace
}  // namespace gly
