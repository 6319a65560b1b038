/*
 * Answers the paint bucket's questions about the gradient style, using the shared gradient
 * record's Style.
 */
#include "gradient/BucketGradient.h"

#include "gradient/GradientColor.h"

namespace gly {

bool LinearGradientStyle() { return GradientColor().Style == 21; }

bool GradientStyleDrawn() { return GradientColor().Style >= 21 && GradientColor().Style <= 25; }

}  // namespace gly
