// The zoomed canvas: the zoom rule, the composition of pattern, mask, image
// and grid, the region redraw, the 256 x 256 grid.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "canvas/CanvasView.h"
#include "canvas/Grid.h"

namespace gly {
namespace {

constexpr Rgb kWhite = RGB(255, 255, 255);
constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kRed = RGB(255, 0, 0);
constexpr Rgb kGridGrey = RGB(190, 190, 190);
constexpr Rgb kDotGrey = RGB(160, 160, 160);

class CanvasViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEditorControls();
    ResetCanvasState();
    ResetViewSettings();
    test::StartRun();
    Ctl().PictureEdit00.Width = 4000;
    Ctl().PictureEdit00.Height = 4000;
    Ctl().Slider_Zoom.Max = 20000;
  }

  // An icon of w x h at the zoom the slider value gives, erased (transparent).
  void MakeIcon(int w, int h, int sliderValue) {
    W().Icon().Width = static_cast<int16_t>(w);
    W().Icon().Height = static_cast<int16_t>(h);
    W().Icon().BitCount = 24;
    Ctl().Slider_Zoom.Value = sliderValue;
    SetPicSize(QStringLiteral("3"));
  }
  // Icon pixel (x, y) opaque in the colour, or transparent (kNoColour).
  static void SetPixel(int x, int y, Rgb c) {
    W().Pic_Image.PSet(x, y, c == kNoColour ? kBlack : c);
    W().Pic_Mask.PSet(x, y, c == kNoColour ? kWhite : kBlack);
  }
  static Rgb At(int x, int y) { return W().Pic_Edit.Point(x, y); }
};

TEST_F(CanvasViewTest, ZoomRuleAndItsLimits) {
  struct Case {
    int w, h, slider, zoom;
    bool zoomInEnabled;
  };
  const Case cases[] = {
      {16, 16, 800, 50, false},  // 800 \ 16 = 50
      {16, 16, 700, 38, true},   // 43 > 38 with 688 > 500 pixels
      {32, 16, 320, 10, true},   // ZoomX 10, ZoomY 20
      {16, 32, 320, 10, true},   // the height decides
      {256, 256, 800, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.slider);
    MakeIcon(c.w, c.h, c.slider);
    EXPECT_EQ(W().ZoomFactor, c.zoom);
    EXPECT_EQ(W().SlotZoom[W().CurIndex][0], c.zoom);
    EXPECT_EQ(Ctl().Pic_Edit.Width, c.w * c.zoom);
    EXPECT_EQ(Ctl().Pic_Edit.Height, c.h * c.zoom);
    EXPECT_EQ(Ctl().ToolbarEnabled[11], c.zoomInEnabled);
    EXPECT_EQ(ViewItem(10).Enabled, c.zoomInEnabled);
    EXPECT_FALSE(W().NoGridView);
    EXPECT_EQ(W().Pic_Image.Width(), c.w);
    EXPECT_EQ(W().Pic_TranTemp.Width(), c.w * c.zoom);
  }
}

TEST_F(CanvasViewTest, SliderBelowTheIconSideGivesZoomOneWithoutPatternOrGrid) {
  MakeIcon(32, 32, 10);
  EXPECT_EQ(Ctl().Slider_Zoom.Value, 32);
  EXPECT_EQ(W().ZoomFactor, 1);
  EXPECT_TRUE(W().NoGridView);
  SetPixel(1, 0, kRed);
  RefreshEditArea(false);
  EXPECT_EQ(At(0, 0), kWhite);  // transparent pixels show white
  EXPECT_EQ(At(1, 0), kRed);
  EXPECT_EQ(At(31, 31), kWhite);
}

TEST_F(CanvasViewTest, ErasedIconIsTransparentEverywhere) {
  MakeIcon(8, 8, 64);
  EXPECT_EQ(W().Pic_Image.Point(3, 3), kBlack);
  EXPECT_EQ(W().Pic_Mask.Point(3, 3), kWhite);
  EXPECT_EQ(W().Pic_TempMask.Point(7, 7), kWhite);
}

// Transparent pixels show the pattern, opaque ones the image, the grid lies
// over both; at zoom 1 there is neither pattern nor grid.
TEST_F(CanvasViewTest, CompositionAtZoomsOneEightAndFifty) {
  for (int z : {1, 8, 50}) {
    SCOPED_TRACE(testing::Message() << "zoom " << z);
    MakeIcon(4, 4, 4 * z);
    ASSERT_EQ(W().ZoomFactor, z);
    SetPixel(1, 0, kRed);
    SetPixel(2, 0, kBlack);
    RefreshEditArea(false);
    const int h = z / 2;
    if (z == 1) {
      EXPECT_EQ(At(0, 0), kWhite);
      EXPECT_EQ(At(1, 0), kRed);
      EXPECT_EQ(At(2, 0), kBlack);
      continue;
    }
    // Transparent block: plain pattern, its dot one left of the centre.
    EXPECT_EQ(At(0, 0), RGB(226, 226, 226));
    EXPECT_EQ(At(h - 1, h), kDotGrey);
    EXPECT_EQ(At(h, h), RGB(226, 226, 226));
    // Opaque blocks: the image colour, the dot of the pattern hidden.
    EXPECT_EQ(At(z, 0), kRed);
    EXPECT_EQ(At(z + h - 1, h), kRed);
    EXPECT_EQ(At(2 * z + 1, 1), kBlack);
    // Grid lines on the last column and row of every cell, over both.
    EXPECT_EQ(At(z - 1, 1), kGridGrey);
    EXPECT_EQ(At(2 * z - 1, 1), kGridGrey);
    EXPECT_EQ(At(z + 1, z - 1), kGridGrey);
    EXPECT_EQ(At(4 * z - 1, 4 * z - 1), kGridGrey);
    // The back buffer holds the same picture.
    EXPECT_EQ(W().Pic_TranTemp.Image(), W().Pic_Edit.Image());
  }
}

TEST_F(CanvasViewTest, GridAndPatternPositionsAtZoomEight) {
  MakeIcon(4, 4, 32);
  RefreshEditArea(false);
  for (int x : {7, 15, 23, 31}) EXPECT_EQ(At(x, 2), kGridGrey) << x;
  for (int y : {7, 15, 23, 31}) EXPECT_EQ(At(2, y), kGridGrey) << y;
  EXPECT_EQ(At(6, 2), RGB(226, 226, 226));
  EXPECT_EQ(At(3, 4), kDotGrey);
  EXPECT_EQ(At(11, 4), kDotGrey);
  EXPECT_EQ(At(11, 12), kDotGrey);

  SetGridStyle(8);  // Dotted Grid
  EXPECT_TRUE(ViewItem(8).Checked);
  EXPECT_FALSE(ViewItem(7).Checked);
  EXPECT_EQ(At(0, 7), kGridGrey);
  EXPECT_EQ(At(8, 7), kGridGrey);
  EXPECT_EQ(At(8, 23), kGridGrey);
  EXPECT_EQ(At(7, 2), RGB(226, 226, 226));  // no lines
  EXPECT_EQ(At(1, 7), RGB(226, 226, 226));
  EXPECT_EQ(At(8, 31), RGB(226, 226, 226));  // the last row carries no dots
  const QImage dotted = W().Pic_Edit.Image();
  SetGridStyle(8);  // already checked: nothing changes
  EXPECT_TRUE(ViewItem(8).Checked);
  EXPECT_EQ(W().Pic_Edit.Image(), dotted);

  ViewItem(6).Checked = false;  // grid off
  RefreshEditArea(false);
  EXPECT_EQ(At(8, 7), RGB(226, 226, 226));
}

TEST_F(CanvasViewTest, VistaIconAtZoomTwo) {
  MakeIcon(256, 256, 512);
  ASSERT_EQ(W().ZoomFactor, 2);
  SetPixel(10, 10, kRed);
  RefreshEditArea(true);
  EXPECT_EQ(Ctl().Pic_Edit.Width, 512);
  EXPECT_EQ(W().ZoomFactor, 2);
  EXPECT_EQ(W().GridLineColor, RGB(210, 210, 210));
  // Lines every 4 canvas pixels, no dots, light grey under transparent pixels.
  EXPECT_EQ(At(3, 1), RGB(210, 210, 210));
  EXPECT_EQ(At(7, 1), RGB(210, 210, 210));
  EXPECT_EQ(At(1, 3), RGB(210, 210, 210));
  EXPECT_EQ(At(1, 1), RGB(226, 226, 226));
  EXPECT_EQ(At(0, 1), RGB(226, 226, 226));  // (h - 1, h) of a cell: no dot
  EXPECT_EQ(At(5, 5), RGB(226, 226, 226));
  EXPECT_EQ(At(20, 20), kRed);
  EXPECT_EQ(At(21, 21), kRed);
  EXPECT_EQ(At(21, 22), RGB(226, 226, 226));
  EXPECT_EQ(At(511, 1), RGB(210, 210, 210));
}

// A zoom change through the slider grows the pattern with the canvas.
TEST_F(CanvasViewTest, LargeIconPatternFollowsASliderZoom) {
  MakeIcon(256, 256, 512);
  RefreshEditArea(true);
  SetZoomSliderValue(768);
  ASSERT_EQ(W().ZoomFactor, 3);
  RefreshEditArea(false);
  EXPECT_EQ(At(700, 700), RGB(226, 226, 226));
}

TEST_F(CanvasViewTest, RegionRedrawGivesWhatAFullRedrawGives) {
  MakeIcon(16, 16, 16 * 12);
  RefreshEditArea(false);
  SetPixel(5, 6, kRed);
  SetPixel(6, 6, RGB(0, 128, 0));
  RefreshEditRegion(6, 6, 5, 6);  // corners in any order
  const QImage region = W().Pic_Edit.Image();
  EXPECT_EQ(At(5 * 12 + 2, 6 * 12 + 2), kRed);
  RefreshEditArea(false);
  EXPECT_EQ(W().Pic_Edit.Image(), region);
  // Outside the icon: clipped, nothing breaks.
  RefreshEditRegion(-5, -5, 40, 40);
  EXPECT_EQ(W().Pic_Edit.Image(), region);
}

TEST_F(CanvasViewTest, RegionRedrawTouchesOnlyItsBlocks) {
  MakeIcon(8, 8, 64);
  RefreshEditArea(false);
  SetPixel(0, 0, kRed);
  SetPixel(3, 3, kRed);
  RefreshEditRegion(3, 3, 3, 3);
  EXPECT_EQ(At(26, 26), kRed);
  EXPECT_EQ(At(1, 1), RGB(226, 226, 226));  // (0, 0) changed but was not redrawn
}

TEST_F(CanvasViewTest, PaintComposesAStaleCanvas) {
  MakeIcon(8, 8, 64);
  SetPixel(2, 2, kRed);
  SetZoomSliderValue(80);  // the slider drops the canvas's picture
  EXPECT_EQ(W().ZoomFactor, 10);
  EXPECT_TRUE(Ctl().CanvasStale);
  PaintCanvasIfStale();
  EXPECT_FALSE(Ctl().CanvasStale);
  EXPECT_EQ(W().Pic_Edit.Width(), 80);
  EXPECT_EQ(At(25, 25), kRed);
}

TEST_F(CanvasViewTest, ThumbnailComposesMaskAndImage) {
  MakeIcon(4, 4, 32);
  SetPixel(1, 1, kRed);
  W().Pic_Image.PSet(2, 2, RGB(0, 0, 255));  // white mask, coloured image: shows on white
  UpdateIconThumb();
  EXPECT_EQ(W().Pic_Icons.Width(), 4);
  EXPECT_EQ(W().Pic_Icons.Point(1, 1), kRed);
  EXPECT_EQ(W().Pic_Icons.Point(0, 0), kWhite);
  EXPECT_EQ(W().Pic_Icons.Point(2, 2), RGB(255, 255, 0));  // white XOR blue
}

TEST_F(CanvasViewTest, AlphaHoldersFollowTheDepth) {
  MakeIcon(8, 6, 64);
  SetXpCopySize();
  EXPECT_EQ(W().Pic_TempXP.Width(), 1);
  EXPECT_TRUE(W().Imag_XpCopy[1].IsEmpty());
  W().Icon().BitCount = 32;
  SetXpCopySize();
  EXPECT_EQ(W().Pic_TempXP.Width(), 8);
  EXPECT_EQ(W().Pic_TempXP.Height(), 6);
  EXPECT_EQ(W().Pic_TempXP.Point(7, 5), kWhite);
  EXPECT_EQ(W().Imag_XpCopy[1].Image(), W().Pic_TempXP.Image());
  EXPECT_EQ(W().Imag_XpCopy[0].Width(), 8);
}

TEST_F(CanvasViewTest, PointerOverTheMarquee) {
  MakeIcon(8, 8, 64);
  SetCanvasPointer(10, 10);
  EXPECT_EQ(Ctl().CanvasPointer, 2);
  W().SelActive = kTrue;
  W().MarqueeX1 = 8;
  W().MarqueeY1 = 8;
  W().MarqueeX2 = 23;
  W().MarqueeY2 = 23;
  SetCanvasPointer(23, 8);  // bounds included
  EXPECT_EQ(Ctl().CanvasPointer, 5);
  SetCanvasPointer(24, 8);
  EXPECT_EQ(Ctl().CanvasPointer, 2);
}

TEST_F(CanvasViewTest, ResetSelectionDropsTheFlags) {
  MakeIcon(8, 8, 64);
  W().SelActive = kTrue;
  W().SelMoving = kTrue;
  ResetSelection(false, false);
  EXPECT_FALSE(W().SelActive);
  EXPECT_FALSE(W().SelMoving);
}

}  // namespace
}  // namespace gly
