/*
 * Keeps the favourite-colours strip hidden and ignores both arguments.
 */
#include "colour/FavouriteStrip.h"

#include "app/EditorControls.h"

namespace gly {

void ShowPaletteColors(bool, bool) { Ctl().Pic_FavColor.Visible = false; }

}  // namespace gly
