/*
 * Stores the current slot file's changed flag as a VbBool.
 */
#include "commands/MenuState.h"

#include "app/Workspace.h"

namespace gly {

void SetIconChanged(bool changed) { W().File().Changed = VbBool(changed); }

}  // namespace gly
