/*
 * Holds the run's one EditorControls model with its design places. Requests to the window go
 * through installed EditorHooks, or through a do-nothing default when none are installed.
 * SetToolbarButtonState records a button's state in the model before telling the window, so the
 * model matches what is shown. ResetEditorControls replaces the whole model.
 */
#include "document/EditorControls.h"

#include <memory>

namespace gly {

namespace {
std::unique_ptr<EditorControls> g_controls = std::make_unique<EditorControls>();
EditorHooks g_noHooks;
// Null until a window installs itself, and Hooks then falls back to g_noHooks.
EditorHooks* g_hooks = nullptr;

}  // namespace

ControlBox PlacedBox(double left, double top, double width, double height) {
  ControlBox b;
  b.Left = left;
  b.Top = top;
  b.Width = width;
  b.Height = height;
  return b;
}

ControlBox StripCellBox(int k) {
  // The status area is 108 units wide: w = (108 - 64) \ 3 = 14.
  const int w = (108 - 64) / 3;
  const int r = k / 2, col = k % 2;
  ControlBox b;
  // Column 0 sits at 14 and column 1 at 14 + 46 = 60. For k = 3 (r 1, col 1): Left 60, Top 1 * (7
  // + 36) + 7 = 50.
  b.Left = col * (w + 32) + w;
  b.Top = r * (w / 2 + 36) + w / 2;
  b.Width = 34;
  b.Height = k <= 1 ? 36 : 34;  // the first row is two units taller
  return b;
}

EditorControls::EditorControls() {
  ToolbarEnabled.fill(true);
  // Design places; the layout moves the panels when the window is laid out.
  PictureToolBack = PlacedBox(-1, 1, 1024, 26);
  ComboFileList = PlacedBox(372, 2, 200, 22);
  Pic_ToolPalette = PlacedBox(0, 31, 72, 300);
  Slider_Zoom.Left = 58;
  Slider_Zoom.Top = 31;
  Slider_Zoom.Width = 14;
  Slider_Zoom.Height = 300;
  PictureEdit00 = PlacedBox(72, 31, 600, 500);
  Pic_StatusArea = PlacedBox(673, 31, 108, 500);
  Pic_ColorPalette = PlacedBox(0, 0, 800, 84);
  FrameBottom = PlacedBox(-2, 0, 1024, 8);
  Pic_FavColor.Visible = false;
  TabStripXP.Visible = false;
  Pic_EditP.Visible = false;
  for (int k = 0; k < 10; ++k) ImageIcon[k] = StripCellBox(k);
  // The View menu's design states; the layout and the grid read them.
  const char* const captions[21] = {"&Status Area", "&Tool Palette", "&Color Palette", "&Zooming Scroll bar",
                                    "Show &All", "-", "&Grid", "&Line Grid", "&Dotted Grid", "-", "Zoom &In",
                                    "Zoom &Out", "-", "Select &Skin Color", "Select Skin &Picture",
                                    "&Use Skin Picture for All", "-", "Select Background &Color",
                                    "Select &Background Picture", "-", "De&fault Background"};
  auto& view = Menus[QStringLiteral("Menu_ViewSelection")];
  for (int i = 0; i <= 20; ++i) {
    MenuItem& m = view[i];
    m.Caption = QString::fromUtf8(captions[i]);
    // Items 0..5 and 12..15 start hidden. Items 0..3 (the panels), 6 (Grid) and 7 (Line Grid)
    // start checked.
    m.Visible = !(i <= 5 || (i >= 12 && i <= 15));
    m.Checked = i <= 3 || i == 6 || i == 7;
  }
}

EditorControls& Ctl() { return *g_controls; }

// The old model is destroyed, so references taken from Ctl() before the reset no longer point at a
// live model.
void ResetEditorControls() { g_controls = std::make_unique<EditorControls>(); }

EditorHooks& Hooks() { return g_hooks ? *g_hooks : g_noHooks; }

// Only the pointer is stored: the caller keeps the hooks alive, and passing nullptr brings back
// the do-nothing hooks.
void InstallEditorHooks(EditorHooks* hooks) { g_hooks = hooks; }

void SetToolbarButtonState(int16_t index, bool enabled) {
  // ToolbarEnabled checks the index, so an index outside 0..14 throws std::out_of_range before the
  // window is told.
  Ctl().ToolbarEnabled[index] = enabled;
  Hooks().ToolbarButton(index, enabled);
}

}  // namespace gly
