#pragma once
// Freezing the canvas behind its cover picture around a message box or a
// modal dialog, so that nothing repaints it meanwhile.
#include <functional>

namespace gly {

// SetPic_EditP(place, freeze): (False, True) freezes the canvas behind the
// cover Pic_EditP showing the last composed canvas; (False, False) releases
// it.  The hook sees every call (for tests).
void SetPic_EditP(bool place, bool freeze);
void SetPic_EditPHook(std::function<void(bool place, bool freeze)> hook);
// Called by SetPic_EditP: records the state and calls the hook.
void NoteCanvasFreeze(bool place, bool freeze);
// True between a freeze and its release (for tests and the cover).
bool CanvasFrozen();

}  // namespace gly
