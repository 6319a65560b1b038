/*
 * Turns on the animation slot's Save controls, then announces the changed controls through Hooks.
 */
#include "animation/AniMenus.h"

#include "document/EditorControls.h"
#include "document/FileMenuState.h"

namespace gly {

void EnableAniMenus() {
  SetToolbarButtonState(3, true);
  SetFileItemEnabled(2, true);
  Hooks().ControlsChanged();
}

}  // namespace gly
