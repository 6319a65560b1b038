#pragma once
// The colours of the two mouse buttons: the indicator and the snap of a
// button colour to the palette.
#include <cstdint>

#include "platform/Rgb.h"

namespace gly {

// Redraws the mouse-button colour indicator.  Completed with the indicator.
void ShowMouseColors();

// Snaps colour to its nearest colour n of the slot palette: the opaque pixels
// of colour become n (the whole icon when wholeImage, else the edit
// rectangle), the current colour becomes n and, for button 1 to 4, so does
// CurrentColors(button - 1).
void SetMouseButtonColor(int16_t button, Rgb colour, bool wholeImage);

}  // namespace gly
