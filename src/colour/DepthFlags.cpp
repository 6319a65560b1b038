/*
 * Two process-wide flags, each a function-local static returned by reference.
 */
#include "colour/DepthFlags.h"

namespace gly {

bool& DepthChanging() {
  static bool v = false;
  return v;
}
bool& DepthToMonochrome() {
  static bool v = false;
  return v;
}

}  // namespace gly
