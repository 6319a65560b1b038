#include "effects/EffectState.h"

namespace gly {

void CheckEffectState(bool) {}

}  // namespace gly
