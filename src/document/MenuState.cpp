/*
 * Stores the current slot's changed flag and brings the Save toolbar button and File items 2 to 5
 * into line with it.
 */
#include "document/MenuState.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "document/FileMenuState.h"
#include "document/ShownSlots.h"

namespace gly {

void SetIconChanged(bool changed) {
  Workspace& w = W();
  w.File().Changed = VbBool(changed);
  NoteSlotsShown();
  // The Save button and File item 2 (Save) follow the flag.
  SetToolbarButtonState(3, changed);
  SetFileItemEnabled(2, changed);
  SetFileItemEnabled(3, true);
  if (!changed) {
    // An unchanged current slot leaves Save all enabled while any other slot still holds changes.
    for (int s = 0; s < kSlots; ++s)
      if (w.OpenFiles[s].Changed) return;
    SetFileItemEnabled(4, false);
  } else {
    SetFileItemEnabled(4, true);
  }
  SetFileItemEnabled(5, true);
}

}  // namespace gly
