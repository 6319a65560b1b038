#pragma once
// The one-step commands of the Effects menu and the tool palette: the
// one-pixel shifts, the quarter turns and the flips, each taking its Effects
// menu item number.  A turn or flip works on the selection while one is
// active, else on the whole icon; a shift always moves the whole icon.
#include <cstdint>

#include "platform/Picture.h"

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

// The pixel work of the three commands on one picture.  Regions are in
// pixels, right and bottom exclusive; pixels outside a picture are passed
// over.
// Mirrors the region in place, left-right or top-bottom.
void MirrorRegion(Picture& pic, int x1, int y1, int x2, int y2, bool horizontal);
// Writes into dst the square region of src turned a quarter, right
// (clockwise) or left.
void TurnRegion(const Picture& src, Picture& dst, int x1, int y1, int x2, int y2, bool right);
// dst (w x h) takes src moved by (dx, dy); the vacated edge takes the pixels
// pushed out on the other side (wrap) or `fill` (0xFFRRGGBB).
void ShiftPicture(const Picture& src, Picture& dst, int w, int h, int dx, int dy, bool wrap, uint32_t fill);

}  // namespace gly
