#pragma once
// The floating block as the main window's commands meet it: committing a
// lifted or pasted block and ending it.  Only the state changes are made here
// so far; the block's drawing comes with the selection tools.
#include <cstdint>

namespace gly {

// Select All is in force.
extern int16_t SelectAllOn;

// Stamps the block into the icon at its place; endSelection also ends the
// selection (and stores the slot's pictures).
void Commit_Selection(bool endSelection);
// Lifts the selected block out of the icon: unless noUndo an undo level
// first; unless Ctrl is held on the canvas the area becomes transparent;
// the slot is marked changed and edited and its pictures are stored (also
// into the one-step copy).  The flags of the lift are the caller's.
void ClearSelectionArea(bool noUndo);
// Makes the icon pixels from (x1, y1) up to but not including (x2, y2)
// transparent: image black, mask white and, for a 32-bit icon, alpha 0
// (through the kept alpha copy).  Clipped to the icon.
void ClearIconArea(int x1, int y1, int x2, int y2);
// Draws (merge false) or merges (merge true) the floating block.
void EndPasteMove(int x, int y, bool merge, bool spare, bool withAlpha);
// Finishes a floating block: every floating-block flag is cleared.  Returns
// the slot's PasteColorCheck.
bool CopyPasteMoveEnd(bool flag = false);

// Drops a typed text block that floats over the icon (the icon is redrawn
// without it and the selection cleared); false when none floats.
bool DropTextBlock();

}  // namespace gly
