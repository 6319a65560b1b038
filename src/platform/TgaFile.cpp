#include "platform/TgaFile.h"

#include <cstdint>
#include <vector>

#include "platform/PictureLimits.h"

namespace gly {

namespace {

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

struct TgaHeader {
  int idLength = 0, mapType = 0, mapFirst = 0, mapLength = 0, mapBits = 0;
  int width = 0, height = 0, bits = 0, descriptor = 0;
  bool rle = false, mapped = false, grey = false;
  int bpp = 0;             // bytes a pixel
  qsizetype pixelsAt = 0;  // where the pixel data begins
};

// The 18-byte header of a file of `size` bytes; none for a kind of file this
// reader does not know, a picture larger than any picture may be, or a file
// too short for what the header announces: the colour map and, for an
// uncompressed picture, every pixel; for a run-length one, as many packets
// as the pixels need at the most they can hold (128 pixels a packet).
std::optional<TgaHeader> ReadHeader(const uint8_t* d, qsizetype size) {
  if (size < 18) return std::nullopt;
  TgaHeader h;
  h.idLength = d[0];
  h.mapType = d[1];
  const int type = d[2];
  h.mapFirst = d[3] | (d[4] << 8);
  h.mapLength = d[5] | (d[6] << 8);
  h.mapBits = d[7];
  h.width = d[12] | (d[13] << 8);
  h.height = d[14] | (d[15] << 8);
  h.bits = d[16];
  h.descriptor = d[17];
  h.rle = type >= 9;
  const int base = h.rle ? type - 8 : type;
  if (base < 1 || base > 3 || !PictureFits(h.width, h.height)) return std::nullopt;
  h.mapped = base == 1;
  h.grey = base == 3;
  if (h.mapped && (h.mapType != 1 || h.bits != 8 || h.mapLength < 1)) return std::nullopt;
  if (h.mapType > 1) return std::nullopt;
  if (h.grey && h.bits != 8 && h.bits != 16) return std::nullopt;
  if (base == 2 && h.bits != 15 && h.bits != 16 && h.bits != 24 && h.bits != 32) return std::nullopt;
  h.pixelsAt = 18 + h.idLength;
  if (h.mapType == 1) {
    if (h.mapBits != 15 && h.mapBits != 16 && h.mapBits != 24 && h.mapBits != 32) return std::nullopt;
    h.pixelsAt += qsizetype((h.mapBits + 7) / 8) * h.mapLength;
  }
  if (h.pixelsAt > size) return std::nullopt;
  h.bpp = (h.bits + 7) / 8;
  const qsizetype count = qsizetype(h.width) * h.height, left = size - h.pixelsAt;
  if (!h.rle && count * h.bpp > left) return std::nullopt;
  if (h.rle && (count + 127) / 128 > left / (1 + h.bpp)) return std::nullopt;
  return h;
}

}  // namespace

bool TgaHeaderFits(const QByteArray& head, qint64 fileBytes) {
  if (head.size() < 18) return false;
  // The colour map and the pixels lie beyond the head: the length of the
  // file stands in for them.
  return ReadHeader(reinterpret_cast<const uint8_t*>(head.constData()), fileBytes).has_value();
}

std::optional<QImage> DecodeTga(const QByteArray& bytes) {
  const auto* d = reinterpret_cast<const uint8_t*>(bytes.constData());
  const qsizetype size = bytes.size();
  const std::optional<TgaHeader> header = ReadHeader(d, size);
  if (!header) return std::nullopt;
  const TgaHeader& h = *header;
  const int width = h.width, height = h.height, bpp = h.bpp;

  // The colour map (also skipped when an unmapped image carries one).
  std::vector<uint32_t> map;
  if (h.mapType == 1) {
    const int entry = (h.mapBits + 7) / 8;
    const qsizetype mapAt = 18 + h.idLength;
    map.resize(static_cast<size_t>(h.mapLength));
    for (int i = 0; i < h.mapLength; ++i)
      map[static_cast<size_t>(i)] = PixelAt(d + mapAt + qsizetype(i) * entry, h.mapBits, false);
  }

  // The pixels in file order: an uncompressed picture's straight from the
  // file, a run-length one's unpacked into a buffer that grows with the
  // packets read.
  const qsizetype count = qsizetype(width) * height;
  const uint8_t* pixels = d + h.pixelsAt;
  std::vector<uint8_t> unpacked;
  if (h.rle) {
    qsizetype at = h.pixelsAt, done = 0;
    while (done < count) {
      if (at >= size) return std::nullopt;
      const int head = d[at++];
      const qsizetype n = std::min<qsizetype>((head & 0x7F) + 1, count - done);
      const size_t end = unpacked.size();
      if (head & 0x80) {
        if (at + bpp > size) return std::nullopt;
        unpacked.resize(end + static_cast<size_t>(n * bpp));
        for (qsizetype k = 0; k < n; ++k) std::copy(d + at, d + at + bpp, unpacked.begin() + end + k * bpp);
        at += bpp;
      } else {
        const qsizetype want = ((head & 0x7F) + 1) * qsizetype(bpp);
        if (at + want > size) return std::nullopt;
        unpacked.insert(unpacked.end(), d + at, d + at + n * bpp);
        at += want;
      }
      done += n;
    }
    pixels = unpacked.data();
  }

  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  const bool topDown = h.descriptor & 0x20, rightToLeft = h.descriptor & 0x10;
  for (int row = 0; row < height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(image.scanLine(topDown ? row : height - 1 - row));
    const uint8_t* in = pixels + qsizetype(row) * width * bpp;
    for (int col = 0; col < width; ++col) {
      const uint8_t* p = in + qsizetype(col) * bpp;
      uint32_t c;
      if (h.mapped) {
        const int index = p[0] - h.mapFirst;
        c = index >= 0 && index < h.mapLength ? map[static_cast<size_t>(index)] : 0xFF000000u;
      } else {
        c = PixelAt(p, h.bits, h.grey);
      }
      out[rightToLeft ? width - 1 - col : col] = c;
    }
  }
  return image;
}

std::optional<QImage> ReadTga(const QString& path) {
  QByteArray bytes;
  if (!ReadPictureFile(path, 18, TgaHeaderFits, bytes)) return std::nullopt;
  return DecodeTga(bytes);
}

}  // namespace gly
