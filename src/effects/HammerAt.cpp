#include "effects/HammerAt.h"

#include "canvas/Refresh.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"

namespace gly {

int16_t& HammerRadius() {
  static int16_t radius = 0;
  return radius;
}

std::function<void(int32_t, int32_t, int16_t)>& HammerStroke() {
  static std::function<void(int32_t, int32_t, int16_t)> stroke;
  return stroke;
}

void HammerAt(int32_t x, int32_t y, int16_t radius) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  if (radius > 0 && HammerStroke()) {
    HammerStroke()(x, y, radius);
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  }
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  if (w.SelActive) DrawSelectionRect(false);
  SetBusyPointer(false);
  MarkEditedSinceUndo();
}

}  // namespace gly
