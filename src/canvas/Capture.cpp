#include "canvas/Capture.h"

namespace gly {

bool TimerGraspEnabled() { return false; }
void Grasp() {}
void StopGrasp(bool) {}

}  // namespace gly
