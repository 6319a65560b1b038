// The zoom slider, the zoom steps and their enabling, the slider's place,
// and the custom-size spin buttons.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "canvas/CanvasView.h"

namespace gly {
namespace {

class ZoomTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEditorControls();
    ResetCanvasState();
    ResetViewSettings();
    test::StartRun();
    Ctl().PictureEdit00.Width = 1000;
    Ctl().PictureEdit00.Height = 800;
    Ctl().Slider_Zoom.Max = 2000;
  }
  static void Icon(int w, int h) {
    W().Icon().Width = static_cast<int16_t>(w);
    W().Icon().Height = static_cast<int16_t>(h);
  }
};

TEST_F(ZoomTest, SliderValuesSnapToWholeZooms) {
  struct Case {
    int w, h, slider, zoom, canvasW, canvasH, snapped;
  };
  const Case cases[] = {
      {32, 32, 100, 3, 96, 96, 96},
      {48, 16, 200, 4, 192, 64, 192},
      {16, 48, 200, 4, 64, 192, 192},
      {32, 32, 96, 3, 96, 96, 96},
      {32, 32, 10, 1, 32, 32, 32},  // below the icon side: the zoom stays 1
      {32, 32, 0, 1, 32, 32, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.slider);
    Icon(c.w, c.h);
    Ctl().Slider_Zoom.Value = c.slider;
    SliderZoomChange(true);
    EXPECT_EQ(Ctl().Slider_Zoom.Value, c.snapped);
    EXPECT_EQ(W().ZoomFactor, c.zoom);
    EXPECT_EQ(Ctl().Pic_Edit.Width, c.canvasW);
    EXPECT_EQ(Ctl().Pic_Edit.Height, c.canvasH);
    EXPECT_EQ(W().SlotZoom[W().CurIndex][1], c.zoom);
  }
}

TEST_F(ZoomTest, CanvasIsCentredAndLargerCanvasesGetNegativePlaces) {
  Icon(32, 32);
  SetZoomSliderValue(100);
  EXPECT_EQ(Ctl().Pic_Edit.Left, (1000 - 96) / 2);
  EXPECT_EQ(Ctl().Pic_Edit.Top, (800 - 96) / 2);
  SetZoomSliderValue(1023);  // 992 wide: fits the width, not the height
  EXPECT_EQ(Ctl().Pic_Edit.Left, 4);
  EXPECT_EQ(Ctl().Pic_Edit.Top, -96);
  Ctl().PictureEdit00.Width = 95;  // odd difference: truncated toward zero
  SetZoomSliderValue(32);
  EXPECT_EQ(Ctl().Pic_Edit.Left, 31);
}

TEST_F(ZoomTest, SlotWithoutSizeKeepsTheCanvas) {
  Icon(32, 32);
  SetZoomSliderValue(128);
  Icon(0, 32);
  Ctl().Slider_Zoom.Value = 300;
  SliderZoomChange(true);
  EXPECT_EQ(Ctl().Pic_Edit.Width, 128);
  EXPECT_EQ(W().ZoomFactor, 4);
}

TEST_F(ZoomTest, ZoomStepsChangeTheZoomByOne) {
  Icon(32, 32);
  SetZoomSliderValue(96);
  ZomInOut(11);
  EXPECT_EQ(W().ZoomFactor, 4);
  EXPECT_EQ(Ctl().Slider_Zoom.Value, 128);
  ZomInOut(12);
  ZomInOut(12);
  EXPECT_EQ(W().ZoomFactor, 2);
  EXPECT_FALSE(W().NoGridView);
  ZomInOut(12);
  EXPECT_EQ(W().ZoomFactor, 1);
  EXPECT_TRUE(W().NoGridView);
  ZomInOut(12);  // no room below zoom 1
  EXPECT_EQ(W().ZoomFactor, 1);
  EXPECT_TRUE(W().NoGridView);
  EXPECT_FALSE(Ctl().ToolbarEnabled[12]);
  EXPECT_FALSE(ViewItem(11).Enabled);
}

TEST_F(ZoomTest, WideAndTallIconsStepByTheirLargerSide) {
  Icon(48, 16);
  SetZoomSliderValue(192);
  ZomInOut(11);
  EXPECT_EQ(W().ZoomFactor, 5);
  EXPECT_EQ(Ctl().Pic_Edit.Width, 240);
  Icon(16, 48);
  SetZoomSliderValue(192);
  ZomInOut(12);
  EXPECT_EQ(W().ZoomFactor, 3);
  EXPECT_EQ(Ctl().Pic_Edit.Height, 144);
}

TEST_F(ZoomTest, AStepBeyondTheSlidersMaximumRaisesItFirst) {
  Icon(32, 32);
  SetZoomSliderValue(96);
  Ctl().Slider_Zoom.Max = 96;
  ZomInOut(11);
  EXPECT_EQ(Ctl().Slider_Zoom.Max, 128);
  EXPECT_EQ(W().ZoomFactor, 4);
}

TEST_F(ZoomTest, NoRoomNoStepIn) {
  Icon(32, 32);
  Ctl().PictureEdit00.Width = 130;
  SetZoomSliderValue(96);  // 130 - 96 < 37
  ZomInOut(11);
  EXPECT_EQ(W().ZoomFactor, 3);
  EXPECT_FALSE(Ctl().ToolbarEnabled[11]);
  EXPECT_FALSE(ViewItem(10).Enabled);
  EXPECT_TRUE(Ctl().ToolbarEnabled[12]);
}

TEST_F(ZoomTest, ZoomInLimits) {
  EXPECT_TRUE(ZoomAtLimit(50, 1, 1));
  EXPECT_FALSE(ZoomAtLimit(49, 8, 8));
  for (int z = 39; z <= 49; ++z) EXPECT_TRUE(ZoomAtLimit(z, 16, 16)) << z;
  EXPECT_FALSE(ZoomAtLimit(38, 16, 16));  // 608 pixels, but not above 38
  EXPECT_FALSE(ZoomAtLimit(39, 12, 12));  // 468 pixels

  Ctl().PictureEdit00.Width = 3000;
  Ctl().PictureEdit00.Height = 3000;
  struct Case {
    int slider;
    bool enabled;
  };
  Icon(16, 16);
  for (const Case c : {Case{800, false}, Case{16 * 45, false}, Case{16 * 38, true}, Case{16 * 60, false}}) {
    SCOPED_TRACE(c.slider);
    SetZoomSliderValue(c.slider);
    bool canIn = false, canOut = false;
    SetZoominOutButtMenu(canIn, canOut);
    EXPECT_TRUE(canIn);  // room enough; only the limit disables
    EXPECT_TRUE(canOut);
    EXPECT_EQ(Ctl().ToolbarEnabled[11], c.enabled);
    EXPECT_EQ(ViewItem(10).Enabled, c.enabled);
  }
}

TEST_F(ZoomTest, ScrollBarTakesTheFreeSpace) {
  EditorControls& c = Ctl();
  Icon(32, 32);
  c.ScaleWidth = 1280;
  c.ScaleHeight = 1000;
  c.Pic_ColorPalette.Height = 84;
  c.Pic_ToolPalette.Left = 0;
  c.Pic_ToolPalette.Width = 72;
  c.Pic_StatusArea.Width = 108;
  c.Slider_Zoom.Width = 14;
  SetZoomSliderValue(960);
  Adjust_ScrollBar();
  EXPECT_EQ(c.Slider_Zoom.Left, 58);
  EXPECT_EQ(c.Slider_Zoom.Height, 898);  // 1000 - 84 - 17.5, halves to even
  EXPECT_EQ(c.Slider_Zoom.Max, 898);
  EXPECT_EQ(c.Slider_Zoom.Value, 896);  // the canvas was larger: down to the maximum, snapped
  EXPECT_EQ(W().ZoomFactor, 28);

  c.ScaleHeight = 100;  // less room than the icon: the slider keeps its place and range
  Adjust_ScrollBar();
  EXPECT_EQ(c.Slider_Zoom.Max, 898);
  EXPECT_EQ(c.Slider_Zoom.Height, 898);
}

TEST_F(ZoomTest, SpinButtonsCountDownward) {
  const int spin[2] = {223, 200};
  QString text[2] = {QStringLiteral("1"), QStringLiteral("2")};
  VScrollSize_Change(0, spin, false, text);
  EXPECT_EQ(text[0], QStringLiteral("32"));
  EXPECT_EQ(text[1], QStringLiteral("2"));
  EXPECT_EQ(Ctl().CustomWidth, 32);
  EXPECT_EQ(Ctl().CustomHeight, 55);
  EXPECT_EQ(Ctl().SizeBoxIndex, 0);
  VScrollSize_Change(1, spin, true, text);
  EXPECT_EQ(text[0], QStringLiteral("55"));
  EXPECT_EQ(text[1], QStringLiteral("55"));
  EXPECT_EQ(Ctl().SizeBoxIndex, 1);
}

}  // namespace
}  // namespace gly
