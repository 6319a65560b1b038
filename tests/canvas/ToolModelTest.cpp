// The tool model: the grid snapping, tool selection with the one-step codes
// passed on, the tool to come back to after a pick, the canvas pointers and
// the stroke colours.
#include <gtest/gtest.h>

#include <vector>

#include "DrawingKit.h"
#include "canvas/ToolPointer.h"
#include "commands/ToolPalette.h"
#include "effects/EffectsState.h"
#include "gradient/GradientColor.h"

namespace gly {
namespace {

using namespace test;

class ToolModelTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(32, 32, 24, 8); }
};

TEST_F(ToolModelTest, SnappingToCellCentresAndGridLines) {
  struct Case {
    int zoom;
    double x;
    int mode;
    int out;
  };
  const Case cases[] = {
      {8, 0, 0, 4},     {8, 7.4, 0, 4},   {8, 7.5, 0, 12},  // 7.5 rounds to 8: the next cell
      {8, 8.5, 0, 12},  // 8.5 rounds to 8 (half to even)
      {8, 3.9, 1, 8},   // remainder 4 of 8: the later grid line
      {8, 3.4, 1, 0},   {8, 19.4, 1, 16}, {8, 19.6, 1, 24},
      {5, 7.0, 1, 5},   // remainder 2 below 2.5
      {5, 8.0, 1, 10},  {5, 6.0, 0, 7},   {1, 5.0, 1, 5},
      {8, -3, 1, 0},    // a position left of the canvas: no line below 0 is raised
  };
  for (const Case& c : cases) {
    W().ZoomFactor = c.zoom;
    int x = -99, y = -99;
    Adjust_X_and_Y(c.x, c.x, x, y, c.mode);
    EXPECT_EQ(x, c.out) << "zoom " << c.zoom << " x " << c.x << " mode " << c.mode;
    EXPECT_EQ(y, c.out);
  }
  int x = -99, y = -98;
  Adjust_X_and_Y(40, 40, x, y, 2);
  EXPECT_EQ(x, -99);  // any other mode leaves them
  EXPECT_EQ(y, -98);
}

TEST_F(ToolModelTest, ToolSelectionAndTheToolToComeBackTo) {
  struct Case {
    int16_t before, code;
    int16_t current, last;
  };
  const Case cases[] = {
      {1, 8, 8, 1},     // the pencil is remembered for the picker
      {21, 8, 8, 0},    // the gradient is not
      {8, 8, 8, 0},     // nor the picker itself
      {20, 3, 3, 20},   // the spray is
      {10, 21, 21, 10},
      {5, 14, 5, 5},    // a one-step code keeps the tool
      {2, 40, 2, 2},    // an unknown code only runs the common steps
  };
  for (const Case& c : cases) {
    W().CurrentTool = c.before;
    ToolClick(c.code);
    EXPECT_EQ(W().CurrentTool, c.current) << c.before << " -> " << c.code;
    EXPECT_EQ(W().LastDrawTool, c.last) << c.before << " -> " << c.code;
    EXPECT_EQ(ToolModel().PrevTool, c.before);
  }
}

TEST_F(ToolModelTest, OneStepCodesArePassedOnWithTheirMenuNumbers) {
  std::vector<std::pair<char, int>> calls;
  OneStep().ShiftIcon = [&](int16_t i) { calls.push_back({'S', i}); };
  OneStep().RotateIcon90 = [&](int16_t i) { calls.push_back({'R', i}); };
  OneStep().FlipIcon = [&](int16_t i) { calls.push_back({'F', i}); };
  for (int16_t code = 12; code <= 19; ++code) ToolClick(code);
  const std::vector<std::pair<char, int>> want = {{'S', 0}, {'S', 1}, {'S', 2}, {'S', 3},
                                                  {'R', 5}, {'R', 6}, {'F', 9}, {'F', 10}};
  EXPECT_EQ(calls, want);
}

TEST_F(ToolModelTest, AShiftCommitsAFloatingBlockAndCollapsesTheSelectionFirst) {
  Workspace& w = W();
  int selAtShift = -1;
  OneStep().ShiftIcon = [&](int16_t) { selAtShift = w.SelX2; };
  // Without a floating block the selection stays.
  w.CurrentTool = 0;
  w.SelActive = kTrue;
  w.SelX1 = 8, w.SelY1 = 8, w.SelX2 = 40, w.SelY2 = 48;
  Stroke().StrokeButton = 1;
  ToolClick(12);
  EXPECT_EQ(selAtShift, 40);
  EXPECT_EQ(w.SelX2, 40);
  EXPECT_EQ(Stroke().StrokeButton, 0) << "the finish before the command ends the stroke";
  // A floating block is committed and the selection collapses before the shift.
  w.MoveOn = kTrue;
  w.SelMoving = kTrue;
  ToolClick(12);
  EXPECT_EQ(selAtShift, 8);
  EXPECT_EQ(w.SelY2, 8);
  EXPECT_EQ(Stroke().StrokeButton, 0);
  EXPECT_FALSE(w.MoveOn);
}

TEST_F(ToolModelTest, GradientToolSetsAnUnsetStyleAndAToolChangeEndsTheHammer) {
  GradientColor().Style = 0;
  ToolClick(kToolGradient);
  EXPECT_EQ(W().CurrentTool, kToolGradient);
  EXPECT_EQ(GradientColor().Style, 21);
  GradientColor().Style = 24;
  ToolClick(kToolGradient);
  EXPECT_EQ(GradientColor().Style, 24);

  W().EffectID = kHammerEffect;
  Dialog2().Loaded = Dialog2().Visible = true;
  ToolClick(kToolPencil);
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_FALSE(Dialog2().Visible);
}

TEST_F(ToolModelTest, CanvasPointerOfEachTool) {
  struct Case {
    int16_t tool;
    int effect;
    bool bucketGradient;
    int style;
    int pointer, image;
  };
  const Case cases[] = {
      {0, -1, false, 0, 2, -1},  {1, -1, false, 0, 99, 1},   {2, -1, false, 0, 99, 2},
      {2, -1, true, 0, 99, 24},  {7, -1, false, 0, 99, 7},   {9, -1, false, 0, 99, 9},
      {10, -1, false, 0, 99, 9}, {11, -1, false, 0, 99, 10}, {20, -1, false, 0, 99, 19},
      {21, -1, false, 21, 99, 17}, {21, -1, false, 23, 99, 21}, {0, 116, false, 0, 99, 18},
      {5, 116, false, 0, 99, 18},
  };
  for (const Case& c : cases) {
    W().CurrentTool = c.tool;
    W().EffectID = c.effect;
    BucketGradient().FillOn = c.bucketGradient ? -1 : 0;
    GradientColor().Style = static_cast<uint8_t>(c.style);
    CanvasMouseIcon() = -1;
    SetEditorPoint();
    EXPECT_EQ(Ctl().CanvasPointer, c.pointer) << "tool " << c.tool;
    EXPECT_EQ(CanvasMouseIcon(), c.image) << "tool " << c.tool;
  }
  BucketGradient().FillOn = 0;
}

TEST_F(ToolModelTest, StrokeColoursForEachButtonAndMouseOption) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  w.CurrentColors[2] = kNoColour;
  w.CurrentColors[3] = RGB(1, 2, 3);
  struct Case {
    int option;
    int16_t button;
    bool transparent, inverted;
    Rgb edit, image, mask;
  };
  const Case cases[] = {
      {0, 1, false, false, kRed, kRed, kBlack},
      {0, 2, false, false, kBlue, kBlue, kBlack},
      // The transparent colour leaves the canvas colour as it was (blue).
      {1, 1, true, false, kBlue, kBlack, kWhite},
      {1, 2, false, true, RGB(1, 2, 3), kWhite, kWhite},
  };
  for (const Case& c : cases) {
    SelectOptMouse(c.option);
    SetStrokeColor(c.button);
    EXPECT_EQ(ToolModel().DrawTransparent != 0, c.transparent);
    EXPECT_EQ(ToolModel().DrawInverted != 0, c.inverted);
    EXPECT_EQ(w.Pic_Edit.ForeColor, c.edit);
    EXPECT_EQ(w.Pic_Image.ForeColor, c.image);
    EXPECT_EQ(w.Pic_Mask.ForeColor, c.mask);
    EXPECT_EQ(w.Pic_Image.FillColor, c.image);
    EXPECT_EQ(w.Pic_Mask.FillColor, c.mask);
  }
}

TEST_F(ToolModelTest, ScratchPairBecomesTheIcon) {
  Workspace& w = W();
  w.Pic_TempImage = Picture(32, 32, kRed);
  w.Pic_TempMask = Picture(32, 32, kBlack);
  UpdatePicImage();
  EXPECT_TRUE(Opaque(5, 7, kRed));
  // The canvas shows it.
  EXPECT_EQ(w.Pic_Edit.Point(At(5), At(7)), kRed);
}

TEST_F(ToolModelTest, PaletteClickOnAFlipSelectsTheShapeToolAgainAndKeepsIt) {
  std::vector<int> flips;
  OneStep().FlipIcon = [&](int16_t i) { flips.push_back(i); };
  ImageDrawtool_Click(kToolRectangle);
  EXPECT_EQ(W().CurrentTool, kToolRectangle);
  ImageDrawtool_Click(kToolFlipHorizontal);
  EXPECT_EQ(flips, std::vector<int>{9});
  EXPECT_EQ(W().CurrentTool, kToolRectangle);
  EXPECT_EQ(W().OutlinedTool, kToolRectangle);
  // The shape tool was selected once more before the flip: it was its own predecessor.
  EXPECT_EQ(W().LastDrawTool, kToolRectangle);
}

}  // namespace
}  // namespace gly
