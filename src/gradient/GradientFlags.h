#pragma once
// The gradient switches that the canvas and colour code read.  Completed
// with the gradient settings.
#include <cstdint>

namespace gly {

// The paint bucket fills with a gradient (first field of BucketGradient).
bool& BucketGradientOn();
// The direction of a linear bucket gradient (BucketGradient), 0 to 7: 0
// and 4 horizontal, 1 and 5 vertical, 2 and 6 one diagonal, 3 and 7 the
// other; 4 to 7 the reversed forms.
uint8_t& BucketGradientDirection();
// The text tool draws its text with a gradient (TextGradientOn).
bool& TextGradientOn();

}  // namespace gly
