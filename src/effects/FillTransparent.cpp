/*
 * Chooses a colour that no pixel of Pic_Image and no palette entry in use carries, and can paint
 * the transparent pixels in it. The colours in use go into a bit set, and FreeColour walks fixed
 * runs of candidates against it. The choice is stored in FillMarkColor before Pic_TempImage is
 * built, so a caller passing chooseOnly still gets the key.
 */
#include "effects/FillTransparent.h"

#include <algorithm>
#include <vector>

#include "colour/ColourValues.h"
#include "document/Workspace.h"

namespace gly {

namespace {

// One bit per 24-bit colour.
class ColourSet {
 public:
  // 2^18 words of 64 bits give 2^24 bits, one per 24-bit colour. Index >> 6 picks the word and the
  // low 6 bits pick the bit; for example, colour 0x000041 is word 1, bit 1.
  ColourSet() : bits_(1u << 18, 0) {}
  void Add(Rgb c) { bits_[Index(c) >> 6] |= uint64_t{1} << (Index(c) & 63); }
  bool Has(Rgb c) const { return bits_[Index(c) >> 6] >> (Index(c) & 63) & 1; }

 private:
  static uint32_t Index(Rgb c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }
  std::vector<uint64_t> bits_;
};

Rgb FreeColour(const ColourSet& used) {
  for (int r = 255; r >= 1; --r)
    if (!used.Has(RGB(r, 255, 255))) return RGB(r, 255, 255);
  for (int g = 255; g >= 1; --g)
    if (!used.Has(RGB(0, g, 255))) return RGB(0, g, 255);
  for (int b = 255; b >= 1; --b)
    if (!used.Has(RGB(0, 0, b))) return RGB(0, 0, b);
  // A picture holds fewer colours than there are, so one is free.
  for (Rgb c = 0xFFFFFF; c >= 0; --c)
    if (!used.Has(c)) return c;
  return 0xFFFFFF;
}

}  // namespace

void FillTransparentWithUnusedColor(bool chooseOnly) {
  Workspace& w = W();
  ColourSet used;
  if (w.Icon().BitCount < 24) {
    const PaletteRow& row = w.Palette();
    // Palette colours start at entry 18. The count is clamped so that 18 + n never passes the
    // row's end, and negative entries are skipped as holding no colour.
    const int n = std::clamp<int>(w.Icon().ColorsUsed, 0, kPaletteEntries - 18);
    for (int k = 0; k < n; ++k)
      if (row[18 + k] >= 0) used.Add(row[18 + k]);
  }
  for (int y = 0; y < w.Pic_Image.Height(); ++y) {
    const uint32_t* img = w.Pic_Image.Row(y);
    for (int x = 0; x < w.Pic_Image.Width(); ++x) used.Add(FromQRgb(img[x]));
  }
  const Rgb mark = FreeColour(used);
  FillMarkColor = mark;
  if (chooseOnly) return;
  w.Pic_TempImage.Assign(w.Pic_Image.Image().copy());
  const int iw = std::min(w.Pic_TempImage.Width(), w.Pic_Mask.Width());
  const int ih = std::min(w.Pic_TempImage.Height(), w.Pic_Mask.Height());
  for (int y = 0; y < ih; ++y) {
    uint32_t* dst = w.Pic_TempImage.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = 0; x < iw; ++x)
      if (IsWhite(FromQRgb(msk[x]))) dst[x] = ToQRgb(mark);
  }
}

}  // namespace gly
