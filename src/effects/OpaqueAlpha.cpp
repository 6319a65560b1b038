/*
 * Compares the slot's stored mask with Pic_Mask over the area all three pictures share and updates
 * Pic_TempXP row by row; for any depth other than 32 bits it returns at once.
 */
#include "effects/OpaqueAlpha.h"

#include <algorithm>
#include <cstdint>

#include "document/Workspace.h"

namespace gly {

void GiveAlphaWhereMadeOpaque() {
  Workspace& w = W();
  if (w.Icon().BitCount != 32) return;
  const Picture& before = w.ImageMaskTemp[w.CurIndex];
  const Picture& after = w.Pic_Mask;
  Picture& alpha = w.Pic_TempXP;
  const int width = std::min({before.Width(), after.Width(), alpha.Width()});
  const int height = std::min({before.Height(), after.Height(), alpha.Height()});
  constexpr uint32_t kColourBits = 0x00FFFFFFu;
  const uint32_t draw = ToQRgb(w.AlphaDrawColor);
  for (int y = 0; y < height; ++y) {
    const uint32_t* was = before.Row(y);
    const uint32_t* now = after.Row(y);
    uint32_t* a = alpha.Row(y);
    // Mask colour bits of 0 mean opaque; an alpha word whose colour bits are all ones means fully
    // transparent.
    for (int x = 0; x < width; ++x)
      if ((now[x] & kColourBits) == 0 && (was[x] & kColourBits) != 0 && (a[x] & kColourBits) == kColourBits)
        a[x] = draw;
  }
}

}  // namespace gly
