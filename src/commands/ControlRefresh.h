#pragma once
// Control refreshes of the main window that the shell calls: the size and
// depth lists and the repaint of every control.  The lists' selections are
// kept here; the window build shows them through the hooks.
#include <functional>

namespace gly {

// ComboSize: 16, 32, 40, 48, 64, 72 and 80 square give 0..6, 256 x 256 gives
// 7 ("Vista"), any other size 8 ("Custom...").  ComboColor: 1, 4, 8, 24 and
// 32 bits give 0..4 (-1 for any other value).
struct ComboSelection {
  int size = 1;
  int color = 3;
};
ComboSelection ComboSelectionFor(int width, int height, int bitCount);

// Selects the ComboSize and ComboColor items of the current slot's size and
// depth and shows the alpha controls only for a 32-bit icon (the lists'
// values: document/ComboSizeColor.h).
void SetComboSizeColor();
// Keeps the lists' selection and shows it through the hook.
void NotifyComboSelection(const ComboSelection& selection);
const ComboSelection& CurrentComboSelection();
void SetComboSizeColorHook(std::function<void(const ComboSelection&)> hook);

// After a long operation (force: after the alpha of every pixel changed):
// nothing while the effects dialog shows, nor, unless forced, while no
// dialog, long operation or import is in progress.  Otherwise a 32-bit icon
// shown in its alpha or composite view is redrawn, the window's controls
// are repainted, and ModalFormOpen ends unless a dialog is still open.
void RefreshAllControls(bool force);
void SetRefreshAllControlsHook(std::function<void(bool force)> hook);
// Whether one of the main window's modal dialogs is open.
void SetDialogOpenQuery(std::function<bool()> query);

}  // namespace gly
