#include "iconfile/ImportFlags.h"

namespace gly {

int16_t& ImportDialogOn() {
  static int16_t on = 0;
  return on;
}

}  // namespace gly
