// The freehand tools through the canvas handlers: the pen square and its
// skip and clip rules, the two erasers, the alpha of 32-bit icons, the spray
// burst and what each dab paints on the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "DrawingKit.h"
#include "canvas/Refresh.h"
#include "platform/Numbers.h"

namespace gly {
namespace {

using namespace test;

class FreehandTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(16, 16, 24, 8); }
  void Use(int16_t tool, int16_t pen) {
    ToolClick(tool);
    W().PenSize = pen;
  }
};

TEST_F(FreehandTest, PenOfSizeOneSetsExactlyThePixelUnderThePointer) {
  W().CurrentColors[0] = kRed;
  Use(kToolPencil, 1);
  // A press and release without a move leaves one dab, anywhere in the cell.
  Pic_Edit_MouseDown(1, 0, 5 * 8 + 0.4, 9 * 8 + 7.4);
  Pic_Edit_MouseUp(1, 0, 5 * 8 + 0.4, 9 * 8 + 7.4);
  EXPECT_EQ(DrawnPixels(), 1);
  EXPECT_TRUE(Opaque(5, 9, kRed));
  // The stroke's end stored the slot and left the canvas showing the dab.
  EXPECT_EQ(W().ImageImageTemp[0].Point(5, 9), kRed);
  EXPECT_EQ(W().Pic_Edit.Point(At(5), At(9)), kRed);
}

TEST_F(FreehandTest, PenSquareIsSkippedAtTheLeftAndTopEdgesAndClippedAtTheOthers) {
  W().CurrentColors[0] = kGreen;
  struct Case {
    int16_t pen;
    int x, y;
    int drawn;
  };
  const Case cases[] = {
      {5, 1, 8, 0},    // x1 = -1: not drawn at all
      {5, 8, 1, 0},    // y1 = -1
      {5, 2, 2, 25},   // the square touches the corner: drawn whole
      {5, 15, 8, 15},  // the rightmost column: 3 columns of 5 visible
      {5, 15, 15, 9},  // the bottom right corner: 3 x 3
      {3, 1, 1, 9},
      {9, 4, 4, 81},
  };
  for (const Case& c : cases) {
    StartDrawingRun(16, 16, 24, 8);
    W().CurrentColors[0] = kGreen;
    Use(kToolPencil, c.pen);
    Click(1, c.x, c.y);
    EXPECT_EQ(DrawnPixels(), c.drawn) << "pen " << c.pen << " at " << c.x << "," << c.y;
  }
}

TEST_F(FreehandTest, SuccessiveMovesStampSeparateSquares) {
  W().CurrentColors[0] = kRed;
  Use(kToolPencil, 1);
  Pic_Edit_MouseDown(1, 0, At(1), At(1));
  Pic_Edit_MouseMove(1, 0, At(6), At(1));
  Pic_Edit_MouseMove(1, 0, At(11), At(1));
  Pic_Edit_MouseUp(1, 0, At(11), At(1));
  EXPECT_EQ(DrawnPixels(), 3);
  EXPECT_TRUE(Opaque(6, 1, kRed));
  EXPECT_TRUE(Transparent(3, 1));
}

TEST_F(FreehandTest, EraserForAllColorsClearsTheVisiblePartAtTheCorner) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) PutPixel(x, y, kBlue);
  KeepPictures();
  Use(kToolEraserAll, 3);
  Click(1, 0, 0);  // the square from (-1, -1) to (1, 1): not skipped
  EXPECT_EQ(DrawnPixels(), 256 - 4);
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_TRUE(Transparent(x, y));
  // During the stroke the canvas shows the erased cells white; the redraw
  // at its end shows the pattern under transparent pixels.
  Pic_Edit_MouseDown(1, 0, At(14), At(14));
  EXPECT_EQ(W().Pic_Edit.Point(At(14), At(14)), kWhite);
  EXPECT_EQ(W().Pic_Edit.Point(At(15) + 3, At(15) + 3), kWhite);
  Pic_Edit_MouseUp(1, 0, At(14), At(14));
  EXPECT_EQ(W().Pic_Edit.Point(At(14), At(14)), RGB(226, 226, 226));
}

TEST_F(FreehandTest, EraserForCurrentColorMatchesTheButtonColourExactly) {
  // Row 0: red, almost red, blue, transparent, inverted.
  PutPixel(0, 0, kRed);
  PutPixel(1, 0, RGB(254, 0, 0));
  PutPixel(2, 0, kBlue);
  PutPixel(3, 0, kNoColour);
  PutPixel(4, 0, kNoColour, true);
  const Picture image = W().Pic_Image, mask = W().Pic_Mask;
  struct Case {
    int16_t button;
    Rgb colour;
    std::set<int> erased;  // columns that become transparent (and were not)
    bool dragged;
  };
  const Case cases[] = {
      {1, kRed, {0}, true},
      {2, kRed, {0}, true},     // the right button erases its own colour
      {1, kBlack, {3}, true},   // transparent pixels hold black: they match
      {1, kWhite, {4}, true},   // inverted pixels hold white: they match
      {1, kNoColour, {}, false},  // the transparent colour matches nothing
      {1, RGB(1, 2, 3), {}, false},
  };
  for (const Case& c : cases) {
    W().Pic_Image = image;
    W().Pic_Mask = mask;
    KeepPictures();
    W().CurrentColors[0] = W().CurrentColors[1] = kGreen;
    W().CurrentColors[c.button - 1] = c.colour;
    Use(kToolEraserCurrent, 9);
    Pic_Edit_MouseDown(c.button, 0, At(4), At(4));
    EXPECT_EQ(Stroke().ShapeDragged != 0, c.dragged);
    Pic_Edit_MouseUp(c.button, 0, At(4), At(4));
    for (int x = 0; x < 5; ++x) {
      const bool wasClear = x == 3;
      EXPECT_EQ(Transparent(x, 0), wasClear || c.erased.count(x) > 0) << "colour " << c.colour << " column " << x;
    }
  }
}

TEST_F(FreehandTest, ThirtyTwoBitPencilWritesTheAlphaAndWhiteAlphaMakesTransparent) {
  StartDrawingRun(16, 16, 32, 8);
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  Use(kToolPencil, 3);
  w.AlphaDrawColor = RGB(55, 55, 55);  // alpha 200
  Click(1, 4, 4);
  EXPECT_TRUE(Opaque(4, 4, kRed));
  EXPECT_EQ(w.Pic_TempXP.Point(5, 5), RGB(55, 55, 55));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(3, 3), RGB(55, 55, 55));  // the kept copy follows

  w.AlphaDrawColor = kWhite;  // alpha 0
  Click(1, 10, 10);
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) {
      EXPECT_TRUE(Transparent(x, y)) << x << "," << y;
      EXPECT_EQ(w.Imag_XpCopy[1].Point(x, y), kWhite);
    }
  EXPECT_TRUE(Opaque(4, 4, kRed));
}

TEST_F(FreehandTest, ThirtyTwoBitEraserClearsTheAlphaToo) {
  StartDrawingRun(16, 16, 32, 8);
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.AlphaDrawColor = kBlack;  // alpha 255
  Use(kToolPencil, 5);
  Click(1, 5, 5);
  EXPECT_EQ(w.Imag_XpCopy[1].Point(5, 5), kBlack);
  Use(kToolEraserAll, 1);
  Click(1, 5, 5);
  EXPECT_TRUE(Transparent(5, 5));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(5, 5), kWhite);
  EXPECT_EQ(w.Imag_XpCopy[1].Point(4, 5), kBlack);
}

TEST_F(FreehandTest, SprayTouchesOnlyItsDiscAboutSixteenInAHundred) {
  StartDrawingRun(64, 64, 24, 2);
  W().CurrentColors[0] = kRed;
  Use(kToolSpray, 1);  // radius 4
  uint64_t seed = 1234;
  SetSpraySeedSource([&] { return seed++; });
  int disc = 0;
  for (int i = -4; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j) disc += RoundHalfEven(std::sqrt(double(i * i + j * j))) <= 4 ? 1 : 0;
  long long hits = 0;
  const int bursts = 200;
  for (int b = 0; b < bursts; ++b) {
    RestoreTempPictures();  // back to the empty icon of the start
    W().Pic_Image = Picture(64, 64, kBlack);
    W().Pic_Mask = Picture(64, 64, kWhite);
    Pic_Edit_MouseDown(1, 0, At(30), At(30));
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        if (Transparent(x, y)) continue;
        const double d = std::sqrt(double((x - 30) * (x - 30) + (y - 30) * (y - 30)));
        ASSERT_LE(RoundHalfEven(d), 4) << x << "," << y;
        ASSERT_TRUE(Opaque(x, y, kRed));
        ++hits;
      }
    Pic_Edit_MouseUp(1, 0, At(30), At(30));
  }
  const double share = static_cast<double>(hits) / (double(disc) * bursts);
  EXPECT_NEAR(share, 0.16, 0.02);
  EXPECT_TRUE(W().EditedSinceUndo[0]);
  // Two bursts with the same seed are the same.
  seed = 77;
  W().Pic_Image = Picture(64, 64, kBlack);
  W().Pic_Mask = Picture(64, 64, kWhite);
  Spray(30, 30);
  const QImage first = W().Pic_Image.Image();
  seed = 77;
  W().Pic_Image = Picture(64, 64, kBlack);
  Spray(30, 30);
  EXPECT_EQ(W().Pic_Image.Image(), first);
  SetSpraySeedSource(nullptr);
}

TEST_F(FreehandTest, SprayOfTheLeftEdgeIsSkippedAndLargerPensWidenTheDisc) {
  W().CurrentColors[0] = kRed;
  SetSpraySeedSource([] { return 5; });
  Use(kToolSpray, 3);  // radius 6, half 1
  Click(1, 0, 8);      // x1 = -1: skipped
  EXPECT_EQ(DrawnPixels(), 0);
  Use(kToolSpray, 9);  // radius 12
  Click(1, 7, 7);
  int far = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (!Transparent(x, y) && (std::abs(x - 7) > 4 || std::abs(y - 7) > 4)) ++far;
  EXPECT_GT(far, 0);
  SetSpraySeedSource(nullptr);
}

TEST_F(FreehandTest, CanvasShowsEachDabInItsColour) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  Use(kToolPencil, 1);
  Pic_Edit_MouseDown(1, 0, At(3), At(3));
  // The cell shows the colour at once, composed as the whole canvas is: the
  // grid stays over it, during the stroke and after.
  EXPECT_EQ(w.Pic_Edit.Point(3 * 8, 3 * 8), kRed);
  EXPECT_EQ(w.Pic_Edit.Point(3 * 8 + 6, 3 * 8 + 6), kRed);
  EXPECT_EQ(w.Pic_Edit.Point(3 * 8 + 7, 3 * 8 + 3), RGB(190, 190, 190));
  EXPECT_NE(w.Pic_Edit.Point(4 * 8, 3 * 8), kRed);
  Pic_Edit_MouseUp(1, 0, At(3), At(3));
  EXPECT_EQ(w.Pic_Edit.Point(3 * 8 + 3, 3 * 8 + 3), kRed);
  EXPECT_EQ(w.Pic_Edit.Point(3 * 8 + 7, 3 * 8 + 3), RGB(190, 190, 190));

  // Drawing with the transparent colour shows white cells.
  SelectOptMouse(1);
  Pic_Edit_MouseDown(1, 0, At(8), At(8));
  EXPECT_EQ(w.Pic_Edit.Point(At(8), At(8)), kWhite);
  EXPECT_TRUE(Transparent(8, 8));
  Pic_Edit_MouseUp(1, 0, At(8), At(8));
}

TEST_F(FreehandTest, TransparentAndInvertedColoursDrawTransparentAndInvertedPixels) {
  for (int x = 0; x < 16; ++x) PutPixel(x, 4, kBlue);
  KeepPictures();
  Use(kToolPencil, 1);
  SelectOptMouse(1);
  Click(1, 2, 4);
  Click(2, 5, 4);
  EXPECT_TRUE(Transparent(2, 4));
  EXPECT_EQ(W().Pic_Image.Point(5, 4), kWhite);  // inverted: white image, white mask
  EXPECT_EQ(W().Pic_Mask.Point(5, 4), kWhite);
  EXPECT_TRUE(Opaque(3, 4, kBlue));
}

}  // namespace
}  // namespace gly
