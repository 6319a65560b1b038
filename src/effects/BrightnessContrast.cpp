#include "effects/BrightnessContrast.h"

#include "effects/ComponentEffect.h"

namespace gly {

void BrightnessContrast(int32_t& brightness, int32_t& contrast) {
  const double gain = 1 + contrast / 100.0;
  const double shift = brightness;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool looped = BeginComponentEffect(brightness == 0 && contrast == 0, x1, y1, x2, y2);
  if (looped) ComponentLoop(x1, y1, x2, y2, [&](double c, int) { return c * gain + shift; });
  EndComponentEffect(looped);
}

}  // namespace gly
