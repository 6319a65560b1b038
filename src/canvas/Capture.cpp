#include "canvas/Capture.h"

namespace gly {

void Grasp() {}

}  // namespace gly
