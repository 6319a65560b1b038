#pragma once
// What the program's own effects share: reading a picture as the effects
// read it (a pixel outside gives -1), the transparency grey, and a colour
// made from components with fractions.
#include <cstdint>

#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

// Where an effect must read a transparent pixel as a colour, it reads this.
constexpr Rgb kTransparencyGrey = RGB(192, 192, 192);
// An opaque mask pixel (black) as a picture word.
constexpr uint32_t kOpaqueMaskWord = 0xFF000000u;

// The colour of (x, y); -1 outside the picture.
inline Rgb PixelAt(const Picture& pic, int x, int y) {
  if (x < 0 || y < 0 || x >= pic.Width() || y >= pic.Height()) return kNoColour;
  return FromQRgb(pic.Row(y)[x]);
}

// A mask value that counts as transparent: red, green and blue above 220
// (so -1, read outside a picture, does not).
inline bool MaskIsWhite(Rgb m) {
  if (m < 0) return false;
  const int r = m & 0xFF, g = (m >> 8) & 0xFF, b = (m >> 16) & 0xFF;
  return r > 220 && g > 220 && b > 220;
}
inline bool MaskWordIsWhite(uint32_t word) { return MaskIsWhite(FromQRgb(word)); }

// A value above 255 becomes 255, one below 0 becomes 0 (a value that is not
// a number becomes 0).
inline void ClampRGB(double& r, double& g, double& b) {
  auto clamp = [](double& v) {
    if (v > 255) v = 255;
    else if (!(v >= 0)) v = 0;  // below 0, or not a number
  };
  clamp(r);
  clamp(g);
  clamp(b);
}

// RoundHalfEven of a clamped component (0 to 255), without the library
// call: adding and taking off 2^52 leaves the whole number that the default
// rounding gives, halves to even.
inline int RoundComponent(double v) {
  constexpr double kShift = 4503599627370496.0;
  return static_cast<int>((v + kShift) - kShift);
}

// The colour of three components: clamped, each to the nearest whole number
// (halves to the even neighbour).
inline Rgb ComposeRGB(double r, double g, double b) {
  ClampRGB(r, g, b);
  return RGB(RoundComponent(r), RoundComponent(g), RoundComponent(b));
}

}  // namespace gly
