/*
 * Computes per-pixel effects in place on the scratch pair. EachPixel clamps the rectangle and
 * builds a Scratch holding row pointers of Pic_TempImage and Pic_TempMask. It then visits each
 * pixel column by column and calls the effect's lambda, which reads samples through Sample or
 * StrictCentre and returns a new colour or nothing. Colours are worked either as packed values or
 * as double-precision parts recombined with ComposeRGB.
 */
#include "effects/PixelEffects.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "colour/DepthFlags.h"
#include "document/Workspace.h"
#include "effects/EffectsState.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// Empty by default; NextRandom falls back to its own engine while it is empty.
std::function<float()>& DiffuseRandom() {
  static std::function<float()> source;
  return source;
}

float NextRandom() {
  if (DiffuseRandom()) return DiffuseRandom()();
  static std::mt19937 engine{std::random_device{}()};
  static std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  float r = uniform(engine);
  // A float draw that comes out as 1.0 is mapped to 0, keeping the result in [0, 1).
  return r < 1.0f ? r : 0.0f;
}

struct Parts {
  double r = 0, g = 0, b = 0;
};

// The low byte is red: 0x0080FF splits into red 255, green 128, blue 0.
Parts Split(Rgb c) {
  // -1 (outside the picture) parts into red -1, green 0, blue 0.
  return Parts{static_cast<double>(c % 256), static_cast<double>((c / 256) % 256),
               static_cast<double>((c / 65536) % 256)};
}

// The scratch pair as the effects read and write it, through row pointers
// taken once (a pixel outside reads as -1).
class Scratch {
 public:
  Scratch() {
    Picture& image = W().Pic_TempImage;
    Picture& mask = W().Pic_TempMask;
    width_ = std::min(image.Width(), mask.Width());
    height_ = std::min(image.Height(), mask.Height());
    for (int y = 0; y < height_; ++y) {
      image_.push_back(image.Row(y));
      mask_.push_back(mask.Row(y));
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t& ImageWord(int x, int y) { return image_[y][x]; }
  uint32_t& MaskWord(int x, int y) { return mask_[y][x]; }
  Rgb Colour(int x, int y) const { return Inside(x, y) ? FromQRgb(image_[y][x]) : kNoColour; }
  Rgb Mask(int x, int y) const { return Inside(x, y) ? FromQRgb(mask_[y][x]) : kNoColour; }
  // A sample: its colour unless its mask is white, else the transparency
  // grey; -1 outside.
  Rgb Sample(int u, int v) const {
    if (!Inside(u, v)) return kNoColour;
    return MaskWordIsWhite(mask_[v][u]) ? kTransparencyGrey : FromQRgb(image_[v][u]);
  }
  // The centre as Emboss1 and Rects read it: its colour only where the mask
  // is exactly 0.
  Rgb StrictCentre(int x, int y) const { return Mask(x, y) == 0 ? Colour(x, y) : kTransparencyGrey; }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int width_ = 0, height_ = 0;
  std::vector<uint32_t*> image_, mask_;
};

// The common frame: for each column x1..x2 and, within it, each row y1..y2,
// a pixel takes part unless its mask is white and `keepTransparent` holds;
// `compute` gives its new colour (nothing: the colour stays), then its mask
// becomes opaque unless `keepTransparent` holds.
template <typename F>
void EachPixel(int x1, int y1, int x2, int y2, bool keepTransparent, F&& compute) {
  Scratch s;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, s.Width() - 1);
  y2 = std::min(y2, s.Height() - 1);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      uint32_t& m = s.MaskWord(x, y);
      if (keepTransparent && MaskWordIsWhite(m)) continue;
      // compute runs while the pixel's mask is still unchanged, so a white-masked pixel still
      // samples as grey 192 for itself; the mask becomes opaque only afterwards.
      const std::optional<Rgb> colour = compute(s, x, y);
      if (!keepTransparent) m = kOpaqueMaskWord;
      // An empty result leaves the colour alone, yet the mask has already been made opaque when
      // keepTransparent is false.
      if (colour) s.ImageWord(x, y) = ToQRgb(*colour);
    }
}

bool TransparentBox() { return Dialog2().Check1; }

// A packed colour value to the picture: below 0 black, above &HFFFFFF white.
Rgb PackedValue(double value) {
  // Clamping before rounding keeps the conversion to long long in range, and NaN becomes 0; 2e7
  // clamps to 16777216 and ends as 0xFFFFFF, and -5 ends as 0.
  const long long v = RoundHalfEven(std::isnan(value) ? 0 : std::clamp(value, -1.0, 16777216.0));
  return static_cast<Rgb>(std::clamp<long long>(v, 0, 0xFFFFFF));
}

// sin(atan(t)), without the two calls.
double SinAtan(double t) { return t / std::sqrt(1 + t * t); }

double Div(double a, double s, double keep) { return s == 0 ? keep : a / s; }

constexpr int kGrayScale = 16, kNight = 20, kIce = 21, kAqua = 22, kStrange = 23, kDarkness = 24, kAfrica = 25,
              kRects = 27, kComic = 28, kCrazyLines = 29, kBlackAndWhite = 30;

}  // namespace

void SetDiffuseRandom(std::function<float()> source) { DiffuseRandom() = std::move(source); }

void SharpenEffect(double s, int x1, int y1, int x2, int y2) {
  EachPixel(x1, y1, x2, y2, TransparentBox(), [s](const Scratch& p, int x, int y) -> std::optional<Rgb> {
    Parts c = Split(p.Sample(x, y));
    const Parts c1 = Split(p.Sample(x - 1, y - 1));
    // Example for s = 0.5: C = 100 and C1 = 60 give 100 + 40 x 0.5 = 120.
    if (s <= 1) {
      c.r = c.r + (c.r - c1.r) * s;
      c.g = c.g + (c.g - c1.g) * s;
      c.b = c.b + (c.b - c1.b) * s;
    } else {
      const Parts c2 = Split(p.Sample(x - 2, y - 2));
      c.r = c.r + (c.r - c1.r) * s + (c.r - c2.r) * s;
      c.g = c.g + (c.g - c1.g) * s + (c.g - c2.g) * s;
      c.b = c.b + (c.b - c1.b) * s + (c.b - c2.b) * s;
    }
    return ComposeRGB(c.r, c.g, c.b);
  });
}

void EmbossEffect(double s, int x1, int y1, int x2, int y2) {
  EachPixel(x1, y1, x2, y2, TransparentBox(), [s](const Scratch& p, int x, int y) -> std::optional<Rgb> {
    Parts c = Split(p.StrictCentre(x, y));
    const Parts c1 = Split(p.Sample(x + 1, y + 1));
    // Example for s = 1: C = C1 = 100 gives |0 + 128| = 128, so a flat area turns mid-grey.
    c.r = std::fabs(c.r - c1.r + 128 * s);
    c.g = std::fabs(c.g - c1.g + 128 * s);
    c.b = std::fabs(c.b - c1.b + 128 * s);
    return ComposeRGB(c.r, c.g, c.b);
  });
}

void DiffuseEffect(double s, int x1, int y1, int x2, int y2) {
  EachPixel(x1, y1, x2, y2, TransparentBox(), [s](const Scratch& p, int x, int y) -> std::optional<Rgb> {
    const float q = 5.0f * NextRandom();
    // Before Int, s q - 2 lies in [-2, 3) for s = 1, so a pixel takes its colour from a few rows
    // above or below.
    const long long d = Int(s * q - 2);
    const Rgb c = p.Sample(x, static_cast<int>(y + d));
    if (c == kNoColour) return std::nullopt;
    return c;
  });
}

void HeatEffect(double s, int x1, int y1, int x2, int y2) {
  // With s = 0 the function returns before visiting any pixel, masks included; after this line s
  // holds 1 / s.
  if (s == 0) return;
  s = 1 / s;
  EachPixel(x1, y1, x2, y2, TransparentBox(), [s](const Scratch& p, int x, int y) -> std::optional<Rgb> {
    Parts c = Split(p.Sample(x, y));
    c.r = std::fabs(128 * c.r * c.r / (c.g + c.b + 10));
    c.b = std::fabs(128 * c.b * c.b / (c.g + c.r + 10));
    c.g = std::fabs(128 * c.g * c.g / (c.r + c.b + 10));
    for (double* v : {&c.r, &c.g, &c.b})
      while (*v > 32767 && std::isfinite(*v)) *v -= 32767;
    c.r *= s;
    c.g *= s;
    c.b *= s;
    return ComposeRGB(c.r, c.g, c.b);
  });
}

void PixelEffects(double s, int x1, int y1, int x2, int y2) {
  const int id = W().EffectID;
  const bool keepTransparent = TransparentBox() || DepthToMonochrome();
  if (id == kIce) s = s + 0.5;
  EachPixel(x1, y1, x2, y2, keepTransparent, [s, id](const Scratch& p, int x, int y) -> std::optional<Rgb> {
    if (id == kRects) {
      const double c = p.StrictCentre(x, y);
      // Rects and Crazy Lines work on packed colour values, not parts, so a neighbour outside the
      // picture adds -1.
      const double sum = static_cast<double>(p.Sample(x + 1, y)) + p.Sample(x - 1, y) + p.Sample(x, y + 1) +
                         p.Sample(x, y - 1);
      // Example for s = 1: a centre of 200 with four neighbours summing to 400 gives 200 - 100 =
      // 100.
      return PackedValue(s * std::fabs(c) - s * std::fabs(sum) / 4);
    }
    if (id == kCrazyLines) {
      double sum = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (dx != 0 || dy != 0) sum += p.Sample(x + dx, y + dy);
      // The mean of the eight packed neighbours, divided by s; s = 0 gives black.
      return PackedValue(s == 0 ? 0 : sum / 8 / s);
    }
    double r, g, b;
    {
      const Parts c = Split(p.Sample(x, y));
      r = c.r, g = c.g, b = c.b;
    }
    switch (id) {
      case kGrayScale: {
        const double a = (r + g + b) / 3;
        r = Div(a, s, r);
        g = r;
        b = r;
        break;
      }
      case kNight:
        r = Div(std::fabs(r * r) / 256, s, r);
        g = Div(std::fabs(g * g) / 256, s, g);
        b = Div(std::fabs(b * b) / 256, s, b);
        break;
      case kIce:
        r = s * std::fabs(1.5 * (r - g - b));
        g = s * std::fabs(1.5 * (g - b - r));
        b = s * std::fabs(1.5 * (b - r - g));
        break;
      case kAqua:
        // Each line reads the parts already replaced by the lines above: g here uses the new r,
        // and b the new r and g.
        r = Div((g - b) * (g - b) / 125, s, r);
        g = Div((r - b) * (r - b) / 125, s, g);
        b = Div((r - g) * (r - g) / 125, s, b);
        break;
      case kStrange:
        // Both g and b become 1 when either is 0, so g / b has a nonzero divisor.
        if (g == 0 || b == 0) {
          g = 1;
          b = 1;
        }
        r = Div(std::fabs(125 * SinAtan(g / b) + 20), s, r);
        g = Div(std::fabs(125 * SinAtan(r / b) + 20), s, g);
        b = Div(std::fabs(125 * SinAtan(r / g) + 20), s, b);
        break;
      case kDarkness:
        r = std::fabs(r - 64 * s);
        g = std::fabs(r - 64 * s);
        b = std::fabs(r - 64 * s);
        break;
      case kAfrica:
        r = s == 0 ? r : std::fabs(g * b / 256 / s);
        g = s == 0 ? g : std::fabs(r * b / 256 / s);
        b = s == 0 ? b : std::fabs(r * g / 256 / s);
        break;
      case kComic:
        r = Div(std::fabs(r * (r + 2 * g - b)) / 256, s, r);
        g = Div(std::fabs(r * (r + 2 * b - g)) / 256, s, g);
        b = Div(std::fabs(g * (r + 2 * b - g)) / 256, s, b);
        ClampRGB(r, g, b);
        r = static_cast<double>(RoundHalfEven(r));
        g = static_cast<double>(RoundHalfEven(g));
        b = static_cast<double>(RoundHalfEven(b));
        r = (r + g + b) / 3;
        g = r;
        b = r;
        break;
      case kBlackAndWhite: {
        // Example for s = 1: (100, 200, 50) turns white because green reaches 150; only when all
        // three parts are below 150 s is the result black.
        const double bound = 150 * s;
        return r < bound && g < bound && b < bound ? RGB(0, 0, 0) : RGB(255, 255, 255);
      }
      default:
        break;
    }
    return ComposeRGB(r, g, b);
  });
}

}  // namespace gly
