#pragma once
// Screen capture as the main window meets it: whether capture mode runs, the
// capture key and the end of capture mode.  Capture mode itself comes with
// the capture tool; until then it never runs.

namespace gly {

// Capture mode is on (the capture timer runs).
bool TimerGraspEnabled();
// The capture key (Ctrl): takes the capture while capture mode runs.
void Grasp();
// Ends capture mode when active is true.
void StopGrasp(bool active);

}  // namespace gly
