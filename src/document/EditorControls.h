#pragma once
// The main window's controls as the procedures see them: the places and
// sizes of the panels (pixels inside the window; the window's own outer size
// in twips), the zoom slider, the canvas rectangle inside the viewport, the
// states of the menu items and toolbar buttons, and the anchored-resize
// records.  The window (app/forms/Editor) shows what is held here, so that
// the layout and zoom procedures run, and are tested, without a window.
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "document/Checked.h"
#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

// A control's place and size in its container (pixels unless stated).
struct ControlBox {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  QString Tag;
};

// The zoom slider: its value is the canvas side in pixels along the icon's
// larger side.
struct SliderControl : ControlBox {
  int Value = 256;
  int Min = 0;
  int Max = 800;
  int SmallChange = 32;
};

struct MenuItem {
  QString Caption;
  QString ToolTip;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
};

enum WindowStateValue : int { kWindowNormal = 0, kWindowMinimized = 1, kWindowMaximized = 2 };

// One record of the anchored resize: the gaps to the window's right and
// bottom edges, taken when the control was recorded.
struct ResizeEntry {
  int32_t LeftGap = 0;
  int32_t TopGap = 0;
  int32_t WidthGap = 0;
  int32_t HeightGap = 0;
  QString Anchors;
};

struct EditorControls {
  EditorControls();

  // The window: outer size in twips, inner (scale) size in pixels.
  double Width = 0, Height = 0;
  double ScaleWidth = 0, ScaleHeight = 0;
  int WindowState = kWindowNormal;
  Rgb BackColor = RGB(192, 192, 192);
  int WorkAreaTop = 31;

  // The panels, in the window's pixels; Pic_Edit and Pic_EditP lie inside
  // PictureEdit00 (a canvas larger than the viewport has a negative place);
  // ComboFileList lies inside PictureToolBack; TabStripXP inside PictureEdit00.
  ControlBox PictureToolBack, ComboFileList, Pic_ToolPalette, PictureEdit00, Pic_Edit, Pic_EditP,
      Pic_StatusArea, Pic_ColorPalette, FrameBottom, Pic_FavColor, TabStripXP;
  SliderControl Slider_Zoom;
  // The open-icon strip's cells, in the status area's units.
  Checked<ControlBox, 10> ImageIcon;
  // The colour palette's alpha column (LabelRGB(8) to (10), SliderRGB(4)
  // and (5), TextRGB(4) and (5), by their names): the panel that holds
  // them, in the window's pixels, and their places in it.  AlphaBand is the
  // height the panel takes from the viewport where the palette's row has no
  // room for it and it stands in a band of its own above the palette (0
  // while it stands in the palette's row).
  ControlBox AlphaPanel;
  std::map<QString, ControlBox> AlphaControls;
  double AlphaBand = 0;
  // Where the window is too short for the status area's controls below the
  // toolbar row, the area rises over the row's right end: StatusRise is how
  // far it stands above its place (0 while it stands there).  Where the tool
  // palette is too short for the shift buttons at their place, they close
  // up under the tool buttons: NudgePadRise is how far they stand above it.
  double StatusRise = 0;
  double NudgePadRise = 0;

  Rgb PanelBackColor = RGB(192, 192, 192);     // toolbar strip, tool palette, status area, colour palette
  Rgb ViewportBackColor = RGB(160, 160, 160);  // PictureEdit00
  Rgb CanvasBackColor = RGB(255, 255, 255);    // Pic_Edit
  int CanvasPointer = 0;                       // 0 default, 2 cross, 5 size-all

  // Menu items by control-array name and index ("Menu_ViewSelection", 6):
  // their captions and states are set here and the window shows them.
  std::map<QString, std::map<int, MenuItem>> Menus;
  MenuItem& Item(const QString& menu, int index) { return Menus[menu][index]; }
  // Toolbar buttons 1..14: enabled or greyed.
  Checked<bool, 15> ToolbarEnabled;

  std::vector<ResizeEntry> ResizeList;  // record i (1-based) is ResizeList[i - 1]
  bool InFormResize = false;
  // The canvas's picture was dropped (new size or zoom): it is composed again
  // at its next paint.
  bool CanvasStale = false;

  // The status area's drawing surface: its colour or tiled skin and the
  // frames around the strip's cells (the cells themselves are drawn over it).
  Picture StatusArea;

  // Custom-size entry beside the size list.
  uint8_t SizeBoxIndex = 0;
  int16_t CustomWidth = 32;
  int16_t CustomHeight = 32;
};

// The open-icon strip's cell k in the status area's units: two columns of
// five cells of 34 units (108 units across the status area).
ControlBox StripCellBox(int k);
// A visible box at these places, with no tag.
ControlBox PlacedBox(double left, double top, double width, double height);

// The controls of this run's main window.
EditorControls& Ctl();
// Starts over with the design values (the start of a run, and every test).
void ResetEditorControls();

inline MenuItem& ViewItem(int index) { return Ctl().Item(QStringLiteral("Menu_ViewSelection"), index); }

// What the procedures ask of the window itself.  The main window installs
// itself; without one every call does nothing.
class EditorHooks {
 public:
  virtual ~EditorHooks() = default;
  // Places, sizes, values and menu states in Ctl() changed: show them.
  virtual void ControlsChanged() {}
  // Pixels of the canvas picture changed in this rectangle (canvas pixels).
  virtual void CanvasChanged(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  // The viewport's background or the canvas frame must be painted again.
  virtual void ViewportChanged() {}
  // The status area's surface (strip frames, tiled skin) or the picture of a
  // strip cell changed.
  virtual void StatusAreaChanged() {}
  // Toolbar button index shows its normal or its greyed picture.
  virtual void ToolbarButton(int16_t /*index*/, bool /*enabled*/) {}
  virtual void FocusCanvas() {}
  // The window's outer size, in twips.
  virtual void ResizeWindow(double /*widthTwips*/, double /*heightTwips*/) {}
};

EditorHooks& Hooks();
void InstallEditorHooks(EditorHooks* hooks);

// Enables or greys a toolbar button through the window (records it in Ctl()).
void SetToolbarButtonState(int16_t index, bool enabled);

}  // namespace gly
