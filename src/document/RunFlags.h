#pragma once
// Flags of the program's run that the exit sets and the other areas read.

namespace gly {

// Set when the effects dialog closes, cleared when the mouse moves over the
// main window's panels: a close request is refused meanwhile.
inline bool CloseRefused = false;
// This copy is a second instance: its unload ends it at once.
inline bool QuitNow = false;
// An exit that asks nothing (the start-time measuring switch): slots not
// saved are left, the undo data is kept.
inline bool ExitWithoutQuestions = false;
// True from the start of a real exit; false again when the close is kept.
inline bool Exiting = false;
// Set while the preview window is put back at its home position.
inline bool PreviewPlaceHome = false;

}  // namespace gly
