#pragma once
// The colour-depth change of the current icon: monochrome, 16 and 256
// colours, true colour and 32 bits with alpha, chosen in the depth list.
#include <cstdint>

namespace gly {

// The depth list's click: converts the icon from its depth to the one
// selected in ComboColor (Combos().ComboColorIndex).  Nothing while the
// slot's DepthComboLock or IsLoading is set.
void ComboColor_Click();

// The icon in two colours through the Black and White effect (transparent
// pixels kept).
void ConvertToBlackAndWhite();

// Counts the distinct colours of the opaque pixels (black always counted
// first) up to one past the limit of the target depth: limit 16 for 4 bits,
// 256 otherwise.
void TooManyColors(int targetDepth, int16_t& count, int& limit);

}  // namespace gly
