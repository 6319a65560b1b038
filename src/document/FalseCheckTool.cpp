/*
 * Unchecks the current tool's item in the Tools menu; when ToolsItemOf gives a negative number
 * there is no item, and nothing changes.
 */
#include "document/FalseCheckTool.h"

#include "document/ToolsMenuState.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"

namespace gly {

void FalseCheckTool() {
  const int item = ToolsItemOf(W().CurrentTool);
  if (item >= 0) Ctl().Item(QStringLiteral("Menu_ToolsSelection"), item).Checked = false;
}

}  // namespace gly
