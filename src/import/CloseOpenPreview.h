#pragma once
// Ending the preview of the program's own Open dialog.
#include <functional>

namespace gly {

// Releases the Open dialog's preview and ends its window if one is open
// (through the hook that the dialog connects); nothing without one.
void CloseOpenPreview();
void SetCloseOpenPreviewHook(std::function<void()> hook);

}  // namespace gly
