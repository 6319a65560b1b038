#pragma once
// The canvas popup menu (Menu_Pop): a right click on the canvas with the
// Selection tool, on a panel of the main window or around the canvas opens
// it.  Its items mirror the main menus: each opening copies the caption and
// the enabled, visible and checked states of the main items into it
// (the window's control model, Ctl()), and its commands run the main menus'
// handlers.
//
// Arrays: "Menu_PopSelection" (0 to 28) and its submenus
// "Menu_PopSelectionTools" (0 to 17), "Menu_PopSelectionMove" (0 to 3),
// "Menu_PopSelectionRotate" (0 to 2), "Menu_PopSelectionFilp" (0 and 1) and
// "Menu_PopSelectionOpenSave" (0 to 7).
#include <QString>
#include <cstdint>
#include <vector>

namespace gly {

struct PopupRow {
  const char* array;
  int index;
  const char* caption;  // "-": a separator
  bool hidden = false;
  // The item opens this submenu array (empty: a command).
  const char* submenu = "";
};
// The popup's items in their order, with their design captions.
const std::vector<PopupRow>& PopupDesign();
// Puts the design captions and states into the control model.
void LoadPopupMenuDesign();

// Fills the popup from the main menus and shows it at the pointer; returns
// when it has closed and its command, if any, has run.
void ShowPopupMenu();
// The filling alone: the Edit items 0 to 10 with the separators above Cut
// (shown when Undo or Redo is enabled) and above Select All (shown when one
// of Cut to Delete is), Zoom In and Out, the Tools items 0 to 17, the
// shifts, turns and flips, and File items 0 to 4, 23 and 24.  Items 0 to 24
// that are no separator show exactly when they are enabled.
void FillPopupMenu();

// The commands, one handler per array.
void Menu_PopSelection_Click(int16_t index);
void Menu_PopSelectionTools_Click(int16_t index);
void Menu_PopSelectionMove_Click(int16_t index);
void Menu_PopSelectionRotate_Click(int16_t index);
void Menu_PopSelectionFilp_Click(int16_t index);
void Menu_PopSelectionOpenSave_Click(int16_t index);

}  // namespace gly
