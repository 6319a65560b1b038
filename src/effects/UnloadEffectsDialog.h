#pragma once
// Unloading the modeless effects dialog Dialog2 from other areas (a tool
// change ends the Hammer pick mode this way).
#include <functional>

namespace gly {

// Unloads the effects dialog when it is open.  The window build connects the
// dialog with the hook; without one the dialog's state is only marked hidden.
void UnloadEffectsDialog();
void SetUnloadEffectsDialogHook(std::function<void()> hook);

}  // namespace gly
