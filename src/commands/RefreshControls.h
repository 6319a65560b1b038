#pragma once
// Repainting the main window's controls.
namespace gly {

// Repaints the controls and the loaded dialogs; at its end clears
// ModalFormOpen.  Completed with the main window.
void RefreshAllControls(bool force);

}  // namespace gly
