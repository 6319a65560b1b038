#include "effects/BrightnessContrast.h"

namespace gly {

// Not worked yet: the restored pictures stay as they are, and the menu item
// that opens this effect is greyed (commands/NotBuilt.cpp).
void BrightnessContrast(int32_t&, int32_t&) {}

}  // namespace gly
