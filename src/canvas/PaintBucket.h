#pragma once
// The paint bucket as the canvas mouse-up calls it: the connected area of
// one exact colour around the clicked pixel takes the colour of the pressed
// button, the transparent or the inverted colour, or the bucket's gradient.
//
// The area is found with the picture's flood (a map of the reached pixels,
// platform/Picture.h) on the icon's colour image and mask together: it is
// the connected pixels of the clicked pixel's colour and transparency, so
// a closed outline of any colour holds it (transparent pixels hold black
// image data, yet a transparent area ends at an opaque black outline).  It
// is carried into the colour image, the mask and, for a 32-bit icon, the
// alpha picture.
#include <cstdint>

namespace gly {

// Fills the area around the canvas position (x, y) of the mouse-up; x2 and
// y2 receive width - 1 and height - 1 of the icon (the rectangle to
// redraw); paletteCheck is handed to the gradient renderer.  A linear
// gradient over a too narrow area is refused with a message and changes
// nothing.
void PaintBucketFill(double x, double y, int& x2, int& y2, bool& paletteCheck);

// Fills the area of the clicked icon pixel (x, y) with a fixed pair of
// image and mask colours: black (opaque black), else white (opaque white),
// else the stroke's transparent or inverted colour, else opaque black.
void TruInvFill(int x, int y, bool white, bool black);

}  // namespace gly
