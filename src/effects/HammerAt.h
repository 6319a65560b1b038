#pragma once
// The Hammer (EffectID 116): while the effects dialog is open for it, every
// click and drag on the canvas strikes the icon at the pointer.  A strike
// smears the colours around its centre: 361 short strokes run outwards, each
// in the colour found just beyond its tip.
#include <cstdint>
#include <functional>

namespace gly {

// The effects dialog's parameter slider Slider1(1): the Hammer radius.
int16_t& HammerRadius();

// A stand-in for the distortion of one strike that a test may set to watch
// where the canvas strikes; without one HammerDistort does the work.
std::function<void(int32_t x, int32_t y, int16_t radius)>& HammerStroke();

// The Hammer at icon pixel (x, y) with that radius: the scratch pair takes
// the icon; a radius above 0 strikes and the icon takes the result; the
// icon is redrawn with its marquee and the slot is marked edited.
void HammerAt(int32_t x, int32_t y, int16_t radius);

// One strike, worked in the scratch pair Pic_TempImage and Pic_TempMask
// (which hold the icon): for k = 0 to 360 (radians), a one-pixel stroke
// from the centre out to 4/9 of r in direction k and back, in the colour of
// the pixel at r / 2.23 in that direction (RGB(192, 192, 192) where that
// pixel is transparent, RGB(1, 0, 0) beyond the icon).  A pixel whose colour
// changed becomes opaque; on a 32-bit icon one that was fully transparent
// takes the drawing alpha.  A palette icon takes up the grey when a stroke
// used it.
void HammerDistort(int32_t x, int32_t y, int16_t radius);

}  // namespace gly
