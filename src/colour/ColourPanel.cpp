/*
 * Builds and runs the colour panel: the hue spectrum and the 256-colour chart as pictures, the
 * solid cells Shape04 (16) and the palette cells Shape02 (256), and the picks made on them.
 * SetColorPalette fills the cells from the slot's palette row, or from the default row reached
 * through CurIndex -1 for true-colour slots and on request. PickPaletteColor turns a click into a
 * colour in ColorDialogColor and the current mouse colours, or hands it to the palette editor when
 * a double-click armed one. Each change ends in ColourPanelChanged, so a widget hook can redraw.
 */
#include "colour/ColourPanel.h"

#include <algorithm>
#include <cmath>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/ToolPointer.h"
#include "colour/MouseColours.h"
#include "colour/PaletteEdit.h"
#include "colour/RgbSliders.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "gradient/GradientColor.h"
#include "platform/Numbers.h"

namespace gly {

namespace {
// Set by SetColorPaletteHook; called at the end of each SetColorPalette with its two arguments.
std::function<void(bool, bool)> g_paletteHook;
std::function<void()> g_panelHook;
// Counts SetColorPalette runs; read through ColorPaletteLayouts.
int g_layouts = 0;

// The mouse handlers below ignore the 256, spectrum and chart pickers and the double-clicks for
// such a slot.
bool Monochrome() { return W().Icon().BitCount == 1; }

Picture MakeSpectrum() {
  Picture p(kSpectrumWidth, kSpectrumHeight);
  for (int x = 0; x < kSpectrumWidth; ++x) {
    // Six sectors of hue across the width, back to red at the right edge.
    const double h = 6.0 * x / (kSpectrumWidth - 1);
    // The min keeps the right edge (h = 6.0) in sector 5, where f = 1 gives red again.
    const int sector = std::min(static_cast<int>(h), 5);
    const double f = h - sector;
    double r = 0, g = 0, b = 0;
    switch (sector) {
      case 0: r = 1, g = f, b = 0; break;
      case 1: r = 1 - f, g = 1, b = 0; break;
      case 2: r = 0, g = 1, b = f; break;
      case 3: r = 0, g = 1 - f, b = 1; break;
      case 4: r = f, g = 0, b = 1; break;
      default: r = 1, g = 0, b = 1 - f; break;
    }
    // The middle row belongs to the upper half, so it shows the pure hue (t = 1).
    const int middle = kSpectrumHeight / 2;
    for (int y = 0; y < kSpectrumHeight; ++y) {
      double cr, cg, cb;
      if (y <= middle) {
        const double t = static_cast<double>(y) / middle;  // white to the full colour
        cr = 1 - t + t * r, cg = 1 - t + t * g, cb = 1 - t + t * b;
      } else {
        const double t = static_cast<double>(y - middle) / (kSpectrumHeight - 1 - middle);  // to black
        cr = (1 - t) * r, cg = (1 - t) * g, cb = (1 - t) * b;
      }
      p.SetPixel(x, y, RGB(static_cast<int>(RoundHalfEven(255 * cr)), static_cast<int>(RoundHalfEven(255 * cg)),
                           static_cast<int>(RoundHalfEven(255 * cb))));
    }
  }
  return p;
}

// The chart's 256 colours: the standard sixteen, a 6 x 6 x 6 colour cube
// and 24 greys.
Rgb ChartColour(int k) {
  // k runs 0..255: the cube takes 16..231 and the greys 232..255.
  if (k < 16) return kStandardColours[k];
  if (k < 16 + 216) {
    const int n = k - 16;
    // Red steps fastest: n = 7 gives RGB(51, 51, 0), n = 215 gives RGB(255, 255, 255).
    return RGB(51 * (n % 6), 51 * (n / 6 % 6), 51 * (n / 36));
  }
  // Greys run 8, 18, ... up to 238 at k = 255.
  const int v = 8 + 10 * (k - 232);
  return RGB(v, v, v);
}

Picture MakeChart() {
  // 32 columns by 8 rows of 9 x 9 swatches on a grey ground, each in a 10-pixel cell whose first
  // row and column stay grey as a gap.
  Picture p(kChartWidth, kChartHeight, RGB(128, 128, 128));
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 8; ++r) {
      // Colours run down each column first: cell (c, r) holds chart colour 8c + r.
      const Rgb colour = ChartColour(8 * c + r);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) p.SetPixel(10 * c + 1 + x, 10 * r + 1 + y, colour);
    }
  return p;
}

// Also rejects negative cells from clicks left of or above the first cell.
bool ValidCell(int k, int cells) { return k >= 0 && k < cells; }

}  // namespace

ColourPanelControls& ColourPanel() {
  static ColourPanelControls c;
  return c;
}

void ResetColourPanel() { ColourPanel() = ColourPanelControls{}; }

void SetColourPanelHook(std::function<void()> hook) { g_panelHook = std::move(hook); }
void ColourPanelChanged() {
  if (g_panelHook) g_panelHook();
}

void SetColorPaletteHook(std::function<void(bool, bool)> hook) { g_paletteHook = std::move(hook); }
int ColorPaletteLayouts() { return g_layouts; }

// Built once on first use and shared for the rest of the run.
const Picture& SpectrumPicture() {
  static const Picture p = MakeSpectrum();
  return p;
}

const Picture& ChartPicture() {
  static const Picture p = MakeChart();
  return p;
}

int PanelCellAt(double x, double y) {
  // Column-major like the chart: x = 25, y = 13 gives 8 * 2 + 1 = 17.
  return static_cast<int>(8 * IntDiv(RoundHalfEven(x - 1), 10) + IntDiv(RoundHalfEven(y - 1), 10));
}

// Row-major instead: the same point x = 25, y = 13 gives 8 * 1 + 2 = 10.
int FavouriteCellAt(double x, double y) {
  return static_cast<int>(8 * IntDiv(RoundHalfEven(y - 1), 10) + IntDiv(RoundHalfEven(x - 1), 10));
}

void InitPaletteBoxes() {
  ColourPanelControls& p = ColourPanel();
  // Marks every palette cell empty and puts the sixteen standard colours in the solid cells;
  // CellsMade records that this ran.
  for (int k = 0; k < 256; ++k) p.Shape02[k] = kEmptyCellColour;
  for (int k = 0; k < 16; ++k) p.Shape04[k] = kStandardColours[k];
  p.CellsMade = true;
  ColourPanelChanged();
}

void SetColorPalette(bool showCommon, bool useDefaults) {
  ++g_layouts;
  Workspace& w = W();
  ColourPanelControls& p = ColourPanel();
  MouseColourControls& m = MouseColourIndicator();
  // Row 0 and IconInfo(0) hold the defaults: the panel shows them for true
  // colour slots (CurIndex -1 points the slot accessors at them).
  struct KeepSlot {
    // Puts CurIndex back when the function leaves, on any path.
    int16_t kept = W().CurIndex;
    ~KeepSlot() { W().CurIndex = kept; }
  } keep;
  // True-colour slots always show the defaults; useDefaults forces them for any slot.
  const bool defaults = useDefaults || w.Icon().BitCount >= 24;
  if (defaults) w.CurIndex = -1;
  SetFirstBlackColor(false);
  const PaletteRow& row = w.Palette();
  // Read after the switch, yet always about the real slot when true: a 1-bit slot reaches the
  // defaults only through useDefaults, which makes mono false.
  const bool mono = w.Icon().BitCount == 1 && !useDefaults;
  if (mono) {
    // A 1-bit slot offers only cells 0 and 15; cells 1..14 all show standard colour 7, and the
    // pair becomes standard colours 0 and 15.
    for (int k = 1; k <= 14; ++k) p.Shape04[k] = kStandardColours[7];
    p.PictureTrueEnabled = false;
    p.OptionEnabled[0] = false;
    p.OptionEnabled[1] = false;
    w.CurrentColors[0] = kStandardColours[0];
    w.CurrentColors[1] = kStandardColours[15];
  } else {
    p.Pic256TrueColorEnabled = true;
    p.PictureTrueEnabled = true;
    p.OptionEnabled[0] = true;
    p.OptionEnabled[1] = true;
    if (!showCommon) {
      // Row entries 2..17 are the solid colours; a negative entry shows as the panel background.
      for (int k = 0; k < 16; ++k) p.Shape04[k] = row[2 + k] < 0 ? Ctl().PanelBackColor : row[2 + k];
    } else {
      // Writes into the row itself, which is row 0 while the defaults are active.
      for (int k = 0; k < 16; ++k) w.Palette()[2 + k] = kStandardColours[k];
    }
  }
  m.Pic256TrueColorVisible = !showCommon;
  // The cells are refilled also while the window loads: an icon opened from
  // the command line shows its own colours, not those of the start.
  const bool refill = !mono && !(showCommon && !useDefaults);
  if (refill) {
    const int32_t used = w.Icon().ColorsUsed;
    for (int k = 0; k < 256; ++k) {
      const int e = kPaletteBase + k;
      // Outside the defaults an entry shows only up to index ColorsUsed + 17; the rest, like
      // negative entries, take the panel background.
      const bool shown = row[e] >= 0 && (defaults || e <= used + 17);
      p.Shape02[k] = shown ? row[e] : Ctl().PanelBackColor;
    }
  }
  m.PictureTrueVisible = false;
  p.Picture256Visible = showCommon;
  // Restored here already so that ShowMouseColors and the BitCount test below see the real slot,
  // not the defaults.
  w.CurIndex = keep.kept;
  ShowMouseColors();
  if (w.Icon().BitCount < 24) {
    p.OptionEnabled[0] = true;
  } else {
    // True-colour slots lose the 256-cell option (0); if it was chosen, the selection moves to
    // option 1.
    if (m.OptionPalSel == 0) SelectOptionPalSel(1);
    p.OptionEnabled[0] = false;
  }
  ColourPanelChanged();
  if (g_paletteHook) g_paletteHook(showCommon, useDefaults);
}

void ClearColorPalette() {}

void PickPaletteColor(int16_t button, double x, double y, const QString& sourceText, int extra) {
  Workspace& w = W();
  ColourPanelControls& p = ColourPanel();
  const QString source = sourceText.toUpper();
  // The double-click's own release consumes an armed edit, also when the
  // click ends early (a cell beyond the colours): a later click is a pick.
  const bool edit = p.PaletteEditPending;
  p.PaletteEditPending = false;
  SelectOptMouse(0);
  // Other buttons leave the last pick flags as they were.
  if (button == 1) {
    p.LeftButtonPick = true;
    p.RightButtonPick = false;
  } else if (button == 2) {
    p.LeftButtonPick = false;
    p.RightButtonPick = true;
  }
  const IconRecord& ic = w.Icon();
  const PaletteRow& row = w.Palette();
  // What a cell shows: a true-colour slot's panel shows the default palette,
  // so the colour taken is the cell's own, not the slot row's.
  Rgb c = kNoColour;
  if (source == QLatin1String("SOLID")) {
    const int k = PanelCellAt(x, y);
    // PickedEntry is set before the 1-bit test, so a click on a disabled cell still records the
    // entry but takes no colour.
    if (!ValidCell(k, 16)) return;
    PickedEntry() = static_cast<int16_t>(2 + k);
    if (ic.BitCount == 1 && k >= 1 && k <= 14) return;
    c = ic.BitCount >= 24 || row[2 + k] < 0 ? p.Shape04[k] : row[2 + k];
  } else if (source == QLatin1String("256")) {
    const int k = PanelCellAt(x, y);
    if (!ValidCell(k, 256)) return;
    // For palette slots with two or more colours, cells past the used ones are ignored: with
    // ColorsUsed 16, cells 16 and above return.
    if (ic.BitCount <= 8 && ic.ColorsUsed >= 2 && k > ic.ColorsUsed - 1) return;
    PickedEntry() = static_cast<int16_t>(kPaletteBase + k);
    c = ic.BitCount >= 24 || row[kPaletteBase + k] < 0 ? p.Shape02[k] : row[kPaletteBase + k];
  } else if (source == QLatin1String("TRUE") || source == QLatin1String("COMM256")) {
    const Picture& pic = source == QLatin1String("TRUE") ? SpectrumPicture() : ChartPicture();
    c = pic.Point(static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)));
    if (c < 0) return;  // outside the picture
  } else if (source == QLatin1String("BUTTON")) {
    SelectOptMouse(1);
    // A colour button selects mouse option 1 and carries kNoColour, which the test below keeps out
    // of the current colours.
    c = kNoColour;
  } else {
    return;
  }
  // ColorDialogColor takes every pick, kNoColour included, before an armed edit takes over.
  w.ColorDialogColor = c;
  if (edit) {
    // The editor works from the picked colour; the current colours stay as they were.
    PaletteEntryEdit(button, x, y, source, extra);
    return;
  }
  // The transparent colour has no nearest colour on the screen: the pick of
  // the pair ends with the indicator and the sliders.
  if (!OptMouse(1)) {
    // Button 1 sets CurrentColors[0], button 2 CurrentColors[1]; indices up to 3 are accepted,
    // negative colours never.
    const int e = button - 1;
    if (e >= 0 && e <= 3 && c >= 0) w.CurrentColors[e] = c;
  }
  ShowMouseColors();
  SetSlider();
  ColourPanelChanged();
}

void SetBrushColor(const QString& source, int, double x, double y) {
  ColourPanelControls& p = ColourPanel();
  const int k = PanelCellAt(x, y);
  const Rgb c = W().ColorDialogColor;
  // Only the SOLID and 256 pickers have cells, so only they receive the last picked colour.
  if (source.toUpper() == QLatin1String("SOLID") && ValidCell(k, 16)) p.Shape04[k] = c;
  else if (source.toUpper() == QLatin1String("256") && ValidCell(k, 256)) p.Shape02[k] = c;
  ColourPanelChanged();
}

void SelectOptionPalSel(int index) {
  // Reselecting the current option does nothing; only a change runs the click handler.
  if (index < 0 || index > 2) return;
  MouseColourControls& m = MouseColourIndicator();
  if (m.OptionPalSel == index) return;
  m.OptionPalSel = index;
  OptionPalSel_Click(index);
}

void OptionPalSel_Click(int index) {
  if (index < 0 || index > 2) return;
  MouseColourControls& m = MouseColourIndicator();
  m.OptionPalSel = index;
  // Exactly one of the three pickers is visible afterwards.
  m.Pic256TrueColorVisible = index == 0;
  m.PictureTrueVisible = index == 1;
  ColourPanel().Picture256Visible = index == 2;
  if (Ctl().Pic_Edit.Visible) Hooks().FocusCanvas();
  ColourPanelChanged();
}

void SetPaintBucket() {
  // The bucket's picture follows whether the gradient fill is on.
  ColourPanel().PaintBucketPicture = BucketGradient().FillOn != 0 ? 50 : 49;
  SetEditorPoint();
  ColourPanelChanged();
}

// PickPaletteColor upper-cases the source name, so "True", "Comm256" and "Button" match their
// upper-case tests.
void PictureColBut_MouseUp(int16_t button, double x, double y) { PickPaletteColor(button, x, y, QStringLiteral("SOLID")); }

void Pic256TrueColor_MouseUp(int16_t button, double x, double y) {
  if (!Monochrome()) PickPaletteColor(button, x, y, QStringLiteral("256"));
}

void PictureTrue_MouseUp(int16_t button, double x, double y) {
  if (!Monochrome()) PickPaletteColor(button, x, y, QStringLiteral("True"));
}

void Picture256_MouseUp(int16_t button, double x, double y) {
  if (!Monochrome()) PickPaletteColor(button, x, y, QStringLiteral("Comm256"));
}

void CommandColor_MouseUp(int index, int16_t button, double x, double y) {
  Hooks().FocusCanvas();
  // The button's index reaches the palette editor as extra.
  PickPaletteColor(button, x, y, QStringLiteral("Button"), index);
}

void PictureColBut_DblClick() {
  // Only arms the edit; the release that follows, through PickPaletteColor, runs it.
  if (!Monochrome()) ColourPanel().PaletteEditPending = true;
}

void Pic256TrueColor_DblClick() {
  if (!Monochrome()) ColourPanel().PaletteEditPending = true;
}

void Pic256TrueColor_MouseMove() {
  const IconRecord& ic = W().Icon();
  if (ic.BitCount == 1) return;
  QString& tip = ColourPanel().Pic256TrueColorToolTip;
  // 24-bit slots get no tip; other depths show the icon's ColorsUsed.
  const QString now = ic.BitCount == 24 ? QString() : QString::number(ic.ColorsUsed) + " Colors used in current icon";
  // The hook runs only when the tip text changes, not on every move.
  if (tip == now) return;
  tip = now;
  ColourPanelChanged();
}

}  // namespace gly
