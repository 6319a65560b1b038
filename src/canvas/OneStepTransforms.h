#pragma once
// The one-step commands of the Effects menu and the tool palette: the
// one-pixel shifts, the quarter turns and the flips, each taking its Effects
// menu item number.  Completed with the one-step transforms: until then they
// change nothing.
#include <cstdint>

namespace gly {

// 0 left, 1 right, 2 up, 3 down.
void ShiftIcon(int16_t index);
// 5 right (clockwise), 6 left.
void RotateIcon90(int16_t index);
// 9 horizontal, 10 (and any other value) vertical.
void FlipIcon(int16_t index);

}  // namespace gly
