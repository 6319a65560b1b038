#pragma once
// What other areas read of the effects dialog (Dialog2): whether its window is
// shown and whether it is re-running its preview.
#include <functional>

namespace gly {

// True while a slider change of the effects dialog re-runs its preview; the
// redraw skips its canvas work meanwhile.
inline bool EffectPreviewBusy = false;

// Whether the effects dialog's window is shown at this moment.
bool EffectsDialogVisible();
// The window build connects the dialog here (nullptr: the dialog is not
// loaded, so it is not shown).
void SetEffectsDialogVisibleQuery(std::function<bool()> query);

}  // namespace gly
