#pragma once
// The alpha channel of 32-bit icons: Pic_TempXP holds it as a grey picture
// (255 - alpha); Imag_XpCopy(1) is its kept copy.

namespace gly {

// 2: keep Pic_TempXP in Imag_XpCopy(1); 1: put the kept copy back.  Only for
// a 32-bit slot.
void SyncXpCopy(int mode);

}  // namespace gly

#include <QString>
#include <cstdint>

namespace gly {

// Keeps the alpha picture of a 32-bit slot in "Alpha-<slot>.bmp" (any mode
// but "GET") or loads it back ("GET"; noView: do not rebuild the view).
void SaveGetAlphaFile(const QString& mode, bool noView);
// Puts the view of a channel (0 colour, 1 alpha, 2 composite) into Pic_Image.
void ShowChannel(uint8_t channel, bool flag);

}  // namespace gly
