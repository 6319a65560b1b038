#pragma once
// The floating block: a selection lifted out of the icon, a picture pasted
// from the clipboard or a typed text block, drawn over the icon until it is
// merged, stamped or finished.
//
// While a block floats, the one-step copy (ImageUndoImage, ImageUndoMask)
// holds the icon under it and the scratch pair (Pic_TempImage, Pic_TempMask)
// the block's pixels at SelOrgX1..SelOrgY2; every drawing, merge and stamp
// composes the block onto the one-step copy, so that the block is in the
// icon exactly once, wherever it is left.
#include <cstdint>

#include "platform/Picture.h"

namespace gly {

// The alpha a floating block carries on a 32-bit icon.  A lifted block
// takes its own at the lift; a pasted copy of the program's own takes it
// from TempCopyAlpha.bmp.  Own (grey 255 - alpha, the block's size) empty:
// the block brings no alpha of its own, and a pasted one gets AlphaDrawColor
// on its opaque pixels.  Due: the alpha is still to be carried; the block's
// last merge, stamp or finish carries it once.
struct BlockAlphaState {
  Picture Own;
  bool Due = false;
};
BlockAlphaState& FloatingBlockAlpha();

// Stamps a floating block into the icon at its place: composed onto the
// icon under it, opaque or transparent after PasteOpaque, with its alpha on
// a 32-bit icon.  A stamp that leaves the block floating (endSelection
// false, Shift + press) also goes into the one-step copy, so that the next
// drag keeps it.  A selection whose block does not float changes no pixel.
// endSelection also ends the selection.  The slot's pictures are stored.
void Commit_Selection(bool endSelection);
// Lifts the selected block out of the icon: unless noUndo an undo level
// first; the block's alpha is kept (32-bit icons); unless Ctrl is held on
// the canvas the area becomes transparent; the slot is marked changed and
// edited and its pictures are stored (also into the one-step copy).  The
// flags of the lift are the caller's.
void ClearSelectionArea(bool noUndo);
// Clamps a rectangle in icon pixels (corner 2 exclusive) into the icon.
void ClampToIcon(int& x1, int& y1, int& x2, int& y2);
// Makes the icon pixels from (x1, y1) up to but not including (x2, y2)
// transparent: image black, mask white and, for a 32-bit icon, alpha 0
// (through the kept alpha copy).  Clipped to the icon.
void ClearIconArea(int x1, int y1, int x2, int y2);
// Draws (merge false) or merges (merge true) the floating block at the
// selection's place; withAlpha also carries its alpha (32-bit icons).  x, y
// and spare are not read.  Nothing unless a selection is active and a block
// floats (SelMoving, PasteOn or MoveOn).
void EndPasteMove(int x, int y, bool merge, bool spare, bool withAlpha);
// Finishes a floating block: a block that still floats is merged at its
// place with its alpha (whichever command finishes it), every floating-block
// flag is cleared, a text block is committed, the icon redrawn and the
// palette checked.  Returns the slot's PasteColorCheck.
bool CopyPasteMoveEnd(bool flag = false);
// Commits a floating text block of w x h at icon pixel (x, y); nothing
// unless one floats.
void CopySelectionToTemp(int x, int y, int w, int h);
// Before a filter: finishes a clipboard paste or a capture.
void EndCopyPasteMove();

// The one settle that comes before a command acts on the picture: a block
// that floats lands where the canvas shows it, with its alpha, so that the
// command starts from what the user saw and its undo level holds the block.
// A text block is committed (nothing stays selected; its colours are fitted
// to a palette icon); a pasted or lifted block is finished by the menus'
// finish (CopyPasteMoveEnd1), which keeps the selection around it.  Nothing
// while no block floats.
void SettleFloatingBlock();
// Whether SettleFloatingBlock has a block to land.
bool BlockToSettle();
// After a command that kept a floating block through its questions and
// dialogs: a block still floating is drawn again where it floats (a canvas
// released after a question shows the picture as it was frozen, and a
// redraw of the icon shows the picture under the block).  False when none
// floats any more.
bool ShowBlockStillFloating();
// The text-block part of it alone: a floating text block is committed where
// it stands; nothing when none floats.
void SettleTextBlock();

// Drops a typed text block that floats over the icon (the icon is redrawn
// without it and the selection cleared); false when none floats.
bool DropTextBlock();
// Drops a pasted block that floats over the icon without landing it: the
// icon is the one-step copy (the icon under the block), its alpha as it
// was, and nothing floats any more; no level is read or written.  False
// when no pasted block floats.
bool DropPastedBlock();

}  // namespace gly
