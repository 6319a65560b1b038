/*
 * Clears the workspace's modal-form flag; the argument is ignored.
 */
#include "commands/RefreshControls.h"

#include "app/Workspace.h"

namespace gly {

void RefreshAllControls(bool) { W().ModalFormOpen = false; }

}  // namespace gly
