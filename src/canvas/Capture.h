#pragma once
// Screen capture as the main window meets it: whether capture mode runs, the
// capture key and the end of capture mode.  Capture mode itself comes with
// the capture tool; until then it never runs.
#include "canvas/StopGrasp.h"

namespace gly {

// The capture key (Ctrl): takes the capture while capture mode runs.
void Grasp();

}  // namespace gly
