#pragma once
// The gradient tool's drawing as the canvas calls it.  Completed with the
// gradient engine: until then no gradient is rendered, and only what the
// canvas relies on around the drawing is done.
#include <cstdint>

namespace gly {

// Draws the gradient from (x1, y1) to (x2, y2), icon pixels, into the
// working pictures: the selection is dropped, the whole icon redrawn and,
// unless paletteCheck comes back true, the slot marked changed and edited.
// flag1: stop after rendering.
void ApplyGradient(int16_t button, int x1, int y1, int x2, int y2, bool& paletteCheck, bool flag1, bool flag2);

}  // namespace gly
