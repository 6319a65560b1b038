#pragma once
// The Edit menu's Undo command as other areas run it.
namespace gly {

// Menu_EditSelection_Click(0): an undo level of the present state, then one
// level back (through the undo store).
void MenuEditUndo();

}  // namespace gly
