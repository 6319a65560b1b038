#include "effects/ReplaceColors.h"

#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/ShellServices.h"
#include "effects/EditRect.h"

namespace gly {

void ReplaceColors(bool fromPalette, Rgb colourA, Rgb colourB, bool wholeImage) {
  if (!fromPalette) return;  // the other modes belong to the effects dialog
  Workspace& w = W();
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (wholeImage) {
    x2 = static_cast<int16_t>(w.Icon().Width - 1);
    y2 = static_cast<int16_t>(w.Icon().Height - 1);
  } else {
    GetEditRect(x1, y1, x2, y2);
  }
  w.EffectID = 0;
  SetBusyPointer(true);
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const Rgb m = w.Pic_Mask.Point(x, y);
      if (m < 0 || IsWhite(m)) continue;
      if (w.Pic_Image.Point(x, y) == colourA && x < w.Pic_TempImage.Width() && y < w.Pic_TempImage.Height())
        w.Pic_TempImage.Row(y)[x] = ToQRgb(colourB);
    }
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
  if (w.SelActive) DrawSelectionRect(false);
  SetBusyPointer(false);
}

}  // namespace gly
