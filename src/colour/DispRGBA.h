#pragma once
// The pixel read-out of the colour group: while the colour picker is the
// tool, the canvas's tooltip (SliderGroup().CanvasToolTip) shows the colour
// values of the pixel under the pointer, "R:r G:g B:b" and for 32-bit icons
// " A:a", a being the alpha picture's grey 255 - alpha.

namespace gly {

// The icon pixel (x, y) under the pointer.
void DispRGBA(int x, int y);

}  // namespace gly
