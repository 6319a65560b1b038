#pragma once
// The main window's controls at start-up.
#include <functional>

namespace gly {

// Gives the main window's controls and a few shared values their starting
// values, once, while IsLoading is set: no effect, the grid colours and the
// default work-area colour, every slot "Untitled" at 32 x 32 pixels and 24
// bits, the size list on "32x32" and the depth list on "256 Colors".  The
// window's part (pointers of the clickable pictures) runs through `window`.
void InitEditorControls(const std::function<void()>& window = nullptr);

}  // namespace gly
