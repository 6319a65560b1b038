#include "canvas/OneStepTransforms.h"

namespace gly {

void ShiftIcon(int16_t) {}
void RotateIcon90(int16_t) {}
void FlipIcon(int16_t) {}

}  // namespace gly
