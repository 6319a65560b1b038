#pragma once
// Whether the real-size preview window Dialog1 is shown, and showing it, as
// the canvas asks at the end of a stroke.  The window build connects the
// window; without one a flag stands for it.
#include <functional>

namespace gly {

bool PreviewWindowVisible();
void ShowPreviewWindow();
// Back to a hidden window (a new run, and tests).
void ResetPreviewWindowState();
void SetPreviewWindowHooks(std::function<bool()> visible, std::function<void()> show);

}  // namespace gly
