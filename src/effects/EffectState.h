#pragma once
// The effects dialog's state as the main window meets it.

namespace gly {

// Makes sure the effects dialog exists; nothing else lasts.
void CheckEffectState(bool flag);
// The effects dialog is shown.
bool EffectsDialogVisible();

}  // namespace gly
