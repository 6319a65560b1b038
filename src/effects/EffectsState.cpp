#include "effects/EffectsState.h"

namespace gly {

EffectsDialogState& Dialog2() {
  static EffectsDialogState s;
  return s;
}

}  // namespace gly
