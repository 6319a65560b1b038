#pragma once
// The effect runner: the program's own pixel effect chosen by EffectID runs
// over the edit rectangle of the scratch pictures, which then become the
// working pictures, and the views are redrawn.  The colour effects that the
// effects dialog runs on other roads are declared beside it.
#include "effects/BrightnessContrast.h"
#include "effects/ColorBalance.h"
#include "effects/ReplaceColors.h"

namespace gly {

// Precondition: the working and scratch pictures hold the slot's stored
// pictures and the alpha picture its kept copy (RestoreTempPictures).
//
// A parameter of 0 only puts the stored pictures back.  Otherwise, by
// EffectID: 10 Sharpen, 11 Emboss1, 12 Diffuse (a parameter below 0.5 is
// raised to 0.5, also in the caller's variable), 19 Heat, 114 Wave, 107
// Arbitrary Rotation by the parameter in degrees (always the whole icon,
// and a 32-bit icon's alpha picture with it), any other code of 16 or more
// the family of PixelEffects; a code below 16 runs nothing.  The edit
// rectangle is the selection's or the whole icon.  A 32-bit icon's pixels
// made opaque get AlphaDrawColor as their alpha where it was fully
// transparent; the rotation leaves the alpha it uncovers transparent.
// Under Arbitrary Rotation, also for the parameter 0, the hot spot of the
// stored picture (the dialog's StartHotSpot) is turned with the picture
// into the dialog's PreviewHotSpot; the slot's own stays until OK.  Last,
// the whole icon is redrawn.
void RunEffect(double& effectParam);

}  // namespace gly
