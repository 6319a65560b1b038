#include "platform/TgaFile.h"

#include <cstdint>
#include <vector>

namespace gly {

namespace {

// Pictures larger than the picture control shows are refused before any
// pixel is made.
constexpr int kMaxSide = 16384;

uint32_t Rgb555(unsigned v) {
  const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  return 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
}

// One pixel of `bits` bits at p as 0xFFRRGGBB (grey for grey images).
uint32_t PixelAt(const uint8_t* p, int bits, bool grey) {
  if (grey) return 0xFF000000u | (p[0] * 0x010101u);
  switch (bits) {
    case 15:
    case 16: return Rgb555(p[0] | (p[1] << 8));
    case 24:
    case 32: return 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
    default: return 0xFF000000u;
  }
}

}  // namespace

std::optional<QImage> DecodeTga(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const uint8_t*>(bytes.constData());
  const qsizetype size = bytes.size();
  if (size < 18) return std::nullopt;
  const int idLength = d[0], mapType = d[1], type = d[2];
  const int mapFirst = d[3] | (d[4] << 8), mapLength = d[5] | (d[6] << 8), mapBits = d[7];
  const int width = d[12] | (d[13] << 8), height = d[14] | (d[15] << 8);
  const int bits = d[16], descriptor = d[17];
  const bool rle = type >= 9;
  const int base = rle ? type - 8 : type;
  if (base < 1 || base > 3 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  const bool mapped = base == 1, grey = base == 3;
  if (mapped && (mapType != 1 || bits != 8 || mapLength < 1)) return std::nullopt;
  if (mapType > 1) return std::nullopt;
  if (grey && bits != 8 && bits != 16) return std::nullopt;
  if (base == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  qsizetype at = 18 + idLength;

  // The colour map (also skipped when an unmapped image carries one).
  std::vector<uint32_t> map;
  if (mapType == 1) {
    if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return std::nullopt;
    const int entry = (mapBits + 7) / 8;
    if (at + qsizetype(entry) * mapLength > size) return std::nullopt;
    map.resize(static_cast<size_t>(mapLength));
    for (int i = 0; i < mapLength; ++i) map[static_cast<size_t>(i)] = PixelAt(d + at + qsizetype(i) * entry, mapBits, false);
    at += qsizetype(entry) * mapLength;
  }

  const int bpp = (bits + 7) / 8;
  const qsizetype count = qsizetype(width) * height;
  // The pixels in file order, unpacked.
  std::vector<uint8_t> raw(static_cast<size_t>(count * bpp));
  if (!rle) {
    if (at + count * bpp > size) return std::nullopt;
    std::copy(d + at, d + at + count * bpp, raw.begin());
  } else {
    qsizetype done = 0;
    while (done < count) {
      if (at >= size) return std::nullopt;
      const int head = d[at++];
      const qsizetype n = std::min<qsizetype>((head & 0x7F) + 1, count - done);
      if (head & 0x80) {
        if (at + bpp > size) return std::nullopt;
        for (qsizetype k = 0; k < n; ++k) std::copy(d + at, d + at + bpp, raw.begin() + (done + k) * bpp);
        at += bpp;
      } else {
        const qsizetype want = ((head & 0x7F) + 1) * qsizetype(bpp);
        if (at + want > size) return std::nullopt;
        std::copy(d + at, d + at + n * bpp, raw.begin() + done * bpp);
        at += want;
      }
      done += n;
    }
  }

  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
  for (int row = 0; row < height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(image.scanLine(topDown ? row : height - 1 - row));
    const uint8_t* in = raw.data() + qsizetype(row) * width * bpp;
    for (int col = 0; col < width; ++col) {
      const uint8_t* p = in + qsizetype(col) * bpp;
      uint32_t c;
      if (mapped) {
        const int index = p[0] - mapFirst;
        c = index >= 0 && index < mapLength ? map[static_cast<size_t>(index)] : 0xFF000000u;
      } else {
        c = PixelAt(p, bits, grey);
      }
      out[rightToLeft ? width - 1 - col : col] = c;
    }
  }
  return image;
}

}  // namespace gly
