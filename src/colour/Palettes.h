#pragma once
// Default palettes: row 0 of PaletteTable and its copies in the slot rows.

namespace gly {

// Row 0: the sixteen standard colours at entries 2..17, then entries 18..273
// first -1, the standard colours again at 18..33 and the 240 colours of
// "Duzode.tab" (position 3000) at 34..273; then every slot row takes entries
// 2..273 of row 0.
void InitDefaultPalettes();

}  // namespace gly
