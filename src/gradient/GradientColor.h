#pragma once
// The gradient settings record (GradientColor) as the canvas meets it: the
// two gradient colours, the colour group, the style and the Transpose flag.
// Completed with the gradient settings.
#include <cstdint>

#include "document/Checked.h"
#include "platform/Rgb.h"

namespace gly {

struct GradientColorRecord {
  Checked<Rgb, 2> Colour{{0, 0xFFFFFF}};
  uint8_t Group = 0;       // 0: the mouse-button colours
  uint8_t Style = 0;       // 21 linear, 22 to 25 shaped; below 21: unset
  int16_t Transpose = 0;   // the two colours exchanged
};

GradientColorRecord& GradientColor();

}  // namespace gly
