// The raised frame around the canvas with its shadow, the strip's boxes and
// tiled backgrounds.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/Frame.h"

namespace gly {
namespace {

constexpr Rgb kWhite = RGB(255, 255, 255);

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEditorControls();
    ResetCanvasState();
    ResetViewSettings();
    test::StartRun();
  }
};

TEST_F(FrameTest, ShadowStepsOverAPlainAndAPictureBackground) {
  const auto white = ShadowSteps(kWhite, true);
  EXPECT_EQ(white[0], RGB(0, 32, 64));
  EXPECT_EQ(white[1], RGB(0, 32, 64));
  EXPECT_EQ(white[2], RGB(76, 99, 121));
  EXPECT_EQ(white[3], RGB(153, 166, 179));
  const auto black = ShadowSteps(RGB(0, 0, 0), true);
  EXPECT_EQ(black[2], RGB(0, 22, 45));  // 22.4 and 44.8
  EXPECT_EQ(black[3], RGB(0, 13, 26));  // 12.8 and 25.6
  const auto picture = ShadowSteps(kWhite, false);
  EXPECT_EQ(picture[2], RGB(0, 38, 77));
  EXPECT_EQ(picture[3], RGB(0, 51, 102));
}

// A canvas at (100, 50), 160 x 160, over a white plain background.
TEST_F(FrameTest, FrameAroundACanvas) {
  Picture view(400, 300, kWhite);
  Ctl().Pic_Edit.Left = 100;
  Ctl().Pic_Edit.Top = 50;
  Ctl().Pic_Edit.Width = 160;
  Ctl().Pic_Edit.Height = 160;
  Ctl().ViewportBackColor = kWhite;
  DrawFrameLines(view, CanvasFrameLines());
  // Box 1 from (97, 47) to (262, 212), box 2 from (98, 48), box 3 from (99, 49).
  EXPECT_EQ(view.Point(97, 47), RGB(192, 192, 192));
  EXPECT_EQ(view.Point(150, 47), RGB(192, 192, 192));
  EXPECT_EQ(view.Point(97, 150), RGB(192, 192, 192));
  EXPECT_EQ(view.Point(96, 150), kWhite);
  EXPECT_EQ(view.Point(150, 46), kWhite);
  EXPECT_EQ(view.Point(98, 48), RGB(248, 248, 248));
  EXPECT_EQ(view.Point(261, 150), RGB(128, 128, 128));
  EXPECT_EQ(view.Point(150, 211), RGB(128, 128, 128));
  EXPECT_EQ(view.Point(99, 49), RGB(192, 192, 192));
  EXPECT_EQ(view.Point(260, 150), RGB(190, 190, 190));
  // The outer box's right edge shows above the point where the shadow starts.
  EXPECT_EQ(view.Point(262, 48), RGB(64, 64, 64));
  // Shadow: rows 212 to 215, columns 262 to 265, fading outwards.
  EXPECT_EQ(view.Point(150, 212), RGB(0, 32, 64));
  EXPECT_EQ(view.Point(150, 213), RGB(0, 32, 64));
  EXPECT_EQ(view.Point(150, 214), RGB(76, 99, 121));
  EXPECT_EQ(view.Point(150, 215), RGB(153, 166, 179));
  EXPECT_EQ(view.Point(150, 216), kWhite);
  EXPECT_EQ(view.Point(262, 150), RGB(0, 32, 64));
  EXPECT_EQ(view.Point(264, 150), RGB(76, 99, 121));
  EXPECT_EQ(view.Point(265, 150), RGB(153, 166, 179));
  EXPECT_EQ(view.Point(266, 150), kWhite);
  // The shadow starts three to four pixels in, its outer lines shorter.
  EXPECT_EQ(view.Point(101, 212), RGB(0, 32, 64));
  EXPECT_EQ(view.Point(101, 214), kWhite);
  EXPECT_EQ(view.Point(102, 214), RGB(76, 99, 121));
  EXPECT_EQ(view.Point(102, 215), kWhite);
  EXPECT_EQ(view.Point(265, 53), kWhite);
  EXPECT_EQ(view.Point(265, 54), RGB(153, 166, 179));
  EXPECT_EQ(view.Point(265, 214), kWhite);
}

TEST_F(FrameTest, NegativeColoursTakeWhiteAndBlackByStyle) {
  Picture p(10, 10, RGB(1, 2, 3));
  Draw3DBox(p, 1, 1, 6, 6, kNoColour, kNoColour, 1);
  EXPECT_EQ(p.Point(3, 1), kWhite);
  EXPECT_EQ(p.Point(1, 3), kWhite);
  EXPECT_EQ(p.Point(3, 6), RGB(0, 0, 0));
  EXPECT_EQ(p.Point(6, 3), RGB(0, 0, 0));
  EXPECT_EQ(p.Point(6, 6), RGB(0, 0, 0));  // the bottom-right corner
  EXPECT_EQ(p.Point(7, 7), RGB(1, 2, 3));
  Picture q(10, 10, RGB(1, 2, 3));
  Draw3DBox(q, 1.9, 1.9, 6.9, 6.9, kNoColour, kNoColour, 0);  // corners truncated
  EXPECT_EQ(q.Point(3, 1), RGB(0, 0, 0));
  EXPECT_EQ(q.Point(6, 3), kWhite);
}

TEST_F(FrameTest, StripBoxesFollowTheCurrentSlot) {
  Ctl().StatusArea = Picture(108, 300, RGB(10, 20, 30));
  W().CurIndex = 2;
  DrawIconSelectFrame();
  // The first call paints the box of slot 0 over in grey...
  EXPECT_EQ(Ctl().StatusArea.Point(20, 4), RGB(192, 192, 192));
  EXPECT_EQ(Ctl().StatusArea.Point(51, 20), RGB(192, 192, 192));
  // ...then boxes cell 2 (14, 50): white top and left, black bottom and right.
  EXPECT_EQ(Ctl().StatusArea.Point(20, 47), kWhite);
  EXPECT_EQ(Ctl().StatusArea.Point(11, 60), kWhite);
  EXPECT_EQ(Ctl().StatusArea.Point(20, 89), RGB(0, 0, 0));
  EXPECT_EQ(Ctl().StatusArea.Point(51, 60), RGB(0, 0, 0));
  W().CurIndex = 5;
  DrawIconSelectFrame();
  EXPECT_EQ(Ctl().StatusArea.Point(20, 47), RGB(192, 192, 192));
  EXPECT_EQ(Ctl().StatusArea.Point(57, 93), kWhite);  // cell 5 at (60, 93)
}

TEST_F(FrameTest, TilesCoverTheTargetAndMayOverhang) {
  Picture tile(4, 3, RGB(9, 9, 9));
  tile.PSet(0, 0, RGB(200, 0, 0));
  Picture target(10, 7, kWhite);
  TileBackground(target, tile, 1);
  EXPECT_EQ(target.Point(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(target.Point(4, 3), RGB(200, 0, 0));
  EXPECT_EQ(target.Point(8, 6), RGB(200, 0, 0));
  EXPECT_EQ(target.Point(9, 5), RGB(9, 9, 9));
  Picture none(10, 7, kWhite);
  TileBackground(none, Picture(), 1);  // no tile: nothing
  EXPECT_EQ(none.Point(0, 0), kWhite);
}

}  // namespace
}  // namespace gly
