#include "colour/MouseColours.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "effects/EffectsState.h"
#include "effects/ReplaceColors.h"
#include "iconfile/IconFormat.h"
#include "platform/Dialogs.h"

namespace gly {

namespace {

MouseColourControls g_controls;
std::function<void()> g_hook;

void Changed() {
  if (g_hook) g_hook();
}

// Clears the indicator: the background picture comes back.
void ClearIndicator() {
  MouseColourControls& m = g_controls;
  if (m.Background.IsEmpty()) m.Background = MouseBackgroundPicture(Ctl().PanelBackColor);
  m.PictureMouse = m.Background;
}

void FilledBox(int x1, int y1, int x2, int y2, Rgb colour) {
  Picture& p = g_controls.PictureMouse;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.SetPixel(x, y, colour);
}

}  // namespace

MouseColourControls& MouseColourIndicator() { return g_controls; }

void ResetMouseColours() {
  g_controls = MouseColourControls{};
  ClearIndicator();
}

void SetMouseColoursHook(std::function<void()> hook) { g_hook = std::move(hook); }

bool OptMouse(int index) { return index >= 0 && index <= 1 && g_controls.Opt_Mouse[index]; }

void SelectOptMouse(int index) {
  if (index < 0 || index > 1) return;
  const bool changed = !g_controls.Opt_Mouse[index];
  g_controls.Opt_Mouse[index] = true;
  g_controls.Opt_Mouse[1 - index] = false;
  if (changed) Changed();
}

Picture MouseBackgroundPicture(Rgb back) {
  Picture p(kPictureMouseWidth, kPictureMouseHeight, back);
  const Rgb dark = RGB(64, 64, 64), body = RGB(232, 232, 232), shade = RGB(150, 150, 150);
  // The cable, leaving the mouse at the top.
  for (int y = 0; y <= 5; ++y) p.SetPixel(12, y, dark);
  // The body: rows 6 to 33, columns 2 to 21, its corners rounded.
  for (int y = 6; y <= 33; ++y)
    for (int x = 2; x <= 21; ++x) {
      const bool corner = (y == 6 || y == 33) && (x <= 3 || x >= 20);
      if (corner) continue;
      const bool edge = x == 2 || x == 21 || y == 6 || y == 33 || ((y == 7 || y == 32) && (x == 3 || x == 20));
      p.SetPixel(x, y, edge ? dark : body);
    }
  // The two buttons, rows 7 to 15, divided at column 12; a line below them.
  for (int y = 7; y <= 15; ++y) p.SetPixel(12, y, dark);
  for (int x = 3; x <= 20; ++x) p.SetPixel(x, 16, shade);
  return p;
}

bool InvertedColourDraws() {
  const IconRecord& ic = W().Icon();
  return ImageKeepsInversion(ic.Width, ic.Height, ic.BitCount);
}

void ShowMouseColors() {
  Workspace& w = W();
  MouseColourControls& m = g_controls;
  const Rgb dot = w.GridDotColor;
  // The options follow a new current colour; with the same colour they stay
  // as the user or the last pick left them.
  const bool follow = w.ColorDialogColor != m.OptionsFollowed;
  m.OptionsFollowed = w.ColorDialogColor;
  const Checked<bool, 2> chosen = m.Opt_Mouse;
  ClearIndicator();
  if (w.ColorDialogColor == kNoColour) {
    // The transparent swatch: the background with four dots; the inverted
    // swatch: grey with four dots.  Where the slot's file cannot keep an
    // inverted pixel, the right button draws the transparent colour and
    // shows its swatch.
    for (auto [x, y] : {std::pair{5, 10}, {9, 10}, {5, 14}, {9, 14}}) m.PictureMouse.SetPixel(x, y, dot);
    if (InvertedColourDraws()) FilledBox(13, 8, 20, 16, kInvertedSwatchColour);
    for (auto [x, y] : {std::pair{15, 10}, {19, 10}, {15, 14}, {19, 14}}) m.PictureMouse.SetPixel(x, y, dot);
    m.Opt_Mouse[1] = true;
    m.Opt_Mouse[0] = false;
  } else {
    // The two swatches, their outer top corners cut off.
    const Rgb back = Ctl().BackColor;
    FilledBox(3, 8, 11, 15, w.CurrentColors[0]);
    m.PictureMouse.SetPixel(3, 8, back);
    FilledBox(13, 8, 20, 15, w.CurrentColors[1]);
    m.PictureMouse.SetPixel(20, 8, back);
    m.Opt_Mouse[0] = true;
    m.Opt_Mouse[1] = false;
  }
  [&] {
    if (EffectsDialogVisible()) {
      if (w.ColorDialogColor < 0) return;
      Dialog2().Label2BackColor[0] = w.CurrentColors[0];
      Dialog2().Label2BackColor[1] = w.CurrentColors[1];
      EffectsDialogHooks().Changed();
    }
    if (w.ColorDialogColor < 0) return;
    m.OptionPalSel = m.Pic256TrueColorVisible ? 0 : m.PictureTrueVisible ? 1 : 2;
    m.Opt_Mouse[0] = true;
    m.Opt_Mouse[1] = false;
  }();
  if (!follow) m.Opt_Mouse = chosen;
  Changed();
}

void PictureMouse_MouseUp(int16_t, int16_t, double x, double y) {
  Workspace& w = W();
  if (w.Icon().BitCount == 1) return;
  int entry = -1;
  if (3 < x && x < 11 && 8 < y && y < 15) entry = 0;
  else if (13 < x && x < 20 && 8 < y && y < 15) entry = 1;
  if (entry < 0) return;
  w.ColorDialogColor = w.CurrentColors[entry];
  Shell().SetPic_EditP(true, false);
  // The colour dialog "Colour Palette" opens at the current colour and leaves
  // the chosen one in it; a cancelled dialog leaves it as it was.
  if (const std::optional<Rgb> chosen =
          Dialogs::Current().ColourTitled(w.ColorDialogColor, QStringLiteral("Colour Palette")))
    w.ColorDialogColor = *chosen;
  Shell().SetPic_EditP(false, false);
  w.CurrentColors[entry] = w.ColorDialogColor;
  ShowMouseColors();
  if (entry == 0) SetSlider();
}

void ImageExchmousecolor_Click() {
  Workspace& w = W();
  SwapVar(w.CurrentColors[0], w.CurrentColors[1]);
  w.ColorDialogColor = w.CurrentColors[0];
  ShowMouseColors();
  SetSlider();
}

void SetMouseButtonColor(int16_t button, Rgb colour, bool wholeImage) {
  Workspace& w = W();
  int16_t entry = 0;
  Rgb nearest = 0;
  FindNearestPaletteColor(colour, entry, nearest);
  RestoreTempPictures();
  ReplaceColors(true, colour, nearest, wholeImage);
  w.ColorDialogColor = nearest;
  if (button >= 1 && button <= 4) {
    w.CurrentColors[button - 1] = nearest;
    ShowMouseColors();
    SetSlider();
  }
}

}  // namespace gly
