#pragma once
// The frame that Color Balance and Brightness / Contrast share: each
// component of each pixel of the edit rectangle is worked out on its own
// from the stored colour, with the "Transparent" box deciding which pixels
// take part.
#include <algorithm>
#include <array>
#include <cstdint>

#include "document/Workspace.h"
#include "effects/EffectPixels.h"
#include "effects/EffectsState.h"

namespace gly {

// The steps before the pixel loop: the busy pointer and the edit rectangle.
// With `levelsZero` the working pictures take the slot's stored pictures
// back and the result is false: no pixel is visited.
bool BeginComponentEffect(bool levelsZero, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2);
// The steps after it: the scratch pictures become the working pictures
// (unless the loop was skipped), a 32-bit icon's pixels made opaque get
// their alpha, the views are redrawn and the selection outline comes back.
void EndComponentEffect(bool looped);

// For each column x1..x2 and, within it, each row y1..y2: a pixel whose mask
// is not 0 is left alone while the "Transparent" box is checked; otherwise
// its base colour (grey 192 under a white mask, else its own colour) gives
// the new components newComponent(c, k) (k 0 red, 1 green, 2 blue), clamped
// to 0..255 and rounded, halves to even.  The pixel's mask becomes opaque
// when the box is unchecked.  The colour is written wherever it differs from
// the pixel's present colour, so a pixel made opaque always shows the
// computed colour, also where it equals the grey it started from.
template <typename F>
void ComponentLoop(int x1, int y1, int x2, int y2, F&& newComponent) {
  Workspace& w = W();
  const bool keepTransparent = Dialog2().Check1;
  const int width = std::min({w.Pic_Image.Width(), w.Pic_Mask.Width(), w.Pic_TempImage.Width(),
                              w.Pic_TempMask.Width()});
  const int height = std::min({w.Pic_Image.Height(), w.Pic_Mask.Height(), w.Pic_TempImage.Height(),
                               w.Pic_TempMask.Height()});
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  for (int y = y1; y <= y2; ++y) {
    const uint32_t* image = w.Pic_Image.Row(y);
    const uint32_t* mask = w.Pic_Mask.Row(y);
    uint32_t* out = w.Pic_TempImage.Row(y);
    uint32_t* outMask = w.Pic_TempMask.Row(y);
    for (int x = x1; x <= x2; ++x) {
      const Rgb m = FromQRgb(mask[x]);
      if (keepTransparent && m != 0) continue;
      const Rgb c = FromQRgb(image[x]);
      const Rgb base = MaskIsWhite(m) ? kTransparencyGrey : c;
      const std::array<int, 3> parts{RedOf(base), GreenOf(base), BlueOf(base)};
      std::array<double, 3> v{};
      for (int k = 0; k < 3; ++k) {
        v[k] = newComponent(static_cast<double>(parts[k]), k);
        if (v[k] > 255) v[k] = 255;
        if (v[k] < 0) v[k] = 0;
      }
      const Rgb now = ComposeRGB(v[0], v[1], v[2]);
      if (!keepTransparent && m != 0) outMask[x] = kOpaqueMaskWord;
      if (now != c) out[x] = ToQRgb(now);
    }
  }
}

}  // namespace gly
