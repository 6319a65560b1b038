#pragma once
// The print window FormTemp as the File menu and the dialogs use it.
// Completed with printing; until then it shows nothing.

namespace gly {

// Hides the print window and fits it to the screen.
void FitFormTempToScreen();
// File > Print: the print window, unloaded and shown modal.
void ShowPrintWindow();

}  // namespace gly
