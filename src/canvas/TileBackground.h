#pragma once
// The skin tile and the tiling of a background with it.
#include <cstdint>

#include "platform/Picture.h"

namespace gly {

// FormTemp.Pic_back: the background or skin picture last loaded.
Picture& Pic_back();

// Covers the whole target with copies of Pic_back laid from its top-left
// corner (source copy).  The divisor is accepted and not used.  Nothing
// happens while Pic_back is empty.
void TileBackground(Picture& target, uint8_t divisor);

}  // namespace gly
