#pragma once
// Whether the real-size preview window Dialog1 is shown, and showing it, as
// the open path asks for it.  The window connects itself through the hooks;
// without a window it counts as hidden and showing it does nothing.
#include <functional>

namespace gly {

bool PreviewWindowShown();
void ShowPreviewWindow();
void SetPreviewWindowHooks(std::function<bool()> shown, std::function<void()> show);

}  // namespace gly
