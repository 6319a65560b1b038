#pragma once
// The effects dialog's state as the main window meets it.
#include "effects/EffectsDialogState.h"

namespace gly {

// Makes sure the effects dialog exists; nothing else lasts.
void CheckEffectState(bool flag);

}  // namespace gly
