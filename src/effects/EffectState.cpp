#include "effects/EffectState.h"

namespace gly {

void CheckEffectState(bool) {}
bool EffectsDialogVisible() { return false; }

}  // namespace gly
