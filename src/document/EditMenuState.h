#pragma once
// The Edit menu's states as the main window meets them: Cut, Copy, Delete
// and Paste, which follow the selection and the clipboard (Undo and Redo
// follow the undo store: document/UndoView.h).  The states are kept in the
// window's control model (document/EditorControls.h).
#include "document/UndoView.h"

namespace gly {

// The clipboard held a bitmap at the last check.
extern bool ClipboardHasBitmap;
// Whether the clipboard holds a bitmap now.
bool ClipboardHoldsBitmap();

// Cut, Copy and Delete (items 3, 4, 7, buttons 7, 8, 10) follow SelActive;
// Paste and Paste Opaque (items 5, 6, button 9) follow pasteAllowed or
// ClipboardHasBitmap.  The first argument is not read.
void SetEditMenuState(bool first, bool pasteAllowed);
// Takes ClipboardHasBitmap from the clipboard and sets Paste and its button.
void CheckClipboardPaste();
// The Edit menu opens: its states follow the selection and the clipboard,
// and the Change Icon Size item of the icon's own size is greyed.
void Menu_Edit_Click();

}  // namespace gly
