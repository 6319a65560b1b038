#include "animation/AniMenus.h"

#include "document/EditorControls.h"

namespace gly {

void EnableAniMenus() {
  SetToolbarButtonState(5, false);
  SetToolbarButtonState(6, false);
  Ctl().Item(QStringLiteral("Menu_FileSelection"), 2).Enabled = true;
  Hooks().ControlsChanged();
}

}  // namespace gly
