#pragma once
// The Hammer effect at one canvas click, as the canvas calls it in Hammer
// pick mode (EffectID 116).  Completed with the effects dialog: until then
// the distortion itself is not worked, and only the steps around it are done.
#include <cstdint>
#include <functional>

namespace gly {

// The effects dialog's parameter slider Slider1(1): the Hammer radius.
int16_t& HammerRadius();

// The distortion of one hammer stroke around (x, y) with a radius above 0,
// worked in the scratch pair Pic_TempImage and Pic_TempMask.  The effects
// dialog connects it; without one no pixel changes.
std::function<void(int32_t x, int32_t y, int16_t radius)>& HammerStroke();

// The Hammer at icon pixel (x, y) with that radius: the scratch pair takes
// the icon, the icon is redrawn with its marquee and the slot is marked
// edited.  A radius of 0 or less changes no pixel.
void HammerAt(int32_t x, int32_t y, int16_t radius);

}  // namespace gly
