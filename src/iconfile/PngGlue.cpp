/*
 * Decodes an embedded PNG stream into a non-premultiplied ARGB32 image and encodes an image back
 * as an RGBA stream, both through the PNG class. Decoding asks that class for separate colour,
 * palette and alpha buffers, checks each buffer is big enough for the image's size, then builds
 * each pixel according to the colour type. Encoding splits each pixel into an RGB buffer and an
 * alpha buffer before handing both to the writer.
 */
#include "iconfile/PngGlue.h"

#include "iconfile/Png.h"

namespace gly {

std::optional<DecodedPng> DecodePngStream(const QByteArray& stream) {
  PNG png;
  ByteArray palette, pixels, alpha;
  if (!png.LoadPNGData(reinterpret_cast<const uint8_t*>(stream.constData()), static_cast<size_t>(stream.size()),
                       palette, pixels, alpha))
    return std::nullopt;
  const int w = png.Width(), h = png.Height(), type = png.ColorType();
  // One byte per colour sample; the alpha of types 4 and 6 comes apart.
  const int channels = (type == kPngRGB || type == kPngRGBA) ? 3 : 1;
  // The colour buffer must hold width × height × channels bytes, so a 16×16 RGB image needs at
  // least 768 bytes before any pixel is read.
  if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h * channels) return std::nullopt;
  const bool pixelAlpha = type == kPngGrayAlpha || type == kPngRGBA;
  if (pixelAlpha && alpha.size() < static_cast<size_t>(w) * h) return std::nullopt;
  // A palette image takes its alpha from tRNS: an entry for every index below
  // the chunk's length, opaque above.
  const size_t trns = png.HasTRNS() ? static_cast<size_t>(png.TRNSLength()) : 0;
  // A grey or RGB colour key makes its pixels transparent.
  const uint8_t* key = png.KeyAlpha().size() == static_cast<size_t>(w) * h ? png.KeyAlpha().data() : nullptr;
  DecodedPng out;
  out.colourType = type;
  out.pixels = QImage(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* dst = reinterpret_cast<QRgb*>(out.pixels.scanLine(y));
    const uint8_t* s = pixels.data() + static_cast<size_t>(y) * w * channels;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = s + static_cast<size_t>(x) * channels;
      switch (type) {
        // The colour-key buffer, when it has one byte per pixel, gives each grey or RGB pixel its
        // alpha; without it every pixel is opaque.
        case kPngGray: dst[x] = qRgba(p[0], p[0], p[0], key ? key[static_cast<size_t>(y) * w + x] : 255); break;
        case kPngRGB: dst[x] = qRgba(p[0], p[1], p[2], key ? key[static_cast<size_t>(y) * w + x] : 255); break;
        case kPngGrayAlpha:
          dst[x] = qRgba(p[0], p[0], p[0], alpha[static_cast<size_t>(y) * w + x]);
          break;
        case kPngRGBA: dst[x] = qRgba(p[0], p[1], p[2], alpha[static_cast<size_t>(y) * w + x]); break;
        // Palette images, and any other colour type, read p[0] as a palette index; an index whose
        // three bytes lie outside the palette becomes opaque black.
        default: {
          const size_t i = p[0];
          // Index 5 needs palette bytes 15 to 17, so the palette must be longer than 17 bytes.
          const bool inPalette = 3 * i + 2 < palette.size();
          // For palette images the alpha buffer serves as the tRNS table, read only below both its
          // length and the chunk's length.
          const int a = i < trns && i < alpha.size() ? alpha[i] : 255;
          dst[x] = inPalette ? qRgba(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], a) : qRgba(0, 0, 0, 255);
          break;
        }
      }
    }
  }
  return out;
}

QByteArray EncodeRgbaPngStream(const QImage& argb, bool adam7) {
  // Converting to ARGB32 first means qRed and qAlpha read straight, non-premultiplied values
  // whatever format the caller passed.
  const QImage img = argb.convertToFormat(QImage::Format_ARGB32);
  const int w = img.width(), h = img.height();
  ByteArray colour(static_cast<size_t>(w) * h * 3), alpha(static_cast<size_t>(w) * h), palette(1, 0), out;
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      colour[3 * i] = static_cast<uint8_t>(qRed(src[x]));
      colour[3 * i + 1] = static_cast<uint8_t>(qGreen(src[x]));
      colour[3 * i + 2] = static_cast<uint8_t>(qBlue(src[x]));
      alpha[i] = static_cast<uint8_t>(qAlpha(src[x]));
    }
  }
  PNG png;
  png.SetWidth(w);
  png.SetHeight(h);
  // A failed encode gives an empty byte array.
  if (!png.CreatePNGByteData(kPngRGBA, 255, palette, colour, alpha, out, adam7)) return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

}  // namespace gly
