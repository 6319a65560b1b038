/*
 * Each flag is a function-local static int16_t, zero until first written, handed out by reference.
 */
#include "canvas/FloatingBlockFlags.h"

namespace gly {

int16_t& PaletteFullPending() {
  static int16_t v = 0;
  return v;
}
int16_t& PasteFollowsPointer() {
  static int16_t v = 0;
  return v;
}

int16_t& ClipPasteOn() {
  static int16_t v = 0;
  return v;
}
int16_t& MoveCarriesAlpha() {
  static int16_t v = 0;
  return v;
}

}  // namespace gly
