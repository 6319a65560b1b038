// The text tool's placing of its text: the block's place and extent, the
// colour of each mouse button, the refusal without text, the gradient fill
// and the pixels of "Text" in the program's font, pinned by a golden image.
#include <gtest/gtest.h>

#include <QImage>

#include "DrawingKit.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

class TextPlacementTest : public testing::Test {
 protected:
  void SetUp() override {
    StartDrawingRun(32, 32, 24, 8);
    Prompter::Install(&prompter_);
  }
  void TearDown() override { Prompter::Install(nullptr); }
  // A click of the text tool on icon pixel (x, y) with `button`.
  void Place(int x, int y, int16_t button = 1) {
    ToolClick(kToolText);
    Pic_Edit_MouseDown(button, 0, At(x), At(y));
  }
  // The last column and row of the colour picture holding exactly c.
  static QPoint LastOf(Rgb c) {
    const Picture& p = W().Pic_TempImage;
    QPoint last(-1, -1);
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (p.Point(x, y) == c) last = QPoint(std::max(last.x(), x), std::max(last.y(), y));
    return last;
  }
  ScriptedPrompter prompter_;
};

TEST_F(TextPlacementTest, NoTextSaysSoAndPlacesNothing) {
  for (const char* text : {"", " "}) {
    LastText = QString::fromLatin1(text);
    prompter_.shown.clear();
    Place(4, 4);
    ASSERT_EQ(prompter_.shown.size(), 1u);
    EXPECT_EQ(prompter_.shown[0].text, QStringLiteral("No Text."));
    EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(TextBlockState, 0);
    EXPECT_FALSE(W().SelActive);
  }
}

TEST_F(TextPlacementTest, TheBlockFloatsTwoPixelsPastTheTextAndTheIconStaysAsItWas) {
  W().CurrentColors[0] = kRed;
  const QImage before = W().Pic_Image.Image();
  Place(3, 2);
  Workspace& w = W();
  EXPECT_EQ(TextBlockState, 1);
  EXPECT_TRUE(w.SelActive && w.SelMoving && w.PasteOn);
  EXPECT_EQ(w.CurrentTool, kToolSelection);
  // The block floats over the icon: the one-step copy holds the icon under
  // it as it was.
  EXPECT_EQ(w.ImageUndoImage.Image(), before);
  EXPECT_TRUE(w.File().Changed);
  const QPoint last = LastOf(kRed);
  ASSERT_GE(last.x(), 3);
  EXPECT_EQ(w.SelOrgX1, 2);
  EXPECT_EQ(w.SelOrgY1, 1);
  EXPECT_EQ(w.SelOrgX2, last.x() + 2);
  EXPECT_EQ(w.SelOrgY2, last.y() + 2);
  EXPECT_EQ(w.SelX1, 2 * 8);
  EXPECT_EQ(w.SelX2, (last.x() + 2) * 8);
  EXPECT_EQ(TextPlace().TextX2, w.SelOrgX2 - 2 + 1);
  EXPECT_EQ(TextPlace().TextY2, w.SelOrgY2 - 1 + 1);
  // The mask holds the same text in black on white, nothing else.
  for (int y = 0; y < w.Pic_TempMask.Height(); ++y)
    for (int x = 0; x < w.Pic_TempMask.Width(); ++x)
      ASSERT_EQ(w.Pic_TempMask.Point(x, y) == kBlack, w.Pic_TempImage.Point(x, y) == kRed) << x << "," << y;
  EXPECT_EQ(LastTextButton, 1);
}

TEST_F(TextPlacementTest, AClickOnTheCornerStartsTheBlockAboveAndLeftOfTheIcon) {
  Place(0, 0);
  EXPECT_EQ(W().SelOrgX1, -1);
  EXPECT_EQ(W().SelX1, -8);
  EXPECT_EQ(W().SelY1, -8);
  // The scratch pictures end where the icon would be cut: (x1 + W - 1).
  EXPECT_EQ(W().Pic_TempImage.Width(), 30);
}

TEST_F(TextPlacementTest, EachButtonPrintsInItsColour) {
  const struct {
    int16_t button;
    int colour;
  } cases[] = {{1, 0}, {2, 1}, {4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    StartDrawingRun(32, 32, 24, 8);
    W().CurrentColors[0] = kRed;
    W().CurrentColors[1] = kGreen;
    W().CurrentColors[3] = kBlue;
    Place(2, 2, c.button);
    EXPECT_GE(LastOf(W().CurrentColors[c.colour]).x(), 2);
    EXPECT_EQ(LastTextButton, c.button);
  }
}

TEST_F(TextPlacementTest, BlackTextReachesTheEndOfTheScratchPictureButTheMaskShowsOnlyTheText) {
  W().CurrentColors[0] = kBlack;
  Place(2, 2);
  const Picture& p = W().Pic_TempImage;
  EXPECT_EQ(W().SelOrgX2, p.Width() + 1);
  EXPECT_EQ(W().SelOrgY2, p.Height() + 1);
  int text = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) text += W().Pic_TempMask.Point(x, y) == kBlack;
  EXPECT_GT(text, 10);
  EXPECT_LT(text, p.Width() * p.Height() / 4);
}

TEST_F(TextPlacementTest, TextPastTheIconIsCutOffByTheScratchPicture) {
  LastText = QStringLiteral("Text Text Text");
  W().CurrentColors[0] = kRed;
  Place(20, 28);
  EXPECT_EQ(W().Pic_TempImage.Width(), 19 + 31);
  EXPECT_LE(W().SelOrgX2, W().Pic_TempImage.Width() + 1);
  EXPECT_LE(W().SelOrgY2, W().Pic_TempImage.Height() + 1);
}

TEST_F(TextPlacementTest, TheTransparentColourChosenPutsThePlainButtonColoursBack) {
  SelectOptMouse(1);
  W().ColorDialogColor = kNoColour;
  W().CurrentColors[0] = kRed;
  Place(2, 2);
  EXPECT_TRUE(OptMouse(0));
  EXPECT_EQ(W().ColorDialogColor, kRed);
}

TEST_F(TextPlacementTest, GradientFillGivesTheTextTheBlendAndKeepsTheBackgroundBlack) {
  TextGradientColor().GradientOn = -1;
  W().CurrentColors[0] = kBlack;
  W().CurrentColors[1] = kBlue;
  Place(2, 2);
  const Picture& p = W().Pic_TempImage;
  const Picture& m = W().Pic_TempMask;
  int blended = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      if (m.Point(x, y) != kBlack) {
        ASSERT_EQ(p.Point(x, y), kBlack) << x << "," << y;  // the background
      } else {
        const Rgb c = p.Point(x, y);
        EXPECT_EQ(c & 0x00FFFF, 0) << x << "," << y;  // between black and blue
        blended += c != kBlack;
      }
    }
  EXPECT_GT(blended, 5);
}

// Samples of the gradient picture taken past its end (a large offset) leave
// the text in its own colour instead of taking "no colour".
TEST_F(TextPlacementTest, GradientSamplesOffThePictureKeepTheTextColour) {
  TextGradientColor().GradientOn = -1;
  TextGradientColor().OffsetX = 200;
  W().CurrentColors[0] = kRed;
  Place(2, 2);
  const Picture& p = W().Pic_TempImage;
  int text = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      if (W().Pic_TempMask.Point(x, y) != kBlack) continue;
      ++text;
      ASSERT_EQ(p.Point(x, y), kRed) << x << "," << y;
    }
  EXPECT_GT(text, 10);
}

// "Text" in the main window's font at the clicked pixel (1, 1) of a 32 x 32
// icon: the mask (black text on white), pixel for pixel.  The same pixels on
// every platform plugin: offscreen and a real X server.
TEST_F(TextPlacementTest, TextInTheWindowFontMatchesItsGoldenImage) {
  Place(1, 1);
  const QImage golden(QStringLiteral(GLYPHORA_TEST_DATA "/text-golden.png"));
  const QImage mask = W().Pic_TempMask.Image().convertToFormat(QImage::Format_RGB32);
  if (qEnvironmentVariableIsSet("GLYPHORA_WRITE_GOLDEN")) mask.save(qEnvironmentVariable("GLYPHORA_WRITE_GOLDEN"));
  ASSERT_FALSE(golden.isNull());
  ASSERT_EQ(golden.size(), mask.size());
  const QImage g = golden.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      ASSERT_EQ(g.pixel(x, y) & 0xFFFFFF, mask.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

}  // namespace
}  // namespace gly
