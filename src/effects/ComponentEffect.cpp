/*
 * Provides the steps around the pixel loop of Color Balance and Brightness / Contrast. Each Begin
 * call must be paired with End, which turns off the busy pointer that Begin set.
 */
#include "effects/ComponentEffect.h"

#include "canvas/Refresh.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "effects/EditRect.h"
#include "effects/OpaqueAlpha.h"

namespace gly {

bool BeginComponentEffect(bool levelsZero, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  Workspace& w = W();
  SetBusyPointer(true);
  GetEditRect(x1, y1, x2, y2);
  if (!levelsZero) return true;
  // All-zero levels change nothing, so the working pictures simply take the stored pictures and
  // End skips the scratch copy.
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  return false;
}

void EndComponentEffect(bool looped) {
  Workspace& w = W();
  if (looped) {
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
    GiveAlphaWhereMadeOpaque();
  }
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  Step([&] { RefreshRegion(x1, y1, x2, y2); });
  if (w.SelActive == kTrue) DrawSelectionRect();
  SetBusyPointer(false);
}

}  // namespace gly
