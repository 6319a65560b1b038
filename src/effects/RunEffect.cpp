#include "effects/RunEffect.h"

#include <algorithm>
#include <cmath>

#include "canvas/Refresh.h"
#include "colour/DepthFlags.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "effects/EditRect.h"
#include "effects/EffectsState.h"

namespace gly {

namespace {

constexpr int kBlackAndWhite = 30;
constexpr uint32_t kWhiteWord = 0xFFFFFFFFu;
constexpr uint32_t kBlackWord = 0xFF000000u;
constexpr int kTransparencyGrey = 192;

bool CountsAsWhite(uint32_t word) {
  return ((word >> 16) & 0xFF) > 220 && ((word >> 8) & 0xFF) > 220 && (word & 0xFF) > 220;
}

}  // namespace

void BlackAndWhiteEffect(double strength, int x1, int y1, int x2, int y2) {
  Workspace& w = W();
  Picture& image = w.Pic_TempImage;
  Picture& mask = w.Pic_TempMask;
  const bool keepTransparent = Dialog2().Check1 || DepthToMonochrome();
  const double bound = 150 * strength;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min({x2, image.Width() - 1, mask.Width() - 1});
  y2 = std::min({y2, image.Height() - 1, mask.Height() - 1});
  for (int y = y1; y <= y2; ++y) {
    uint32_t* img = image.Row(y);
    uint32_t* msk = mask.Row(y);
    for (int x = x1; x <= x2; ++x) {
      const uint32_t m = msk[x];
      const bool transparent = CountsAsWhite(m);
      if (transparent && keepTransparent) continue;
      int r = kTransparencyGrey, g = kTransparencyGrey, b = kTransparencyGrey;
      if (!transparent) {
        r = static_cast<int>((img[x] >> 16) & 0xFF);
        g = static_cast<int>((img[x] >> 8) & 0xFF);
        b = static_cast<int>(img[x] & 0xFF);
      }
      if (!keepTransparent) msk[x] = kBlackWord;
      img[x] = r < bound && g < bound && b < bound ? kBlackWord : kWhiteWord;
    }
  }
}

void RunEffect(double& effectParam) {
  Workspace& w = W();
  SetBusyPointer(true);
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Step([&] { GetEditRect(x1, y1, x2, y2); });
  if (effectParam == 0) {
    w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
    w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  } else {
    if (w.EffectID == kBlackAndWhite) Step([&] { BlackAndWhiteEffect(effectParam, x1, y1, x2, y2); });
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  }
  int rx1 = 0, ry1 = 0, rx2 = w.Icon().Width - 1, ry2 = w.Icon().Height - 1;
  Step([&] { RefreshRegion(rx1, ry1, rx2, ry2); });
  Step([] { DrawSelectionRect(); });
  SetBusyPointer(false);
}

}  // namespace gly
