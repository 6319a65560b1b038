/*
 * Clears the Checked flag of Tools menu items 0 through 12.
 */
#include "commands/FalseCheckTool.h"

#include "document/EditorControls.h"

namespace gly {

void FalseCheckTool() {
  for (int i = 0; i <= 12; ++i) Ctl().Item(QStringLiteral("Menu_ToolsSelection"), i).Checked = false;
}

}  // namespace gly
