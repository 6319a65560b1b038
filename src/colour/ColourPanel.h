#pragma once
// The colour panel below the canvas, as far as the colour reduction and the
// palette files use it.  Completed with the colour panel.
#include <functional>

namespace gly {

// Lays the panel out for the current slot (useDefaults, or a 24- or 32-bit
// slot: the default palette of row 0); black is made the first colour of
// the row shown (SetFirstBlackColor); the mouse colours are redrawn.
// The window build connects the panel with SetColorPaletteHook; the count of
// layouts is kept for tests.
void SetColorPalette(bool showCommon, bool useDefaults);
void SetColorPaletteHook(std::function<void(bool first, bool second)> hook);
int ColorPaletteLayouts();
// Clears the panel picture Pic_ColorPalette.
void ClearColorPalette();

}  // namespace gly
