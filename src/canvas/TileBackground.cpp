/*
 * Holds the skin tile and covers a target with copies of it, row by row.
 */
#include "canvas/TileBackground.h"

namespace gly {

Picture& Pic_back() {
  static Picture pic;
  return pic;
}

void TileBackground(Picture& target, uint8_t /*divisor*/) {
  const Picture& tile = Pic_back();
  const int tw = tile.Width(), th = tile.Height();
  // With a zero step the loops below would never end.
  if (tw <= 0 || th <= 0) return;
  for (int y = 0; y < target.Height(); y += th)
    for (int x = 0; x < target.Width(); x += tw) BitBlt(target, x, y, tw, th, tile, 0, 0, SRCCOPY);
}

}  // namespace gly
