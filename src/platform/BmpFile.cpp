#include "platform/BmpFile.h"

#include <QFile>
#include <QSaveFile>
#include <climits>
#include <cstdint>
#include <vector>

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

}  // namespace

std::optional<QImage> DecodeBmp(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  const int64_t n = bytes.size();
  if (n < 54 || p[0] != 'B' || p[1] != 'M') return std::nullopt;
  const uint32_t offBits = GetLE32(p + 10);
  const uint32_t hdrSize = GetLE32(p + 14);
  if (hdrSize < 40 || 14 + static_cast<int64_t>(hdrSize) > n) return std::nullopt;
  const int32_t w = static_cast<int32_t>(GetLE32(p + 18));
  const int32_t rawHeight = static_cast<int32_t>(GetLE32(p + 22));
  const int planes = GetLE16(p + 26), bits = GetLE16(p + 28);
  const uint32_t compression = GetLE32(p + 30);
  uint32_t clrUsed = GetLE32(p + 46);
  // Negating the most negative height would overflow; no picture is that tall.
  if (rawHeight == INT32_MIN) return std::nullopt;
  const bool topDown = rawHeight < 0;
  const int32_t h = topDown ? -rawHeight : rawHeight;
  if (planes != 1 || w <= 0 || h <= 0 || w > 32768 || h > 32768) return std::nullopt;
  const bool masks = compression == 3;
  if (compression != 0 && !(masks && bits == 32)) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  // The colour masks follow a 40-byte header and lie inside a longer one.
  const int64_t headersEnd = 14 + static_cast<int64_t>(hdrSize) + (masks && hdrSize < 52 ? 12 : 0);
  if (offBits < headersEnd) return std::nullopt;
  const int64_t stride = ((static_cast<int64_t>(w) * bits + 31) / 32) * 4;
  if (offBits > n || stride * h > n - static_cast<int64_t>(offBits)) return std::nullopt;
  std::vector<QRgb> table;
  if (bits <= 8) {
    const uint32_t maxColours = 1u << bits;
    if (clrUsed == 0 || clrUsed > maxColours) clrUsed = maxColours;
    const int64_t tableAt = 14 + hdrSize;
    const int64_t available = (static_cast<int64_t>(offBits) - tableAt) / 4;
    table.assign(maxColours, qRgb(0, 0, 0));
    for (uint32_t i = 0; i < clrUsed && static_cast<int64_t>(i) < available; ++i) {
      const uint8_t* c = p + tableAt + 4 * i;
      table[i] = qRgb(c[2], c[1], c[0]);
    }
  }
  const Channel red(masks ? GetLE32(p + 54) : 0x00FF0000u), green(masks ? GetLE32(p + 58) : 0x0000FF00u),
      blue(masks ? GetLE32(p + 62) : 0x000000FFu);
  QImage img(w, h, QImage::Format_RGB32);
  if (img.isNull()) return std::nullopt;  // no memory for a picture that large
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = p + offBits + stride * (topDown ? y : h - 1 - y);
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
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
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  if (f.size() > (512 << 20)) return std::nullopt;
  return DecodeBmp(f.readAll());
}

bool LoadBmpInto(const QString& path, Picture& pic) {
  auto img = ReadBmp(path);
  if (!img) return false;
  pic.Assign(*img);
  return true;
}

}  // namespace gly
