#pragma once
// Ending the screen-capture mode of the real-size preview window.
#include <functional>

namespace gly {

// TimerGrasp's enabled state: a screen capture is running.
inline bool TimerGraspEnabled = false;

// active True: the capture timer stops, key preview ends, the preview window's picture and
// the Capture button's picture go back to normal (through the hook that
// the preview window connects).  active False: nothing.
void StopGrasp(bool active);
void SetStopGraspHook(std::function<void()> hook);

}  // namespace gly
