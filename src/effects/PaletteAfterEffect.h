#pragma once
// Bringing the palette of a palette icon in step with its pixels after an
// effect or a resample.
namespace gly {

// Nothing for 24- and 32-bit icons.  Modes 12 (Diffuse), 3 (Replace
// Colors), 4 (Exchange Colors) and 30 (Black and White) bring in the one or
// two colours those effects add; any other mode (the size controls pass 9)
// counts the icon's colours into the palette, handles too many colours and
// lays the colour panel out again.
void UpdatePaletteAfterEffect(int mode);

}  // namespace gly
