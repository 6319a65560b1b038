#pragma once
// Brightness and Contrast of the effects dialog.
#include <cstdint>

namespace gly {

// Changes brightness and contrast of the edit rectangle by the two levels
// (-100 to 100).  The scratch and working pictures hold the slot's stored
// pictures before the call (RestoreTempPictures).
//
// Each component becomes c x (1 + contrast / 100) + brightness, clamped to
// 0..255 and rounded, halves to even.  The "Transparent" box decides as for
// Color Balance.  Both levels 0 put the stored pictures back.
void BrightnessContrast(int32_t& brightness, int32_t& contrast);

}  // namespace gly
