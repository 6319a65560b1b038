#pragma once
// The pixel read-out of the colour group: while the colour picker is the
// tool, the canvas's tooltip shows the colour values of the pixel under the
// pointer.  Completed with the RGBA sliders: until then it shows nothing.

namespace gly {

// The icon pixel (x, y) under the pointer.
void DispRGBA(int x, int y);

}  // namespace gly
