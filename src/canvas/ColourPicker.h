#pragma once
// The Colour Picker on the canvas: a mouse-button colour taken from a pixel
// of the icon.
#include <cstdint>

namespace gly {

// The pick at the canvas position (x, y) with mouse button `button`: an
// opaque pixel's colour becomes the button's colour (the left button's also
// the current colour; on a 32-bit icon its alpha grey becomes
// AlphaDrawColor); a transparent or inverted pixel gives nothing.  Either
// way the click counts as a pick (ColorPicked) and the tool in use before
// the picker comes back.
void PickCanvasColor(int16_t button, double x, double y);

}  // namespace gly
