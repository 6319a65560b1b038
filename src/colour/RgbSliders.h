#pragma once
// The RGBA slider group beside the colour panel, as far as the alpha code
// and the colour reduction use it.  Completed with the slider group.
#include <QString>

#include "document/Checked.h"

namespace gly {

struct RgbSliderGroup {
  // SliderRGB(0..5): red, green, blue, brightness, alpha drawing value,
  // change-all percentage (-100..100).
  Checked<int, 6> SliderRGB{};
  // TextRGB(0..5) (there is no box 3) and the font size of each box.
  Checked<QString, 6> TextRGB{{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                               QStringLiteral("0"), QStringLiteral("0")}};
  Checked<int, 6> TextRGBFontSize{{8, 8, 8, 8, 8, 8}};
  // Sliders 4 and 5, their boxes and the labels LabelRGB(8..10): shown only
  // for 32-bit icons.
  bool AlphaControlsVisible = false;
};

RgbSliderGroup& SliderGroup();

// Shows the current colour (ColorDialogColor) in the group.
void SetSlider();

}  // namespace gly
