#pragma once
// The picture control's filters: each a function on a Format_RGB32 picture
// that keeps its size.  The control (PictureControl) calls them by their
// method numbers; the staging of the effects hands the icon's picture, mask
// and alpha picture through them.
//
// Two families:
// - colour filters work out each pixel from the colours at and around its
//   own place (Invert, the kernels, Posterize, Buttonize ...);
// - movers (reflections, stretches, ripples, shakes, swirl, wind, tiles,
//   fish eye, textured glass) fill each pixel with one whole pixel taken
//   from elsewhere, never a blend, so that a key colour that marks the
//   transparent pixels comes out exactly where it went.
// Samples beyond the picture take the nearest edge pixel (the edge rule of
// every filter below unless its own says otherwise).
#include <QImage>
#include <cstdint>
#include <functional>

#include "platform/Rgb.h"

namespace gly {

// The control's method numbers of its filters.
enum class FilterMethod : int {
  Invert = 8,
  AddNoise = 9,
  AntiAlias = 10,
  Blur = 11,
  ButtonizeEllipse1 = 13,
  ButtonizeEllipse2 = 20,
  ButtonizeEllipse3 = 23,
  ButtonizeSimple = 24,
  ButtonizeSmooth = 26,
  Colorize = 36,
  Emboss2 = 54,
  Emboss3 = 55,
  EnhanceEdge = 56,
  FindEdges = 57,
  FishEye = 58,
  HighPass = 62,
  MaskEllipse = 64,
  Mosaic = 65,
  NeonTrace = 66,
  Posterize = 67,
  ReflectLeftRight = 68,
  ReflectUpDown = 69,
  RippleRandom = 70,
  RippleSine = 71,
  RippleTooth = 72,
  RippleTriangle = 73,
  ShakeLeftRight = 74,
  ShakeUpDown = 75,
  Soften = 77,
  Solarize = 78,
  StretchDownLeft = 80,
  StretchDownRight = 81,
  StretchUpLeft = 82,
  StretchUpRight = 83,
  SwapGreenBlue = 84,
  SwapRedBlue = 85,
  SwapRedGreen = 86,
  Swirl = 87,
  TexturedGlass = 88,
  Tile1 = 89,
  Tile2 = 90,
  TweakGamma = 91,
  Wind = 93,
};

// Every filter method, in number order.
extern const FilterMethod kFilterMethods[43];

// The arguments of one call, positional as the callers pass them: the
// integers first, a single-precision number, a colour, a switch.
struct FilterArgs {
  int32_t i0 = 0, i1 = 0, i2 = 0;
  float f = 0;
  Rgb colour = 0;
  bool flag = false;
};

// A uniform number in [0, 1).  Add Noise, Ripple Random and Textured Glass
// draw from it in a fixed order, so a seeded source repeats their results.
using RandomSource = std::function<double()>;
RandomSource SeededRandom(uint32_t seed);

// Whether the filter fills every pixel with a whole pixel of the picture.
bool IsMover(FilterMethod method);

// Whether the row loops take the processor's wide instructions where it
// has them (the 64-byte table look-ups of AVX-512 VBMI), as they do unless
// turned off: the benchmarks and the tests turn them off to measure and
// check the plain loops.  WideRows() tells whether they are taken now.
void UseWideRows(bool on);
bool WideRows();

// Runs one filter on `image` (Format_RGB32, changed in place).  False, with
// the picture untouched, for an empty picture or an unknown method.
bool RunFilter(QImage& image, FilterMethod method, const FilterArgs& args, const RandomSource& random);

}  // namespace gly
