#pragma once
// Color Balance of the effects dialog.
#include <cstdint>

namespace gly {

// Shifts the colours of the edit rectangle towards red, green and blue by
// the three levels (-100 to 100).  The scratch and working pictures hold the
// slot's stored pictures before the call (RestoreTempPictures).
void ColorBalance(int32_t& cyanRed, int32_t& magentaGreen, int32_t& yellowBlue);

}  // namespace gly
