#pragma once
// The one-step commands of the Effects menu and the tool palette: the
// one-pixel shifts, the quarter turns and the flips, each taking its Effects
// menu item number.  A turn or flip works on the selection while one is
// active, else on the whole icon; a shift always moves the whole icon.
#include <cstdint>

namespace gly {

// The Ctrl key's state taken for a shift command: -32767 (held) makes the
// shift wrap around; any other value leaves the vacated edge transparent.
// The Effects menu sets it when it opens or its shortcut fires, a shift
// button when it is clicked; every shift sets it back to 0.
inline int32_t CtrlKeyState = 0;
constexpr int32_t kKeyHeld = -32767;

// 0 left, 1 right, 2 up, 3 down.
void ShiftIcon(int16_t index);
// 5 right (clockwise), 6 left.  The region must be square; a non-square one
// is left as it is.
void RotateIcon90(int16_t index);
// 9 horizontal, 10 (and any other value) vertical.
void FlipIcon(int16_t index);

}  // namespace gly
