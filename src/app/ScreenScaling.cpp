/*
 * Holds where the tool palette's and the colour panel's controls are designed to sit, and keeps a
 * working copy for the run that the window reads through ScaledControls. DesignControls builds
 * those places, g_controls starts as them, and ResetScaledControls puts them back. SetforNewTPP
 * shrinks the working copy in place. Each call scales whatever is already there, so it expects to
 * start from the design places.
 */
#include "app/ScreenScaling.h"

#include "document/SharedProcs.h"

namespace gly {

namespace {

// Every control here gets 8 points, either by this default or by passing 8 explicitly.
ScaledControl Box(double l, double t, double w, double h, double font = 8) { return {l, t, w, h, font}; }

// Built during static initialisation from DesignControls, which is in this same file.
ScalableControls g_controls = DesignControls();

}  // namespace

ScalableControls DesignControls() {
  ScalableControls c;
  // Tool palette, two columns of buttons (twips); every button is 240 square
  // but the Line (270 wide) and the Text button (300 square).
  auto& t = c.ImageDrawtool;
  t[0] = Box(135, 180, 240, 240);
  t[1] = Box(540, 180, 240, 240);
  t[2] = Box(135, 540, 240, 240);
  t[3] = Box(540, 540, 270, 240);
  t[4] = Box(135, 915, 240, 240);
  t[5] = Box(540, 915, 240, 240);
  t[6] = Box(135, 1275, 240, 240);
  t[7] = Box(540, 1275, 240, 240);
  // Codes 9 and 8 share a row, with 9 on the left.
  t[9] = Box(135, 1650, 240, 240);
  t[8] = Box(540, 1650, 240, 240);
  t[10] = Box(135, 2010, 240, 240);
  t[20] = Box(540, 2010, 240, 240);
  t[11] = Box(135, 2355, 300, 300);
  t[21] = Box(540, 2385, 240, 240);
  t[17] = Box(150, 2760, 240, 240);
  t[16] = Box(540, 2760, 240, 240);
  t[18] = Box(150, 3120, 240, 240);
  t[19] = Box(540, 3120, 240, 240);
  // The shift buttons form a cross over their backdrop.
  c.ImageMove[0] = Box(135, 4155, 180, 180);
  c.ImageMove[1] = Box(570, 4155, 180, 180);
  c.ImageMove[2] = Box(360, 3945, 180, 180);
  c.ImageMove[3] = Box(375, 4350, 180, 180);
  c.ImageArrBack = Box(-105, 3735, 1080, 1080);
  c.ImageToolbar = Box(0, 0, 990, 4830);
  c.FrameDrawTool = Box(0, 2, 66, 326);
  // Colour panel (pixels).
  for (int k = 0; k < 3; ++k) c.OptionPalSel[k] = Box(366, 4 + 24 * k, 68, 20, 8);
  for (int k = 0; k < 4; ++k) {
    c.ImageRGB[k] = Box(504, 4 + 20 * k, 14, 14);
    c.SliderRGB[k] = Box(520, 2 + 20 * k, 112, 18);
  }
  c.SliderRGB[4] = Box(738, 20, 112, 18);
  c.SliderRGB[5] = Box(738, 60, 112, 18);
  for (int k = 0; k < 3; ++k) c.TextRGB[k] = Box(636, 2 + 20 * k, 36, 18, 8);
  c.TextRGB[4] = Box(852, 20, 36, 18, 8);
  c.TextRGB[5] = Box(852, 60, 36, 18, 8);
  c.ImageExchmousecolor = Box(482, 8, 16, 16);
  c.ImageHtmlV = Box(638, 66, 12, 12);
  return c;
}

ScalableControls& ScaledControls() { return g_controls; }

void ResetScaledControls() { g_controls = DesignControls(); }

void SetforNewTPP(ScalableControls& c, float tpp) {
  // Any other tpp leaves every place untouched; at 12, s is 12 / 15 = 0.8.
  if (tpp != 12.0f) return;
  const double s = tpp / 15.0;
  // Only Left and Top scale, so the buttons keep their design sizes.
  for (auto& [code, b] : c.ImageDrawtool) {
    b.Left *= s;
    b.Top *= s;
  }
  // The last columns copy places that are already scaled.
  auto& t = c.ImageDrawtool;
  t[20].Top = t[10].Top;
  t[20].Left = t[8].Left;
  t[21].Top = t[11].Top;
  t[21].Left = t[8].Left;
  // For example, 2760·0.8 + 2355·0.8 − 2010·0.8 = 2208 + 1884 − 1608 = 2484.
  t[18].Top = t[17].Top + t[11].Top - t[10].Top;
  t[18].Left = t[17].Left;
  t[19].Top = t[18].Top;
  t[19].Left = t[16].Left;
  // For example, ImageMove[0] moves from (135, 4155) to (78, 4074). ImageArrBack is left where it
  // was.
  for (ScaledControl& b : c.ImageMove) {
    b.Left = b.Left * s - 30;
    b.Top = b.Top * s + 750;
  }
  c.FrameDrawTool.Width *= s;
  c.FrameDrawTool.Height *= s;
  c.ImageToolbar.Left *= s;
  for (ScaledControl& b : c.OptionPalSel) {
    b.FontSize *= s;
    b.Height *= s;
    b.Top *= s;
  }
  for (auto& [k, b] : c.TextRGB) {
    b.FontSize *= s;
    b.Width *= s;
    b.Left *= s;
  }
  // A Top of 8 becomes 11.4, while Left only shifts by 3 and is not scaled.
  c.ImageExchmousecolor.Top = c.ImageExchmousecolor.Top * s + 5;
  c.ImageExchmousecolor.Left = c.ImageExchmousecolor.Left - 3;
  c.ImageHtmlV.Top *= s;
  for (ScaledControl& b : c.SliderRGB) {
    b.Height *= s;
    b.Top *= s;
  }
  for (ScaledControl& b : c.ImageRGB) {
    b.Height *= s;
    b.Top *= s;
  }
}

// Uses GetTpp for the screen's twips per pixel.
void SetforNewTPP() { SetforNewTPP(g_controls, GetTpp()); }

}  // namespace gly
