#pragma once
// The colour ramp every gradient is drawn from: one colour per pixel step,
// running through the used colour slots of GradientColor with straight-line
// RGB interpolation between neighbouring slots.
#include <vector>

#include "platform/Rgb.h"

namespace gly {

// The ramp for `length` (>= 0): entries 0 .. floor(length + 1).  Forward
// false runs from the last used colour to the first.  Transpose reads the
// slots 7 .. 0.  Entries no segment reaches stay black.
std::vector<Rgb> BuildGradientRamp(double length, bool forward);

// Fills segment j (of count - 1, the last being `last`) of a ramp of top
// index n, from colour a at `start` to colour b, step length s.
void GradientRampStep(long long n, long long s, Rgb a, Rgb b, long long start, std::vector<Rgb>& ramp, int count,
                      int j, int last);

}  // namespace gly
