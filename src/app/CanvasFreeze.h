#pragma once
// Freezing the canvas behind its cover picture around a message box or a
// modal dialog, so that nothing repaints it meanwhile.
#include <functional>

namespace gly {

// SetPic_EditP(place, freeze): (False, True) freezes the canvas behind the
// cover Pic_EditP showing the last composed canvas; (False, False) releases
// it.  The main window's layout connects the cover with SetPic_EditPHook.
void SetPic_EditP(bool place, bool freeze);
void SetPic_EditPHook(std::function<void(bool place, bool freeze)> hook);
// True between a freeze and its release (for tests and the cover).
bool CanvasFrozen();

}  // namespace gly
