/*
 * Shifts each colour component of the edit rectangle by its own level, using the shared
 * component-effect frame. All-zero levels skip the loop and bring back the stored pictures.
 */
#include "effects/ColorBalance.h"

#include <array>

#include "effects/ComponentEffect.h"
#include "platform/Numbers.h"

namespace gly {

void ColorBalance(int32_t& cyanRed, int32_t& magentaGreen, int32_t& yellowBlue) {
  const std::array<int32_t, 3> level{cyanRed, magentaGreen, yellowBlue};
  std::array<long long, 3> shift{};
  for (int k = 0; k < 3; ++k) shift[k] = IntDiv(static_cast<long long>(level[k]) * 255, 100);
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool looped = BeginComponentEffect(level == std::array<int32_t, 3>{0, 0, 0}, x1, y1, x2, y2);
  if (looped) {
    const bool forAllColours = Dialog2().Check2;
    ComponentLoop(x1, y1, x2, y2, [&](double c, int k) {
      // Checked, level 20 adds 20*255/100 = 51. Unchecked, it scales, so 200 becomes 240.
      return forAllColours ? c + static_cast<double>(shift[k]) : c * (1 + level[k] / 100.0);
    });
  }
  EndComponentEffect(looped);
}

}  // namespace gly
