/*
 * Function-local statics give each flag one shared instance, created at first call.
 */
#include "iconfile/ImportFlags.h"

namespace gly {

int16_t& ImportDialogOn() {
  static int16_t on = 0;
  return on;
}

std::array<bool, 10>& ImportDiscardAgreed() {
  static std::array<bool, 10> agreed{};
  return agreed;
}

}  // namespace gly
