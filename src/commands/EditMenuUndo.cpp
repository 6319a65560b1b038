/*
 * Runs Undo by calling the Edit menu's handler with item 0.
 */
#include "commands/EditMenuUndo.h"

#include "commands/EditMenuCommands.h"

namespace gly {

void MenuEditUndo() { Menu_EditSelection_Click(0); }

}  // namespace gly
