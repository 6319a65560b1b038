#pragma once
// The alpha channel of 32-bit icons: Pic_TempXP holds it as a grey picture
// (255 - alpha); Imag_XpCopy(1) is its kept copy.

namespace gly {

// 2: keep Pic_TempXP in Imag_XpCopy(1); 1: put the kept copy back.  Only for
// a 32-bit slot.
void SyncXpCopy(int mode);

}  // namespace gly
