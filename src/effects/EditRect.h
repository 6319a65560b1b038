#pragma once
// The area that effects and palette remaps work on.
#include <cstdint>

namespace gly {

// The whole icon (0, 0, Width - 1, Height - 1) without an active selection,
// else the selection bounds less one at the right and at the bottom; with a
// selection the call also takes its outline off the canvas (the caller draws
// it again after its redraw).
void GetEditRect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);

}  // namespace gly
