#include "commands/ToolPalette.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/ToolModel.h"

namespace gly {

void ImageDrawtool_Click(int16_t tool) {
  Workspace& w = W();
  const bool oneStep = tool >= kToolRotateRight && tool <= kToolFlipVertical;
  if (oneStep && w.CurrentTool >= kToolPaintBucket && w.CurrentTool <= kToolFilledEllipse) ToolClick(w.CurrentTool);
  Hooks().FocusCanvas();
  ToolClick(tool);
  if (oneStep) w.OutlinedTool = w.CurrentTool;
}

void SelectDrawTool(int16_t tool) {
  W().OutlinedTool = tool;
  ImageDrawtool_Click(tool);
}

}  // namespace gly
