#include "platform/BmpFile.h"

#include <QFile>
#include <QSaveFile>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/PictureLimits.h"
#include "platform/RecordFile.h"

namespace gly {

QByteArray EncodeBmp24(const Picture& pic) {
  const int w = pic.Width(), h = pic.Height();
  const int stride = (w * 3 + 3) & ~3;
  const int dataSize = stride * h;
  QByteArray b(54 + dataSize, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLE32(b, 2, 54 + dataSize);
  PutLE32(b, 10, 54);
  PutLE32(b, 14, 40);
  PutLE32(b, 18, w);
  PutLE32(b, 22, h);
  PutLE16(b, 26, 1);
  PutLE16(b, 28, 24);
  PutLE32(b, 34, dataSize);
  PutLE32(b, 38, 3780);
  PutLE32(b, 42, 3780);
  auto* out = reinterpret_cast<uint8_t*>(b.data()) + 54;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pic.Row(h - 1 - y);
    uint8_t* o = out + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      o[3 * x] = row[x] & 0xFF;
      o[3 * x + 1] = (row[x] >> 8) & 0xFF;
      o[3 * x + 2] = (row[x] >> 16) & 0xFF;
    }
  }
  return b;
}

bool WriteBmp24(const QString& path, const Picture& pic) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(EncodeBmp24(pic));
  return f.commit();
}

bool WriteScratchFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool WriteScratchBmp24(const QString& path, const Picture& pic) { return WriteScratchFile(path, EncodeBmp24(pic)); }

namespace {

// One colour channel of a 32-bit pixel under a BI_BITFIELDS mask, as 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0, width = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    for (uint32_t v = m >> shift; v & 1; v >>= 1) ++width;
  }
  int Of(uint32_t px) const {
    if (!width) return 0;
    const uint32_t v = (px & mask) >> shift;
    if (width == 8) return static_cast<int>(v & 0xFF);
    if (width > 8) return static_cast<int>((v >> (width - 8)) & 0xFF);
    return static_cast<int>((v & ((1u << width) - 1)) * 255 / ((1u << width) - 1));
  }
};

// What the headers of a BMP file say, checked against the file's length.
struct BmpLayout {
  uint32_t offBits = 0, hdrSize = 0, clrUsed = 0;
  int32_t w = 0, h = 0;
  int bits = 0;
  bool topDown = false, masks = false;
  int64_t stride = 0;
};

// The first kBmpHeadBytes bytes of a file of `fileBytes` bytes; false when
// they are no BMP this reader takes, when the picture is larger than any
// picture may be, or when the file cannot hold its rows.
constexpr int kBmpHeadBytes = 66;
bool ReadBmpLayout(const uint8_t* p, int64_t headBytes, int64_t fileBytes, BmpLayout& l) {
  if (headBytes < 54 || fileBytes < 54 || p[0] != 'B' || p[1] != 'M') return false;
  l.offBits = GetLE32(p + 10);
  l.hdrSize = GetLE32(p + 14);
  if (l.hdrSize < 40 || 14 + static_cast<int64_t>(l.hdrSize) > fileBytes) return false;
  l.w = static_cast<int32_t>(GetLE32(p + 18));
  const int32_t rawHeight = static_cast<int32_t>(GetLE32(p + 22));
  const int planes = GetLE16(p + 26);
  l.bits = GetLE16(p + 28);
  const uint32_t compression = GetLE32(p + 30);
  l.clrUsed = GetLE32(p + 46);
  // Negating the most negative height would overflow; no picture is that tall.
  if (rawHeight == INT32_MIN) return false;
  l.topDown = rawHeight < 0;
  l.h = l.topDown ? -rawHeight : rawHeight;
  if (planes != 1 || !PictureFits(l.w, l.h)) return false;
  l.masks = compression == 3;
  if (compression != 0 && !(l.masks && l.bits == 32)) return false;
  if (l.bits != 1 && l.bits != 4 && l.bits != 8 && l.bits != 24 && l.bits != 32) return false;
  // The colour masks follow a 40-byte header and lie inside a longer one.
  const int64_t headersEnd = 14 + static_cast<int64_t>(l.hdrSize) + (l.masks && l.hdrSize < 52 ? 12 : 0);
  if (l.offBits < headersEnd) return false;
  l.stride = ((static_cast<int64_t>(l.w) * l.bits + 31) / 32) * 4;
  return l.offBits <= fileBytes && l.stride * l.h <= fileBytes - static_cast<int64_t>(l.offBits);
}

}  // namespace

std::optional<QImage> DecodeBmp(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  const int64_t n = bytes.size();
  BmpLayout l;
  if (!ReadBmpLayout(p, n, n, l)) return std::nullopt;
  const int32_t w = l.w, h = l.h;
  const int bits = l.bits;
  const int64_t stride = l.stride;
  const uint32_t offBits = l.offBits;
  std::vector<QRgb> table;
  if (bits <= 8) {
    const uint32_t maxColours = 1u << bits;
    const uint32_t clrUsed = l.clrUsed == 0 || l.clrUsed > maxColours ? maxColours : l.clrUsed;
    const int64_t tableAt = 14 + l.hdrSize;
    const int64_t available = (static_cast<int64_t>(offBits) - tableAt) / 4;
    table.assign(maxColours, qRgb(0, 0, 0));
    for (uint32_t i = 0; i < clrUsed && static_cast<int64_t>(i) < available; ++i) {
      const uint8_t* c = p + tableAt + 4 * i;
      table[i] = qRgb(c[2], c[1], c[0]);
    }
  }
  const bool masks = l.masks;
  const Channel red(masks ? GetLE32(p + 54) : 0x00FF0000u), green(masks ? GetLE32(p + 58) : 0x0000FF00u),
      blue(masks ? GetLE32(p + 62) : 0x000000FFu);
  QImage img(w, h, QImage::Format_RGB32);
  if (img.isNull()) return std::nullopt;  // no memory for a picture that large
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = p + offBits + stride * (l.topDown ? y : h - 1 - y);
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
    if (bits == 24) {  // the program's own files: a plain loop over the row
      for (int x = 0; x < w; ++x) dst[x] = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
      continue;
    }
    for (int x = 0; x < w; ++x) {
      switch (bits) {
        case 1: dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
        case 8: dst[x] = table[src[x]]; break;
        case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        default: {
          const uint32_t px = GetLE32(src + 4 * x);
          dst[x] = qRgb(red.Of(px), green.Of(px), blue.Of(px));
          break;
        }
      }
    }
  }
  return img;
}

std::optional<QImage> ReadBmp(const QString& path) {
  QByteArray bytes;
  return ReadBmp(path, bytes);
}

std::optional<QImage> ReadBmp(const QString& path, QByteArray& bytes) {
  // The headers first: a picture too large, or rows the file does not hold,
  // are refused before the file is read.
  const auto fits = [](const QByteArray& head, int64_t fileBytes) {
    BmpLayout l;
    return ReadBmpLayout(reinterpret_cast<const uint8_t*>(head.constData()), head.size(), fileBytes, l);
  };
  if (!ReadPictureFile(path, kBmpHeadBytes, fits, bytes)) return std::nullopt;
  return DecodeBmp(bytes);
}

bool LoadBmpInto(const QString& path, Picture& pic) {
  auto img = ReadBmp(path);
  if (!img) return false;
  pic.Assign(*img);
  return true;
}

}  // namespace gly
