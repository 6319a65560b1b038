#include "platform/BmpFile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/PictureLimits.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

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

WorkingWriteResult WriteScratchBmp24(const QString& path, const Picture& pic) {
  return WriteScratchFile(path, EncodeBmp24(pic));
}

namespace {

// One colour channel of a 16- or 32-bit pixel under a colour mask, as 0..255:
// the channel's value scaled from its own range (rounded), so that the
// largest value is 255 at any width.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  int Of(uint32_t px) const {
    if (!max) return 0;
    const uint64_t v = (px & mask) >> shift;
    if (max == 0xFF) return static_cast<int>(v);
    return static_cast<int>((v * 255 + max / 2) / max);
  }
};

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// What the headers of a BMP file say, checked against the file's length.
struct BmpLayout {
  uint32_t offBits = 0, hdrSize = 0;
  int32_t w = 0, h = 0;
  int bits = 0;
  uint32_t compression = kRgb;
  bool topDown = false;
  uint32_t masks[3] = {0, 0, 0};
  int64_t tableAt = 0;   // the colour table
  int entryBytes = 4;    // 3 in the 12-byte core header of OS/2 1.x
  int64_t colours = 0;   // entries of the table (1, 4 and 8 bits)
  int64_t pixelsAt = 0;  // where the pixel data begins
  int64_t stride = 0;    // of uncompressed rows
};

// The Windows headers; the other sizes from 16 to 64 bytes are OS/2 2.x
// headers, whose compression values 3 and 4 mean codings we do not read.
bool IsWindowsHeader(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// The first kBmpHeadBytes bytes of a file of `fileBytes` bytes; false when
// they are no BMP this reader takes, when the picture is larger than any
// picture may be, or when the file cannot hold its rows.
constexpr int kBmpHeadBytes = 66;
bool ReadBmpLayout(const uint8_t* p, int64_t headBytes, int64_t fileBytes, BmpLayout& l) {
  if (headBytes < 26 || fileBytes < 26 || p[0] != 'B' || p[1] != 'M') return false;
  l.offBits = GetLE32(p + 10);
  l.hdrSize = GetLE32(p + 14);
  const bool core = l.hdrSize == 12;
  const bool windows = IsWindowsHeader(l.hdrSize);
  if (!core && (l.hdrSize < 16 || (l.hdrSize > 64 && !windows))) return false;
  // The fields read below lie in the first 40 bytes of any header.
  if (headBytes < (core ? 26 : 14 + std::min<int64_t>(l.hdrSize, 40))) return false;
  if (14 + static_cast<int64_t>(l.hdrSize) > fileBytes) return false;
  int32_t rawHeight = 0;
  int planes = 0;
  uint32_t clrUsed = 0;
  if (core) {
    l.w = GetLE16(p + 18);
    rawHeight = GetLE16(p + 20);
    planes = GetLE16(p + 22);
    l.bits = GetLE16(p + 24);
    l.entryBytes = 3;
  } else {
    l.w = static_cast<int32_t>(GetLE32(p + 18));
    rawHeight = static_cast<int32_t>(GetLE32(p + 22));
    planes = GetLE16(p + 26);
    l.bits = GetLE16(p + 28);
    l.compression = l.hdrSize >= 20 ? GetLE32(p + 30) : kRgb;
    clrUsed = l.hdrSize >= 36 ? GetLE32(p + 46) : 0;
  }
  // Negating the most negative height would overflow; no picture is that tall.
  if (rawHeight == INT32_MIN) return false;
  l.topDown = rawHeight < 0;
  l.h = l.topDown ? -rawHeight : rawHeight;
  if (planes != 1 || !PictureFits(l.w, l.h)) return false;
  switch (l.bits) {
    case 1: case 4: case 8: case 24: break;
    case 16: case 32: if (core) return false; break;
    default: return false;
  }
  switch (l.compression) {
    case kRgb: break;
    case kRle8: if (l.bits != 8 || l.topDown) return false; break;
    case kRle4: if (l.bits != 4 || l.topDown) return false; break;
    case kBitFields: if (!windows || (l.bits != 16 && l.bits != 32)) return false; break;
    default: return false;
  }
  // The colour masks follow a 40-byte header and lie inside a longer one:
  // at offset 54 either way.
  if (l.compression == kBitFields) {
    if (headBytes < 66 || fileBytes < 66) return false;
    for (int k = 0; k < 3; ++k) l.masks[k] = GetLE32(p + 54 + 4 * k);
  } else if (l.bits == 16) {
    l.masks[0] = 0x7C00; l.masks[1] = 0x03E0; l.masks[2] = 0x001F;
  } else {
    l.masks[0] = 0xFF0000; l.masks[1] = 0xFF00; l.masks[2] = 0xFF;
  }
  l.tableAt = 14 + static_cast<int64_t>(l.hdrSize) + (l.compression == kBitFields && l.hdrSize == 40 ? 12 : 0);
  int64_t tableEnd = l.tableAt;
  if (l.bits <= 8) {
    const uint32_t maxColours = 1u << l.bits;
    l.colours = clrUsed == 0 || clrUsed > maxColours ? maxColours : clrUsed;
    tableEnd += l.colours * l.entryBytes;
  }
  l.stride = ((static_cast<int64_t>(l.w) * l.bits + 31) / 32) * 4;
  const bool rle = l.compression == kRle8 || l.compression == kRle4;
  const int64_t pixelBytes = rle ? 2 : l.stride * l.h;
  // A data offset inside the colour table, past its start, with room for
  // the rows after it ends a short table (OS/2 writers leave out the colours
  // they do not use): the pixels start there.  An offset inside the headers,
  // at the table's start or without room for the rows is a writer's slip:
  // the pixels follow the whole table, as the common readers take them.
  if (l.offBits > l.tableAt && l.offBits < tableEnd && pixelBytes <= fileBytes - l.offBits) {
    l.colours = (l.offBits - l.tableAt) / l.entryBytes;
    tableEnd = l.offBits;
  }
  l.pixelsAt = std::max<int64_t>(l.offBits, tableEnd);
  if (tableEnd > fileBytes || l.pixelsAt > fileBytes) return false;
  return pixelBytes <= fileBytes - l.pixelsAt;
}

// Expands run-length coded rows (bottom-up) into one palette index per
// pixel, rows top-down.  Pixels the code skips (by a move or an early end)
// keep index 0.  False when the data ends before the picture does.
bool DecodeRle(const uint8_t* p, int64_t n, const BmpLayout& l, std::vector<uint8_t>& out) {
  const int64_t w = l.w, h = l.h;
  const bool four = l.compression == kRle4;
  out.assign(static_cast<size_t>(w * h), 0);
  int64_t x = 0, y = 0;  // y counts stored rows, the bottom row first
  auto put = [&](uint8_t index) {
    if (x < w && y < h) out[static_cast<size_t>((h - 1 - y) * w + x)] = index;
    ++x;
  };
  int64_t at = 0;
  while (y < h) {
    if (at + 2 > n) return false;
    const int count = p[at], value = p[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of row
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // move right and up
      if (at + 2 > n) return false;
      x += p[at];
      y += p[at + 1];
      at += 2;
    } else {  // `value` indexes given one by one, padded to a 16-bit word
      const int64_t bytes = four ? (value + 1) / 2 : value;
      if (at + bytes > n) return false;
      for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? p[at + i / 2] & 0xF : p[at + i / 2] >> 4) : p[at + i]);
      at += bytes + (bytes & 1);
    }
  }
  return true;
}

}  // namespace

std::optional<QImage> DecodeBmp(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  const int64_t n = bytes.size();
  BmpLayout l;
  if (!ReadBmpLayout(p, n, n, l)) return std::nullopt;
  const int32_t w = l.w, h = l.h;
  const int bits = l.bits;
  std::vector<QRgb> table;
  if (bits <= 8) {
    table.assign(size_t{1} << bits, qRgb(0, 0, 0));
    for (int64_t i = 0; i < l.colours; ++i) {
      const uint8_t* c = p + l.tableAt + l.entryBytes * i;
      table[static_cast<size_t>(i)] = qRgb(c[2], c[1], c[0]);
    }
  }
  std::vector<uint8_t> indexes;
  const bool rle = l.compression == kRle8 || l.compression == kRle4;
  if (rle && !DecodeRle(p + l.pixelsAt, n - l.pixelsAt, l, indexes)) return std::nullopt;
  const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
  QImage img(w, h, QImage::Format_RGB32);
  if (img.isNull()) return std::nullopt;  // no memory for a picture that large
  for (int y = 0; y < h; ++y) {
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
    if (rle) {
      const uint8_t* row = indexes.data() + static_cast<size_t>(y) * w;
      for (int x = 0; x < w; ++x) dst[x] = table[row[x]];
      continue;
    }
    const uint8_t* src = p + l.pixelsAt + l.stride * (l.topDown ? y : h - 1 - y);
    if (bits == 24) {  // the program's own files: a plain loop over the row
      for (int x = 0; x < w; ++x) dst[x] = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
      continue;
    }
    for (int x = 0; x < w; ++x) {
      switch (bits) {
        case 1: dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
        case 8: dst[x] = table[src[x]]; break;
        default: {
          const uint32_t px = bits == 16 ? static_cast<uint32_t>(GetLE16(src + 2 * x)) : GetLE32(src + 4 * x);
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
