#pragma once
// What the paint bucket asks of the gradient engine besides the rendering
// itself (BucketGradientFill, ApplyGradient.h).
#include "gradient/ApplyGradient.h"

namespace gly {

// The gradient's style is the linear one (21).
bool LinearGradientStyle();
// The style is one the renderers draw (21 .. 25); another value (only a
// damaged settings file holds one) renders nothing and changes no pixel.
bool GradientStyleDrawn();

}  // namespace gly
