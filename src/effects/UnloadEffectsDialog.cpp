/*
 * Forwards the unloading of the effects dialog to Dialog2_Unload, for callers outside the effects
 * area.
 */
#include "effects/UnloadEffectsDialog.h"

#include "effects/EffectsDialog.h"

namespace gly {

void UnloadEffectsDialog() { Dialog2_Unload(); }

}  // namespace gly
