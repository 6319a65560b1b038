#pragma once
// The colour panel below the canvas: the 16 solid colours, one of three
// pickers in a shared place (the colours of the current icon, a spectrum, a
// chart of 256 colours) chosen with the option buttons OptionPalSel, and
// the buttons of the transparent/inverted pair (CommandColor).  A click
// makes the clicked colour the current colour and that button's colour; a
// double-click on a cell picker turns the next click into the edit of the
// palette entry (colour/PaletteEdit.h).
//
// The panel's state is kept here; the window (colour/forms/ColourCells)
// paints the cells and pictures from it and hands its clicks to the
// handlers below.  Cell pickers number their cells column by column: the
// cell at column c, row r is 8c + r, its square at (10c + 1, 10r + 1).
#include <QString>
#include <functional>

#include "document/Checked.h"
#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

constexpr Rgb kEmptyCellColour = RGB(192, 192, 192);
constexpr Rgb kCellFrameColour = RGB(182, 182, 182);
constexpr int kSpectrumWidth = 319, kSpectrumHeight = 81;
constexpr int kChartWidth = 321, kChartHeight = 81;

struct ColourPanelControls {
  // Shape04(0..15): the fills of the solid cells; Shape02(0..255): of the
  // used-colours cells (PictureColBut, Pic256TrueColor).
  Checked<Rgb, 16> Shape04{};
  Checked<Rgb, 256> Shape02{};
  bool CellsMade = false;
  // OptionPalSel(0..2) enabled; the pickers' enabled states; the chart
  // Picture256 on show (the other two pickers' visibility is kept with the
  // mouse colours, MouseColourIndicator()).
  Checked<bool, 3> OptionEnabled{{true, true, true}};
  bool Pic256TrueColorEnabled = true;
  bool PictureTrueEnabled = true;
  bool Picture256Visible = false;
  QString Pic256TrueColorToolTip;
  // The paint-bucket tool button's picture: 49 plain, 50 gradient.
  int PaintBucketPicture = 49;
  // A double-click armed the palette-entry edit; which button picked last.
  bool PaletteEditPending = false;
  bool LeftButtonPick = true;
  bool RightButtonPick = false;
};

ColourPanelControls& ColourPanel();
// Back to the start of a run.
void ResetColourPanel();
// Called after the panel changed, so that the window can follow.
void SetColourPanelHook(std::function<void()> hook);
void ColourPanelChanged();

// The fixed pickers: the spectrum PictureTrue (319 x 81: the hue from red
// round to red from left to right, each column white at the top, the full
// colour in the middle, black at the bottom) and the chart Picture256
// (321 x 81: 32 x 8 cells of 10 pixels in grey frames).
const Picture& SpectrumPicture();
const Picture& ChartPicture();

// The cell under (x, y) of a cell picker (column by column), and of the
// favourite-colours strip (row by row).
int PanelCellAt(double x, double y);
int FavouriteCellAt(double x, double y);

// Creates the panel's cells: the used-colours cells grey, the solid cells in
// the standard colours.  Once, at start-up.
void InitPaletteBoxes();

// Lays the panel out for the current slot (useDefaults, or a 24- or 32-bit
// slot: the default palette of row 0).  showCommon shows the chart picker
// and resets the slot's standard colours.  The window build connects the
// panel with SetColorPaletteHook; the count of layouts is kept for tests.
void SetColorPalette(bool showCommon, bool useDefaults);
void SetColorPaletteHook(std::function<void(bool first, bool second)> hook);
int ColorPaletteLayouts();
// Clears the panel picture Pic_ColorPalette.
void ClearColorPalette();

// The shared click of the panel: source "BUTTON", "SOLID", "256", "TRUE" or
// "COMM256" (any case).
void PickPaletteColor(int16_t button, double x, double y, const QString& source, int extra = 0);
// Repaints the clicked cell with the current colour after an entry edit.
void SetBrushColor(const QString& source, int extra, double x, double y);
// Selects option `index` as a click on it does: shows its picker.
void SelectOptionPalSel(int index);
void OptionPalSel_Click(int index);
// The paint-bucket button's picture follows gradient filling.
void SetPaintBucket();

// ---- the panel's events ----
void PictureColBut_MouseUp(int16_t button, double x, double y);
void Pic256TrueColor_MouseUp(int16_t button, double x, double y);
void PictureTrue_MouseUp(int16_t button, double x, double y);
void Picture256_MouseUp(int16_t button, double x, double y);
void CommandColor_MouseUp(int index, int16_t button, double x, double y);
// The double-clicks of the two cell pickers arm the entry edit; the
// spectrum and the chart have no entry to edit and arm nothing.
void PictureColBut_DblClick();
void Pic256TrueColor_DblClick();
void Pic256TrueColor_MouseMove();

}  // namespace gly
