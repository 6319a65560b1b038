/*
 * Writes a picture as a single-frame GIF. EncodeGif builds a palette from the picture's exact
 * colours, with the transparent colour first at index 0, and falls back to a 6×6×6 colour cube
 * when more than 256 entries would be needed. It then maps every pixel to an index and writes the
 * header, the global colour table and the optional transparency extension. LiteralLzw turns the
 * indexes into the image data.
 */
#include "platform/GifExport.h"

#include <unordered_map>
#include <vector>

namespace gly {

namespace {

// Codes of the fixed width 9 (minimum code size 8), with a clear code often
// enough that the decoder's table never grows past 9 bits: plain, always
// valid LZW data.
QByteArray LiteralLzw(const std::vector<uint8_t>& indexes) {
  // kRun is 253: after a clear code the decoder's next free entry is 258 and each literal after
  // the first adds one, so 253 literals take it only to 510, short of 512 where codes would widen
  // to 10 bits.
  constexpr int kClear = 256, kEnd = 257, kWidth = 9, kRun = kClear - 3;
  QByteArray packed;
  uint32_t acc = 0;
  int bits = 0;
  auto put = [&](int code) {
    // Codes are packed least-significant bit first, as GIF requires; at most 7 leftover bits plus
    // 9 new ones are ever held in acc.
    acc |= static_cast<uint32_t>(code) << bits;
    bits += kWidth;
    while (bits >= 8) {
      packed.append(static_cast<char>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  };
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (i % kRun == 0) put(kClear);
    put(indexes[i]);
  }
  put(kEnd);
  // Flushes the final partial byte, with its unused high bits zero.
  if (bits > 0) packed.append(static_cast<char>(acc & 0xFF));
  QByteArray blocks;
  // The data is split into sub-blocks of at most 255 bytes, each preceded by its length; the zero
  // byte after them ends the image data.
  for (qsizetype at = 0; at < packed.size(); at += 255) {
    const qsizetype n = std::min<qsizetype>(255, packed.size() - at);
    blocks.append(static_cast<char>(n));
    blocks.append(packed.constData() + at, n);
  }
  blocks.append('\0');
  return blocks;
}

void Put16(QByteArray& b, int v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

QByteArray EncodeGif(const QImage& image, Rgb transparentColour) {
  if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) return QByteArray();
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  const int w = src.width(), h = src.height();
  // With no transparent colour, 0xFFFFFFFF can never equal a pixel masked to 24 bits, so the
  // transparency test below never matches.
  const uint32_t transparent = transparentColour >= 0 ? (ToQRgb(transparentColour) & 0xFFFFFFu) : 0xFFFFFFFFu;

  // The picture's own colours, the transparent one first.
  std::vector<uint32_t> palette;
  std::unordered_map<uint32_t, int> index;
  if (transparentColour >= 0) {
    index[transparent] = 0;
    palette.push_back(transparent);
  }
  bool fits = true;
  for (int y = 0; y < h && fits; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t c = row[x] & 0xFFFFFFu;
      if (index.count(c)) continue;
      // The transparent colour already holds an entry, so it counts toward the 256.
      if (palette.size() == 256) {
        fits = false;
        break;
      }
      index[c] = static_cast<int>(palette.size());
      palette.push_back(c);
    }
  }
  // Rounds each channel to the nearest of 6 levels: 200 gives (1000+127)/255 = 4, so (200,200,200)
  // becomes entry 4*36+4*6+4 = 172, whose table colour is 204 per channel.
  auto cube = [](uint32_t c) {
    const int r = (((c >> 16) & 0xFF) * 5 + 127) / 255, g = (((c >> 8) & 0xFF) * 5 + 127) / 255,
              b = ((c & 0xFF) * 5 + 127) / 255;
    return r * 36 + g * 6 + b;
  };
  const int cubeBase = transparentColour >= 0 ? 1 : 0;
  if (!fits) {
    // Drops the collected colours but keeps the transparent entry at index 0, so the cube starts
    // at 1.
    palette.resize(cubeBase);
    for (int k = 0; k < 216; ++k)
      palette.push_back(static_cast<uint32_t>(((k / 36) * 51) << 16 | (((k / 6) % 6) * 51) << 8 | ((k % 6) * 51)));
  }
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t c = row[x] & 0xFFFFFFu;
      int k;
      // Only a pixel exactly equal to the transparent colour gets index 0; a near colour is placed
      // in the cube.
      if (c == transparent) k = 0;
      else if (fits) k = index[c];
      else k = cubeBase + cube(c);
      indexes[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(k);
    }
  }

  // The smallest power-of-two table (at least 2 entries) that holds the palette: 217 entries give
  // 8 bits, or 256 slots; the unused slots are written as black.
  int tableBits = 1;
  while ((1 << tableBits) < static_cast<int>(palette.size())) ++tableBits;
  QByteArray b(transparentColour >= 0 ? "GIF89a" : "GIF87a");
  Put16(b, w);
  Put16(b, h);
  // Global colour table present, 8-bit colour resolution, table size given as bits minus one.
  b.append(static_cast<char>(0x80 | 0x70 | (tableBits - 1)));
  b.append('\0');  // background index
  b.append('\0');  // aspect
  for (int k = 0; k < (1 << tableBits); ++k) {
    const uint32_t c = k < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(k)] : 0;
    b.append(static_cast<char>((c >> 16) & 0xFF));
    b.append(static_cast<char>((c >> 8) & 0xFF));
    b.append(static_cast<char>(c & 0xFF));
  }
  if (transparentColour >= 0) {
    // Graphic control extension: flag 0x01 turns transparency on, the delay is 0 and the
    // transparent index is 0.
    b.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);  // transparent index 0
  }
  b.append('\x2C');
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, w);
  Put16(b, h);
  // No local colour table, not interlaced.
  b.append('\0');
  // Always 8 so that the clear and end codes are 256 and 257, as LiteralLzw writes them, whatever
  // the size of the table.
  b.append('\x08');  // minimum code size
  b += LiteralLzw(indexes);
  b.append('\x3B');
  return b;
}

}  // namespace gly
