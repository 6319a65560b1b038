#pragma once
// The tool palette beside the canvas and the tooltip balloon that it shares
// with the main toolbar.  Everything here is widget-free: the window shows
// ToolPaletteView() after each call (PaletteHooks().Changed) and lays out
// the palette in PaletteGeometry().
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

#include "document/Checked.h"

namespace gly {

// The drawing tools' names by tool code (0..25), as the balloon shows them
// (filled at start-up by SetDrawToolTip).
extern Checked<QString, 26> DrawToolNames;

// Where the palette's buttons lie: design positions scaled to the screen,
// in twips inside the palette frame FrameDrawTool.
struct PaletteLayout {
  std::map<int, QRect> Buttons;  // ImageDrawtool by tool code
  // The palette frame's top in main-window pixels.
  int FrameTop = 0;
  int Tpp = 15;  // twips per pixel
};
PaletteLayout& PaletteGeometry();

// A picture of the palette or the strip at a pixel place in its parent.
struct PlacedPicture {
  bool Visible = false;
  int Left = 0, Top = 0;
  int Picture = 0;  // ImageList2 number where it has one
};

// The balloon beside the canvas: its tail Imagetooltip and text LabelTooltip,
// in pixels of the viewport PictureEdit00.
struct TooltipBalloon {
  bool Visible = false;
  int Left = 0, Top = 0;
  int Tail = 0;  // ImageAr element the tail shows
  int LabelLeft = 0, LabelTop = 0;
  int LabelWidth = -1;  // -1: as wide as its caption
  QString Caption;
};

struct PaletteState {
  PlacedPicture Hover{false, 0, 0, 16};    // Imagetoolbaroutline(0): 16 hover, 15 pressed
  PlacedPicture Current{true, 0, 0, 0};    // Imagetoolbaroutline(1)
  PlacedPicture Arrow;                     // ImageDrawtoolArrow, 4 x 8
  PlacedPicture ToolbarHover{false, 0, 0, 17};  // ImageOutline(0), strip pixels: 17 hover, 15 pressed
  TooltipBalloon Tip;
  int16_t LastHoveredTool = -1;
  int16_t LastTipTool = -1;
  int16_t LastTipButton = -1;
  bool TooltipShown = false;
  bool TooltipAltTail = false;
  int16_t HoveredToolbarButton = 0;
  bool SelPendingAtDown = false;
};
PaletteState& ToolPaletteView();
void ResetToolPalette();

// What the palette asks of the window.
struct PaletteCalls {
  std::function<void()> Changed;
  // Opens a popup menu ("mPenSize" or "mGradFill") at main-window pixels;
  // `closed` runs when it has closed.
  std::function<void(const QString& menu, int x, int y, std::function<void()> closed)> Popup;
};
PaletteCalls& PaletteHooks();

// The gestures on palette button `index` (tool code), in the order a person
// makes them: mouse-down, mouse-up, click; a double click adds double-click
// and a second mouse-up; a right click is mouse-down and mouse-up only.
// button: 1 left, 2 right.
void ImageDrawtool_MouseDown(int16_t index, int16_t button);
void ImageDrawtool_MouseUp(int16_t index, int16_t button);
void ImageDrawtool_Click(int16_t index);
void ImageDrawtool_DblClick(int16_t index);
void ImageDrawtool_MouseMove(int16_t index);
// Selects a drawing tool by code as if its palette button had been clicked.
void SelectDrawTool(int16_t tool);

// The current-tool frame onto the button of OutlinedTool.
void ImageToolbaroutline00();

// The options arrow beside the current tool.
void ImageDrawtoolArrow_Click();
void ImageDrawtoolArrow_MouseMove();

// The popups.  Pen size: item k gives PenSize 2k + 1.  Gradient fill: item 0
// "Use Gradient Effects" turns the bucket's gradient on or off, item 1
// "Gradient Options" opens the gradient options for the bucket.
void mPenSizeSelection_Click(int16_t index);
// The check mark of "Use Gradient Effects" (set when the popup opens).
bool& GradFillChecked();
void mGradFill_Click();
void mGradFillSelection_Click(int16_t index);
// The gradient options for the paint bucket.
void CallGradWin();

// The palette frame and its background.
void FrameDrawTool_MouseDown(int16_t button);
void ImageArrBack_Click();

// The balloon: 1 the palette button OutlinedTool, 3 the toolbar button
// HoveredToolbarButton, 4 the options arrow.  MouseoffToolbar
// (commands/CommandFrame.h) hides it.
void DispToolTip(uint8_t kind);
// The balloon's font (DejaVu Sans 7.5 pt) and the width of the balloon's
// label with a caption, its border included.
QFont BalloonFont();
int BalloonTextWidth(const QString& text);

// Effects item 28 (the gradient options) or 32 (the text options), through
// the Effects menu's handler.
void RunOptionsItem(int16_t item);

}  // namespace gly
