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
  // The quarter turns need a square region and no block being dragged.
  const Workspace& w = W();
  const bool square = w.SelActive ? w.SelX2 - w.SelX1 == w.SelY2 - w.SelY1 : w.Icon().Width == w.Icon().Height;
  const bool turnable = square && !w.SelMoving;
  for (int i : {5, 6}) c.Item(QStringLiteral("Menu_EffectsSelection"), i).Enabled = turnable;
  SetCanvasPointer(0, 0);
  Hooks().ControlsChanged();
}

}  // namespace gly
