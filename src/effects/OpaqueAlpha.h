#pragma once
// The alpha of pixels that an effect of the program's own made opaque.
namespace gly {

// For a 32-bit icon: a pixel whose mask was not opaque in the slot's stored
// mask and is opaque (0) in Pic_Mask now, while its alpha in Pic_TempXP is
// fully transparent, gets AlphaDrawColor, as a drawn pixel does; without
// it the pixel shows in the editor but vanishes from the saved icon.
// Every other alpha pixel keeps its value.  Any other depth: nothing.
void GiveAlphaWhereMadeOpaque();

}  // namespace gly
