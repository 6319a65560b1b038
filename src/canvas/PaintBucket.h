#pragma once
// The paint bucket as the canvas mouse-up calls it.  Completed with the
// paint bucket: until then no area is filled.
#include <cstdint>

namespace gly {

// Fills the area around the canvas position (x, y) of the mouse-up; x2 and
// y2 receive width - 1 and height - 1 of the icon (the rectangle to
// redraw); paletteCheck is handed to the gradient renderer.
void PaintBucketFill(double x, double y, int& x2, int& y2, bool& paletteCheck);

}  // namespace gly
