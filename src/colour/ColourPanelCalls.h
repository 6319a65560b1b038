#pragma once
// Colour-area services that the shell's redraw and undo store call: the
// colour panel's layout, the 32-bit slot's store transfers and the flag of a
// resize in progress.
#include <functional>

namespace gly {

// True while a size change is at work; the undo store takes no level.
inline bool UndoSuspended = false;

// Lays out the colour panel of the main window for the current slot's depth
// and colour table.  The window build connects the panel with
// SetColorPaletteHook; the count of layouts is kept for tests.
void SetColorPalette(bool first, bool second);
void SetColorPaletteHook(std::function<void(bool first, bool second)> hook);
int ColorPaletteLayouts();

// Only for a 32-bit slot: 1 stores Pic_Image, 2 stores Pic_Mask, 3 puts the
// stored colour picture back into Pic_Image, 4 the stored mask into Pic_Mask.
void StoreXpPictures(bool storeImage, bool storeMask, bool restoreImage, bool restoreMask);

}  // namespace gly
