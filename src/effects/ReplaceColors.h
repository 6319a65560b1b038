#pragma once
// Colour replacement: Replace Colors and Exchange Colors of the effects
// dialog, and the repaint of one colour in another that the palette code
// asks for.
#include "platform/Rgb.h"

namespace gly {

// Every opaque pixel (mask not white) of exactly colourA becomes colourB;
// transparent pixels, the mask and the alpha picture are never changed.
//
// With fromPalette (the palette code): the area is the whole icon when
// wholeImage, else the edit rectangle; EffectID becomes 0 (a caller that
// needs it saves it first); the selection outline is drawn again at the
// end.  Otherwise (the effects dialog): the edit rectangle, colourA and
// colourB are taken from entries 0 and 1 of CurrentColors, and while
// EffectID is 4 (Exchange Colors) the pixels of entry 1 become entry 0 in
// the same pass; the outline is left off.
//
// A replacement colour of -1 (the transparent swatch) changes no pixel.
// The scratch pictures take the result and pass it to Pic_Image; the icon is
// redrawn.  No undo level, the slot is not marked changed.  The working and
// scratch pictures must hold the current icon before the call
// (RestoreTempPictures).
void ReplaceColors(bool fromPalette, Rgb colourA, Rgb colourB, bool wholeImage);

}  // namespace gly
