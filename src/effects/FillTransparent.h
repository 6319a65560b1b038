#pragma once
// Marking the transparent pixels of the current icon with a colour of their
// own, for writers of picture types that know one transparent colour.
#include "platform/Rgb.h"

namespace gly {

// The colour FillTransparentWithUnusedColor chose last.
inline Rgb FillMarkColor = 0;

// Chooses a colour, searching down from white, that neither the current
// slot's palette row nor any opaque pixel of Pic_Image uses, and keeps it in
// FillMarkColor.  With keepImage false it then copies Pic_Image into
// Pic_TempImage and paints every pixel whose Pic_Mask pixel counts as white
// with that colour.
void FillTransparentWithUnusedColor(bool keepImage);

}  // namespace gly
