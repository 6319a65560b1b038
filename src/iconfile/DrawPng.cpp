/*
 * Reads a PNG stream from a file (from offset 22 for a one-image icon, from 0 for a .png), decodes
 * it with PNG::LoadPNGData and paints it pixel by pixel into a Picture. PngPixelSource wraps the
 * decoded palette, pixel and alpha arrays and answers one pixel's colour and alpha. Both painters
 * check it with Complete() before walking the rows. The icon painter blends each pixel over the
 * background with BlendChannel, and the mask painter writes white for fully transparent pixels and
 * black for the rest.
 */
#include "iconfile/DrawPng.h"

#include <QFile>
#include <algorithm>

#include "colour/ColourValues.h"
#include "iconfile/Png.h"
#include "platform/Numbers.h"
#include "platform/PictureLimits.h"

namespace gly {

namespace {

// The pixel (x, y) of a decoded image: its colour and its alpha.
struct PngPixelSource {
  const ByteArray& palette;
  const ByteArray& pixels;
  const ByteArray& alpha;
  int64_t trnsLength;
  int32_t colorType;
  int64_t width;
  int64_t height;

  // RGB and RGBA keep three colour bytes a pixel, with alpha in its own array; grey, grey-alpha
  // and palette images keep one.
  int BytesPerPixel() const { return (colorType == kPngRGB || colorType == kPngRGBA) ? 3 : 1; }
  // Rejects an empty size, an unknown colour type and arrays shorter than width*height pixels, so
  // Get never indexes past pixels, nor past alpha for the two types that carry it; a 4x2 RGB image
  // needs at least 24 pixel bytes.
  bool Complete() const {
    if (width < 1 || height < 1) return false;
    switch (colorType) {
      case kPngGray:
      case kPngRGB:
      case kPngPalette:
      case kPngGrayAlpha:
      case kPngRGBA:
        break;
      default:
        return false;
    }
    const int64_t n = width * height;
    if (static_cast<int64_t>(pixels.size()) / BytesPerPixel() < n) return false;
    if ((colorType == kPngGrayAlpha || colorType == kPngRGBA) && static_cast<int64_t>(alpha.size()) < n)
      return false;
    return true;
  }
  // Colour and alpha; `blended` tells whether the alpha applies at all.
  void Get(int64_t x, int64_t y, int& r, int& g, int& b, int& a, bool& blended) const {
    const int64_t i = y * width + x;
    a = 255;
    blended = false;
    switch (colorType) {
      case kPngGray:
      case kPngRGB:
        if (colorType == kPngGray) {
          r = g = b = pixels[i];
        } else {
          r = pixels[3 * i];
          g = pixels[3 * i + 1];
          b = pixels[3 * i + 2];
        }
        // A colour key makes the pixels that match it transparent.
        if (static_cast<int64_t>(alpha.size()) >= width * height) {
          a = alpha[i];
          blended = true;
        }
        break;
      case kPngPalette: {
        const int64_t k = pixels[i];
        // Index k needs palette bytes 3k to 3k+2, so with a 16-entry palette (48 bytes) index 16
        // falls through to black.
        if (3 * k + 2 < static_cast<int64_t>(palette.size())) {
          r = palette[3 * k];
          g = palette[3 * k + 1];
          b = palette[3 * k + 2];
        } else {
          r = g = b = 0;  // an index outside the palette
        }
        // A palette index takes alpha only when it lies below both the tRNS length and the alpha
        // array's size; otherwise it stays opaque with blended false.
        if (k < std::min<int64_t>(trnsLength, static_cast<int64_t>(alpha.size()))) {
          a = alpha[k];
          blended = true;
        }
        break;
      }
      case kPngGrayAlpha:
        r = g = b = pixels[i];
        a = alpha[i];
        blended = true;
        break;
      default:  // kPngRGBA
        r = pixels[3 * i];
        g = pixels[3 * i + 1];
        b = pixels[3 * i + 2];
        a = alpha[i];
        blended = true;
        break;
    }
  }
};

inline void SetPixel(Picture& dc, int64_t x, int64_t y, Rgb colour) {
  // The painters count x and y up from 0, so only the right and bottom edges need clipping here.
  if (x < dc.Width() && y < dc.Height()) dc.Row(static_cast<int>(y))[x] = ToQRgb(colour);
}

bool ReadFileFrom(const QString& path, qint64 offset, ByteArray& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // A file shorter than the offset or above kMaxPictureFileBytes is refused before reading, so the
  // stream never starts past the end.
  if (f.size() < offset || f.size() > kMaxPictureFileBytes || !f.seek(offset)) return false;
  const QByteArray b = f.readAll();
  out.assign(b.begin(), b.end());
  return true;
}

void DrawStream(const ByteArray& data, Picture& dc, Rgb background, bool mask) {
  PNG png;
  ByteArray palette, pixels, alpha;
  if (!png.LoadPNGData(data, palette, pixels, alpha)) return;
  int br = 0, bg = 0, bb = 0;
  SplitRGB(background, br, bg, bb);
  // The mask painter ignores the background components; useAlpha is true here, so key and tRNS
  // transparency take effect.
  auto paint = mask ? PaintPngPixels : PaintPngPixelsIco;
  paint(dc, palette, pixels, PaintedAlpha(png, alpha), png.TRNSLength(), png.ColorType(), png.Width(), png.Height(),
        true, br, bg, bb);
}

}  // namespace

// Grey and RGB streams carry transparency only as a colour key, so their alpha comes from
// KeyAlpha; the function-local empty array keeps the returned reference valid after the call.
const ByteArray& PaintedAlpha(const PNG& png, const ByteArray& alpha) {
  static const ByteArray kNone;
  if (png.ColorType() == kPngGray || png.ColorType() == kPngRGB) return png.KeyAlpha().empty() ? kNone : png.KeyAlpha();
  return alpha;
}

int BlendChannel(int c, int a, int b) {
  // Example: a = 51, c = 200, b = 100 gives f = 0.2 and g = 0.8, so 40 + 80 = 120; a = 255 gives c
  // and a = 0 gives b.
  const float f = static_cast<float>(a / 255.0);
  const float g = static_cast<float>(1.0 - static_cast<double>(f));
  return static_cast<int>(RoundHalfEven(static_cast<double>(f) * c + static_cast<double>(g) * b));
}

void PaintPngPixelsIco(Picture& dc, const ByteArray& palette, const ByteArray& pixels, const ByteArray& alpha,
                       int64_t trnsLength, int32_t colorType, int32_t width, int32_t height, bool useAlpha,
                       int bgRed, int bgGreen, int bgBlue) {
  const PngPixelSource src{palette, pixels, alpha, trnsLength, colorType, width, height};
  if (!src.Complete()) return;
  // Only the part of the image that fits dc is walked: a 256x256 image drawn into a 32x32 Picture
  // paints its top-left 32x32 pixels.
  const int64_t h = std::min<int64_t>(height, dc.Height()), w = std::min<int64_t>(width, dc.Width());
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) {
      int r, g, b, a;
      bool blended;
      src.Get(x, y, r, g, b, a, blended);
      if (useAlpha && blended) {
        r = BlendChannel(r, a, bgRed);
        g = BlendChannel(g, a, bgGreen);
        b = BlendChannel(b, a, bgBlue);
      }
      SetPixel(dc, x, y, RGB(r, g, b));
    }
}

void PaintPngPixels(Picture& dc, const ByteArray& palette, const ByteArray& pixels, const ByteArray& alpha,
                    int64_t trnsLength, int32_t colorType, int32_t width, int32_t height, bool useAlpha,
                    int /*bgRed*/, int /*bgGreen*/, int /*bgBlue*/) {
  const PngPixelSource src{palette, pixels, alpha, trnsLength, colorType, width, height};
  if (!src.Complete()) return;
  const int64_t h = std::min<int64_t>(height, dc.Height()), w = std::min<int64_t>(width, dc.Width());
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) {
      int r, g, b, a;
      bool blended;
      src.Get(x, y, r, g, b, a, blended);
      // Partial alpha counts as opaque; only a = 0 turns a pixel white.
      const bool clear = useAlpha && blended && a == 0;
      SetPixel(dc, x, y, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
}

void DrawIcoPng(const QString& iconPath, Picture& dc, Rgb background) {
  ByteArray data;
  // The 22 bytes are the 6-byte icon header plus one 16-byte directory entry, so the stream is
  // read from right after them.
  if (!ReadFileFrom(iconPath, 22, data)) return;
  DrawStream(data, dc, background, false);
}

void DrawPngFile(const QString& pngPath, Picture& dc, Rgb background) {
  ByteArray data;
  if (!ReadFileFrom(pngPath, 0, data)) return;
  DrawStream(data, dc, background, true);
}

}  // namespace gly
