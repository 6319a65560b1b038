#pragma once
// The common steps of commands as the main window meets them.

namespace gly {

// Finishes a floating pasted, moved or typed block before another command;
// nothing while none floats.
void CopyPasteMoveEnd1(bool force);
// Shows the canvas popup menu at the pointer (commands/PopupMenu.h).
void ShowPopupMenu();
// Hides the toolbar's tooltip balloon and hover outlines.
void MouseoffToolbar();

}  // namespace gly
