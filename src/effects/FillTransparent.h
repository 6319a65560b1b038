#pragma once
// The key colour of the transparent pixels: a colour that no pixel of the
// current icon carries, for the filters that move pixels and for writers of
// picture types that know one transparent colour.
#include "platform/Rgb.h"

namespace gly {

// The colour FillTransparentWithUnusedColor chose last.
inline Rgb FillMarkColor = 0;

// Chooses the key colour and keeps it in FillMarkColor.  In use are the
// colours of every pixel of Pic_Image and, for an icon below 24 bits, the
// slot's palette colours (entries 18 to 17 + ColorsUsed of its row); they
// are kept in a set of their own, one bit per 24-bit colour.  The key is
// the first free one of RGB(r, 255, 255) for r from 255 down to 1, then
// RGB(0, g, 255) for g from 255 down to 1, then RGB(0, 0, b) for b from 255
// down to 1; when all of these are in use, the highest free colour.  Unless
// chooseOnly, Pic_TempImage then takes Pic_Image with every transparent
// pixel of Pic_Mask painted in the key.
void FillTransparentWithUnusedColor(bool chooseOnly);

}  // namespace gly
