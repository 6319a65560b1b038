#include "gradient/ApplyGradient.h"

#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/MouseColours.h"
#include "commands/MenuState.h"

namespace gly {

void ApplyGradient(int16_t, int, int, int, int, bool& paletteCheck, bool flag1, bool) {
  Workspace& w = W();
  if (flag1) return;
  w.SelActive = kFalse;
  w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  if (!paletteCheck) {
    SetIconChanged(true);
    MarkEditedSinceUndo();
  }
  ShowMouseColors();
}

}  // namespace gly
