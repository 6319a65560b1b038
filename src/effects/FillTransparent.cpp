#include "effects/FillTransparent.h"

#include <unordered_set>

#include "document/Workspace.h"
#include "colour/ColourValues.h"

namespace gly {

void FillTransparentWithUnusedColor(bool keepImage) {
  Workspace& w = W();
  const int iw = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width());
  const int ih = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height());
  std::unordered_set<Rgb> used;
  const PaletteRow& row = w.Palette();
  for (int k = 0; k < kPaletteEntries; ++k)
    if (row[k] >= 0) used.insert(row[k]);
  // An opaque pixel of that colour would turn transparent in the written
  // picture, so the image's own colours are taken out as well.
  for (int y = 0; y < ih; ++y) {
    const uint32_t* img = w.Pic_Image.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = 0; x < iw; ++x)
      if (!IsWhite(FromQRgb(msk[x]))) used.insert(FromQRgb(img[x]));
  }
  Rgb mark = 0xFFFFFF;
  while (mark > 0 && used.count(mark)) --mark;
  FillMarkColor = mark;
  if (keepImage) return;
  w.Pic_TempImage.Assign(w.Pic_Image.Image().copy());
  for (int y = 0; y < ih; ++y) {
    uint32_t* dst = w.Pic_TempImage.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = 0; x < iw; ++x)
      if (IsWhite(FromQRgb(msk[x]))) dst[x] = ToQRgb(mark);
  }
}

}  // namespace gly
