// Screen scaling at 12 twips per pixel, and no change at any other value.
#include <gtest/gtest.h>

#include "app/ScreenScaling.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

// Compares every placement field exactly with ==, including FontSize, so even a tiny difference
// from rounding counts as a change.
bool Same(const ScaledControl& a, const ScaledControl& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height &&
         a.FontSize == b.FontSize;
}

// Walks a's map keys and looks each one up in b with at(), which throws if b lacks that key; keys
// found only in b are never compared.
bool Same(const ScalableControls& a, const ScalableControls& b) {
  for (const auto& [k, c] : a.ImageDrawtool)
    if (!Same(c, b.ImageDrawtool.at(k))) return false;
  for (const auto& [k, c] : a.TextRGB)
    if (!Same(c, b.TextRGB.at(k))) return false;
  for (int k = 0; k < 4; ++k)
    if (!Same(a.ImageMove[k], b.ImageMove[k]) || !Same(a.ImageRGB[k], b.ImageRGB[k])) return false;
  for (int k = 0; k < 3; ++k)
    if (!Same(a.OptionPalSel[k], b.OptionPalSel[k])) return false;
  for (int k = 0; k < 6; ++k)
    if (!Same(a.SliderRGB[k], b.SliderRGB[k])) return false;
  return Same(a.FrameDrawTool, b.FrameDrawTool) && Same(a.ImageToolbar, b.ImageToolbar) &&
         Same(a.ImageExchmousecolor, b.ImageExchmousecolor) && Same(a.ImageHtmlV, b.ImageHtmlV);
}

TEST(ScreenScalingTest, NothingChangesAtAnyOtherScale) {
  // For each value other than 12, the screen metrics are injected first, then the scaled controls
  // are reset, and only then does SetforNewTPP read them.
  for (int tpp : {15, 10, 9, 13}) {
    ScreenMetrics m;
    m.twipsPerPixelX = tpp;
    ScreenMetrics::Inject(m);
    ResetScaledControls();
    SetforNewTPP();
    EXPECT_TRUE(Same(ScaledControls(), DesignControls())) << tpp;
  }
}

TEST(ScreenScalingTest, TwelveTwipsShrinkByFourFifths) {
  ScalableControls c = DesignControls();
  // Codes 12 to 15 are left at their design values; only the buttons listed here get a known Left
  // and Top.
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21}) {
    c.ImageDrawtool[code].Left = 40;
    c.ImageDrawtool[code].Top = 100 + code;
  }
  // Buttons 10, 11, 16, 17 and 8 get distinct places, so each copied row below can be traced back
  // to its source.
  c.ImageDrawtool[10].Top = 2010;
  c.ImageDrawtool[11].Top = 2355;
  c.ImageDrawtool[17] = {150, 2760, 240, 240, 8};
  c.ImageDrawtool[16] = {540, 2760, 240, 240, 8};
  c.ImageDrawtool[8].Left = 540;
  c.ImageMove[0].Left = 100;
  c.ImageMove[0].Top = 20;
  c.ImageExchmousecolor.Left = 200;
  c.ImageExchmousecolor.Top = 10;
  c.TextRGB[4] = {852, 20, 36, 18, 8};
  c.TextRGB[5] = {852, 60, 36, 18, 10};
  c.OptionPalSel[1] = {366, 30, 68, 20, 8};
  c.SliderRGB[5] = {738, 60, 112, 18, 8};
  c.FrameDrawTool = {0, 2, 66, 326, 8};
  c.ImageToolbar = {10, 0, 990, 4830, 8};
  c.ImageHtmlV = {638, 66, 12, 12, 8};
  c.ImageRGB[3] = {504, 64, 14, 14, 8};

  SetforNewTPP(c, 12);
  // Worked: 40 × 0.8 = 32 and 100 × 0.8 = 80; button 5's Top is 105 × 0.8 = 84.
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[0].Left, 32);
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[0].Top, 80);
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[5].Top, 84);
  // The last rows copy places that are already scaled.
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[20].Top, 1608);  // button 10's
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[20].Left, 432);  // button 8's
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[21].Top, 1884);  // button 11's
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[21].Left, 432);
  // Button 18 one row spacing (tops of 10 and 11) below 17, in 17's column;
  // 19 beside it in 16's column.
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[18].Top, 2208 + (1884 - 1608));
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[18].Left, 120);
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[19].Top, c.ImageDrawtool[18].Top);
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[19].Left, 432);
  EXPECT_DOUBLE_EQ(c.ImageDrawtool[0].Width, 240);  // sizes stay
  EXPECT_DOUBLE_EQ(c.ImageMove[0].Left, 50);
  EXPECT_DOUBLE_EQ(c.ImageMove[0].Top, 766);
  EXPECT_DOUBLE_EQ(c.ImageExchmousecolor.Left, 197);
  EXPECT_DOUBLE_EQ(c.ImageExchmousecolor.Top, 13);
  // The alpha boxes, shown only for 32-bit icons, scale like the others.
  EXPECT_DOUBLE_EQ(c.TextRGB[4].Left, 681.6);
  EXPECT_DOUBLE_EQ(c.TextRGB[4].Width, 28.8);
  EXPECT_DOUBLE_EQ(c.TextRGB[5].FontSize, 8);
  EXPECT_DOUBLE_EQ(c.TextRGB[5].Top, 60);
  // Option boxes scale Top, Height and FontSize (30→24, 20→16, 8→6.4) but keep Left.
  EXPECT_DOUBLE_EQ(c.OptionPalSel[1].Top, 24);
  EXPECT_DOUBLE_EQ(c.OptionPalSel[1].Height, 16);
  EXPECT_DOUBLE_EQ(c.OptionPalSel[1].FontSize, 6.4);
  EXPECT_DOUBLE_EQ(c.OptionPalSel[1].Left, 366);
  // The slider scales Top and Height (60→48, 18→14.4) but keeps Width.
  EXPECT_DOUBLE_EQ(c.SliderRGB[5].Top, 48);
  EXPECT_DOUBLE_EQ(c.SliderRGB[5].Height, 14.4);
  EXPECT_DOUBLE_EQ(c.SliderRGB[5].Width, 112);
  // Frame Width goes 66→52.8 with Top kept; the toolbar's Left goes 10→8; ImageHtmlV's Top goes
  // 66→52.8 with Left kept; ImageRGB[3]'s Top goes 64→51.2.
  EXPECT_DOUBLE_EQ(c.FrameDrawTool.Width, 52.8);
  EXPECT_DOUBLE_EQ(c.FrameDrawTool.Top, 2);
  EXPECT_DOUBLE_EQ(c.ImageToolbar.Left, 8);
  EXPECT_DOUBLE_EQ(c.ImageHtmlV.Top, 52.8);
  EXPECT_DOUBLE_EQ(c.ImageHtmlV.Left, 638);
  EXPECT_DOUBLE_EQ(c.ImageRGB[3].Top, 51.2);
}

TEST(ScreenScalingTest, TheRunsControlsFollowTheInjectedScreen) {
  ScreenMetrics m;
  m.twipsPerPixelX = 12;
  ScreenMetrics::Inject(m);
  ResetScaledControls();
  SetforNewTPP();
  // Buttons keep their pixel places: twips x 0.8 at 12 twips per pixel.
  const ScaledControl& b = ScaledControls().ImageDrawtool.at(1);
  // Dividing each Left by its twips per pixel compares pixels, 12 for the scaled value against 15
  // for the design value.
  EXPECT_DOUBLE_EQ(b.Left / 12, DesignControls().ImageDrawtool.at(1).Left / 15);
  // Resets again so the 12-twips values do not stay in the shared scaled controls.
  ResetScaledControls();
}

}  // namespace
}  // namespace gly
