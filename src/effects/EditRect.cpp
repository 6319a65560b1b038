#include "effects/EditRect.h"

#include "document/Workspace.h"

namespace gly {

void GetEditRect(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  Workspace& w = W();
  if (w.SelActive != kTrue) {
    x1 = 0;
    y1 = 0;
    x2 = static_cast<int16_t>(w.Icon().Width - 1);
    y2 = static_cast<int16_t>(w.Icon().Height - 1);
    return;
  }
  int a = 0, b = 0, c = 0, d = 0;
  SelectionCoords(true, a, b, c, d, true);
  // The outline is drawn inverted: drawing it again takes it off the canvas
  // before the pixels change.
  DrawSelectionRect();
  x1 = static_cast<int16_t>(a);
  y1 = static_cast<int16_t>(b);
  x2 = static_cast<int16_t>(c - 1);
  y2 = static_cast<int16_t>(d - 1);
}

}  // namespace gly
