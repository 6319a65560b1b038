#pragma once
// Brightness and Contrast of the effects dialog.
#include <cstdint>

namespace gly {

// Changes brightness and contrast of the edit rectangle by the two levels
// (-100 to 100).  The scratch and working pictures hold the slot's stored
// pictures before the call (RestoreTempPictures).
void BrightnessContrast(int32_t& brightness, int32_t& contrast);

}  // namespace gly
