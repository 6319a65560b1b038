#pragma once
// The Edit menu's Undo command as other areas run it.
namespace gly {

// Edit > Undo through the Edit menu's own handler (Menu_EditSelection_Click
// with 0), as the too-many-colours handling runs it.
void MenuEditUndo();

}  // namespace gly
