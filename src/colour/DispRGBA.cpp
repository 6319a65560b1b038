#include "colour/DispRGBA.h"

namespace gly {

void DispRGBA(int, int) {}

}  // namespace gly
