/*
 * Reloads the dialog's designed form when it is unloaded; while exiting, CloseRefused keeps its
 * value.
 */
#include "effects/EffectState.h"

#include "effects/EffectsDialog.h"

namespace gly {

void CheckEffectState(bool) {
  if (!Dialog2Loaded()) Dialog2_Load();
}

}  // namespace gly
