#include "commands/ToolPalette.h"

#include "app/Workspace.h"

namespace gly {

void ImageDrawtool_Click(int16_t tool) {
  Workspace& w = W();
  if ((tool >= 0 && tool <= 11) || tool == 20 || tool == 21) {
    w.CurrentTool = tool;
    w.LastDrawTool = tool;
  }
}

}  // namespace gly
