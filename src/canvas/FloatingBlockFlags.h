#pragma once
// Floating-block flags that the canvas, the menus and the colour code read
// and write.
#include <cstdint>

namespace gly {

// The text colour did not fit the full palette at mouse-down; the
// too-many-colours handling is still due.
int16_t& PaletteFullPending();
// A pasted block follows the pointer (set when Dialog3 is answered).
int16_t& PasteFollowsPointer();
// The floating block came from the clipboard.
int16_t& ClipPasteOn();
// A block lifted from a 32-bit icon still has to carry its alpha.
int16_t& MoveCarriesAlpha();

}  // namespace gly
