/*
 * Keeps the one strip state that every StripFlags caller shares.
 */
#include "document/StripState.h"

namespace gly {

StripState& StripFlags() {
  // Built on the first call; later calls return this same object.
  static StripState state;
  return state;
}

}  // namespace gly
