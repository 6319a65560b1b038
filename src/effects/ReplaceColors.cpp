/*
 * Replaces colours in one pass over the clamped rectangle. Each non-transparent pixel of Pic_Image
 * is tested, and any change is written to Pic_TempImage. Both scratch pictures are then copied
 * back into Pic_Image and Pic_Mask, and the icon is redrawn.
 */
#include "effects/ReplaceColors.h"

#include <algorithm>

#include "colour/ShellServices.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "effects/EditRect.h"
#include "effects/EffectPixels.h"

namespace gly {

namespace {
constexpr int kExchangeColors = 4;
}

void ReplaceColors(bool fromPalette, Rgb colourA, Rgb colourB, bool wholeImage) {
  Workspace& w = W();
  SetBusyPointer(true);
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (fromPalette) {
    if (wholeImage) {
      x2 = static_cast<int16_t>(w.Icon().Width - 1);
      y2 = static_cast<int16_t>(w.Icon().Height - 1);
    } else {
      GetEditRect(x1, y1, x2, y2);
    }
    // Setting EffectID to 0 here makes the exchange test below false on the palette path.
    w.EffectID = 0;
  } else {
    GetEditRect(x1, y1, x2, y2);
    colourA = w.CurrentColors[0];
    colourB = w.CurrentColors[1];
  }
  // Exchange also turns entry 1 into entry 0; both tests look at the colour
  // the pixel had, so no pixel changes twice.
  const bool exchange = w.EffectID == kExchangeColors;
  const Rgb second = w.CurrentColors[1], first = w.CurrentColors[0];
  // The mask is never changed: the scratch mask is the working mask.
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  // The bounds stay within the smallest of the three pictures the loop reads or writes.
  const int width = std::min({w.Pic_Image.Width(), w.Pic_Mask.Width(), w.Pic_TempImage.Width()});
  const int height = std::min({w.Pic_Image.Height(), w.Pic_Mask.Height(), w.Pic_TempImage.Height()});
  const int left = std::max<int>(x1, 0), top = std::max<int>(y1, 0);
  const int right = std::min<int>(x2, width - 1), bottom = std::min<int>(y2, height - 1);
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* image = w.Pic_Image.Row(y);
    const uint32_t* mask = w.Pic_Mask.Row(y);
    uint32_t* out = w.Pic_TempImage.Row(y);
    for (int x = left; x <= right; ++x) {
      if (MaskWordIsWhite(mask[x])) continue;
      const Rgb c = FromQRgb(image[x]);
      Rgb n = c;
      if (c == colourA && colourB != kNoColour) n = colourB;
      if (exchange && c == second && first != kNoColour) n = first;
      // Unchanged pixels are not written, so they keep whatever Pic_TempImage already held.
      if (n != c) out[x] = ToQRgb(n);
    }
  }
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
  // Only the palette path draws the selection outline again.
  if (fromPalette && w.SelActive == kTrue) DrawSelectionRect();
  SetBusyPointer(false);
}

}  // namespace gly
