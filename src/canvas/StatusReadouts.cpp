#include "canvas/StatusReadouts.h"

#include <cstdlib>

#include "document/Workspace.h"
#include "canvas/ToolModel.h"

namespace gly {

namespace {
StatusReadoutState g_state;
std::function<void()> g_hook;

void Changed() {
  if (g_hook) g_hook();
}

QString TwoDigits(int v) { return QString::number(std::abs(v)).rightJustified(2, QLatin1Char('0')); }

bool ShowsDragTexts(int tool) {
  return tool == kToolSelection || (tool >= kToolLine && tool <= kToolFilledEllipse) || tool == kToolGradient;
}
}  // namespace

StatusReadoutState& StatusReadouts() { return g_state; }

void ResetStatusReadouts() { g_state = StatusReadoutState{}; }

void SetStatusReadoutsHook(std::function<void()> hook) { g_hook = std::move(hook); }

void ShowStatusXY(int x, int y) {
  const QString text = TwoDigits(x) + QLatin1Char(' ') + TwoDigits(y);
  if (g_state.LabelXY.Caption == text) return;
  g_state.LabelXY.Caption = text;
  Changed();
}

void dispLabdXY(bool show) {
  if (!show) return;
  const int tool = W().CurrentTool;
  if (!ShowsDragTexts(tool)) return;
  g_state.LabeldXY[0] = {QString(), true};
  const bool size = tool == kToolSelection || tool == kToolRectangle || tool == kToolFilledRectangle;
  g_state.LabeldXY[1] = {QString(), size};
  Changed();
}

void HideDragLabels() {
  g_state.LabeldXY[0].Visible = false;
  g_state.LabeldXY[1].Visible = false;
  Changed();
}

}  // namespace gly
