#include "colour/RgbSliders.h"

namespace gly {

RgbSliderGroup& SliderGroup() {
  static RgbSliderGroup g;
  return g;
}

void SetSlider() {}

}  // namespace gly
