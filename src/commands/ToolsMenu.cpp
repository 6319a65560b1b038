#include "commands/ToolsMenu.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"

namespace gly {

void Menu_Tools_Click() {
  EditorControls& c = Ctl();
  const QString tools = QStringLiteral("Menu_ToolsSelection");
  for (int i = 0; i <= 12; ++i) c.Item(tools, i).Checked = false;
  const int t = W().CurrentTool;
  if (t >= 0 && t <= 11) c.Item(tools, t).Checked = true;
  else if (t == 20) c.Item(tools, 12).Checked = true;
  SetCanvasPointer(0, 0);
  Hooks().ControlsChanged();
}

}  // namespace gly
