#include "effects/HammerAt.h"

#include "app/Refresh.h"
#include "app/SharedProcs.h"
#include "app/Workspace.h"

namespace gly {

int16_t& HammerRadius() {
  static int16_t radius = 0;
  return radius;
}

void HammerAt(int32_t, int32_t, int16_t) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  if (w.SelActive) DrawSelectionRect(false);
  SetBusyPointer(false);
  w.EditedSinceUndo[w.CurIndex] = kTrue;
}

}  // namespace gly
