#pragma once
// The effects dialog's state as the main window meets it.
#include "effects/EffectsDialogState.h"

namespace gly {

// Loads the effects dialog, hidden, when it is not loaded (its load step
// clears CloseRefused); nothing when it is.  The main window's mouse moves
// call it, so that after the dialog closed the window may be closed again.
void CheckEffectState(bool flag);

}  // namespace gly
