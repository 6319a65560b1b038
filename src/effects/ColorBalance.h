#pragma once
// Color Balance of the effects dialog.
#include <cstdint>

namespace gly {

// Shifts the colours of the edit rectangle towards red, green and blue by
// the three levels (-100 to 100).  The scratch and working pictures hold the
// slot's stored pictures before the call (RestoreTempPictures).
//
// With the dialog's "For All Colors" box checked a component moves by
// level x 255 \ 100, black included; unchecked it is multiplied by
// 1 + level / 100, so black stays black.  With its "Transparent" box checked
// only pixels whose mask is exactly 0 change; unchecked, every pixel of the
// rectangle changes, a transparent one starting from grey 192, and all
// become opaque (a 32-bit icon's fully transparent alpha among them takes
// AlphaDrawColor).  All three levels 0 put the stored pictures back.
void ColorBalance(int32_t& cyanRed, int32_t& magentaGreen, int32_t& yellowBlue);

}  // namespace gly
