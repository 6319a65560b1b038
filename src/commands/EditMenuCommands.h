#pragma once
// The Edit menu's commands (Menu_EditSelection): Undo (0), Redo (1), Cut
// (3), Copy (4), Paste (5), Paste Opaque (6), Delete (7; -7 from the
// toolbar's Delete button while a block floats), Select All (9) and Clear
// All (10).  The menu items, the toolbar buttons and the canvas keys (Ctrl+X,
// Delete) reach them here; a handler installed with SetEditSelectionHandler
// takes every command instead (the canvas keys' tests).
#include <cstdint>
#include <functional>

namespace gly {

void Menu_EditSelection_Click(int16_t index);
// Edit > Change Icon Size: items 0 to 6 choose the size list's 16 x 16 to
// 80 x 80, item 7 ("Custom...") its custom-size entry.
void mnChangeSize_Click(int16_t index);
void SetEditSelectionHandler(std::function<void(int16_t)> handler);

}  // namespace gly
