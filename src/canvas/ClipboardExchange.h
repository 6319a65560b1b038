#pragma once
// The selected block between the icon and the system clipboard: Cut, Copy
// and Delete of the selection, and a clipboard picture composed into a
// floating pasted block.
//
// The clipboard carries an ordinary opaque picture.  The program keeps the
// picture it put there, the block's mask (Pic_WorkMask) and, for a block of
// a 32-bit icon, its alpha, so that a paste of the very same picture gets
// its transparency and alpha back; any other picture is foreign and pasted
// opaque.  The alpha is also written as TempCopyAlpha.bmp in the program
// folder; the paste takes the one held here, so a folder that could not
// take the file (said as any working file) changes nothing of the paste.
#include <QImage>
#include <QString>
#include <cstdint>

#include "platform/Picture.h"

namespace gly {

struct ClipboardCopyState {
  // The picture the last Cut or Copy put on the clipboard.
  QImage Put;
  // That block had no transparent pixel (it pastes opaque).
  bool Opaque = false;
  // The slot of the last Cut or Copy.
  uint8_t CopySlot = 0;
  // That block's alpha (grey 255 - alpha, the block's size); empty when it
  // came from an icon without alpha or a foreign paste has been met since.
  Picture Alpha;
};
ClipboardCopyState& ClipCopy();

// What a paste decided about the picture in Pic_Work before it was fitted
// to the icon: the fitting changes the picture, so the own-copy test runs
// on the picture as it came (see FitPastedImage).
struct PasteDecision {
  bool Made = false;
  bool Opaque = false;   // the block gets an all-black mask
  bool Foreign = true;   // not the program's own copy
  Picture Alpha;         // the own copy's alpha (fitted with it); empty: none
};
PasteDecision& PendingPasteDecision();

// Back to the start of a run.
void ResetClipboardExchange();

// The path of TempCopyAlpha.bmp in the program folder.
QString TempCopyAlphaPath();

// Puts the selected block (clamped to the icon) on the clipboard: opaque
// pixels in their colours, every other pixel white; PasteOpaque becomes
// whether the block has no transparent pixel.  The out-parameters receive
// the clamped rectangle in icon pixels (corner 2 exclusive).  A rectangle
// without width or height puts nothing.
void Copy_Selection_To_ClipBoard(int& x1, int& y1, int& x2, int& y2);
// Edit > Cut (3), Copy (4) and Delete (7) on the active selection.
void CutCopySelection(int16_t index);
// Whether the picture in Pic_Work is the program's own last copy: runs when
// force or PasteOpaque is false; a foreign picture sets opaque and foreign
// and drops the copy's alpha (TempCopyAlpha.bmp with it), the own copy
// sets opaque from the copy.
void CheckoutPaste(bool& opaque, bool& foreign, bool force);
// The own-copy test and the alpha of the picture now in Pic_Work, as the
// paste composes it.
PasteDecision DecidePaste();
// Turns the picture in Pic_Work into a floating pasted block at the icon's
// top-left corner.
void PasteEndCompose(bool arg);

}  // namespace gly
