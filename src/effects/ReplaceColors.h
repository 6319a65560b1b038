#pragma once
// Colour replacement of the effects, in the palette mode the colour code uses.
#include "platform/Rgb.h"

namespace gly {

// With fromPalette: every opaque pixel of colourA in the area (the whole icon
// when wholeImage, else the edit rectangle) becomes colourB; the scratch
// pictures take the result and pass it to Pic_Image and Pic_Mask; the icon is
// redrawn.  No undo level, the slot is not marked changed.  The scratch
// pictures must hold the current icon before the call (RestoreTempPictures).
void ReplaceColors(bool fromPalette, Rgb colourA, Rgb colourB, bool wholeImage);

}  // namespace gly
