#pragma once
// The favourite-colours strip as the main window's layout meets it.

namespace gly {

// Shows or hides the favourite-colours strip; the layout passes the strip's
// visibility and True after a resize.  The strip comes with the colour
// panel; until then it stays hidden.
void ShowPaletteColors(bool show, bool rebuild);

}  // namespace gly
