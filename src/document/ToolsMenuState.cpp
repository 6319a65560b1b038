#include "document/ToolsMenuState.h"

#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/ToolCodes.h"
#include "document/Workspace.h"

namespace gly {

namespace {

const QString kTools = QStringLiteral("Menu_ToolsSelection");
const QString kEffects = QStringLiteral("Menu_EffectsSelection");
constexpr int kCrossPointer = 2;

MenuItem& EffectsItem(int index) { return Ctl().Item(kEffects, index); }

// The mark of a tool that is no longer current (the tool changed behind
// the menu's back, as the text tool's first click does for a moment) goes:
// only the current tool's item carries one.
void DropStaleMarks() {
  const int current = ToolsItemOf(W().CurrentTool);
  for (int k = 0; k <= 12; ++k)
    if (k != current) Ctl().Item(kTools, k).Checked = false;
}

}  // namespace

void CheckCurrentTool() {
  const int item = ToolsItemOf(W().CurrentTool);
  if (item >= 0) Ctl().Item(kTools, item).Checked = true;
}

int ToolsItemOf(int tool) {
  if (tool >= 0 && tool <= 11) return tool;
  if (tool == kToolSpray) return 12;
  return -1;
}

void Menu_Tools_Click() {
  Workspace& w = W();
  EditorControls& c = Ctl();
  if (!w.SelActive) SelectAllOn = kFalse;
  DropStaleMarks();
  CheckCurrentTool();
  c.CanvasPointer = kCrossPointer;
  EffectsItem(9).Enabled = true;
  EffectsItem(10).Enabled = true;
  // The quarter turns need a square region and no lifted block.
  const IconRecord& ic = w.Icon();
  if (w.SelActive == kFalse) {
    EffectsItem(6).Enabled = ic.Width == ic.Height && w.SelMoving != kTrue;
  } else if (w.SelActive == kTrue) {
    EffectsItem(6).Enabled = w.SelMoving != kTrue && w.SelX2 - w.SelX1 == w.SelY2 - w.SelY1;
  }
  EffectsItem(5).Enabled = EffectsItem(6).Enabled;
  EffectsItem(7).Enabled = true;
  const bool shifts = w.CurrentTool != kToolText;
  if (shifts)
    for (int k = 0; k <= 3; ++k) EffectsItem(k).Enabled = true;
  const bool turns = EffectsItem(6).Enabled;
  Step([turns] { DocCalls().SetRotateToolButton(16, turns); });
  Step([turns] { DocCalls().SetRotateToolButton(17, turns); });
  Step([shifts] { DocCalls().SetToolButtons(EffectsItem(9).Enabled, shifts); });
  c.CanvasPointer = kCrossPointer;
  Hooks().ControlsChanged();
}

}  // namespace gly
