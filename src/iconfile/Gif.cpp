/*
 * Converts GIF bytes into an indexed GifDib, and a Picture into GIF bytes. Reading checks the
 * signature, takes the global colour table and walks the extension blocks, keeping the graphic
 * control's transparent index when alpha is asked for. It then hands the first image descriptor to
 * LZWDecode, which fills pixels row by row or in the four interlace passes. Writing reduces a
 * Picture to at most 256 colours with IndexPicture, and EncodeGIF then lays out the header, the
 * table, an optional graphic control block and the LZW data. Init fills the power, mask and
 * interlace tables that decoding and encoding use.
 */
#include "iconfile/Gif.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "platform/PictureLimits.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

// A bounds-checked cursor over the file's bytes.
struct Cursor {
  const uint8_t* p;
  size_t n;
  size_t pos;
  // Every read goes through Have, so a file cut short makes the read fail instead of running past
  // n.
  bool Have(size_t k) const { return k <= n - pos; }
  bool Byte(uint8_t& v) {
    if (!Have(1)) return false;
    v = p[pos++];
    return true;
  }
  bool Word(int32_t& v) {
    if (!Have(2)) return false;
    // Little-endian: the low byte comes first.
    v = p[pos] | (p[pos + 1] << 8);
    pos += 2;
    return true;
  }
  bool Skip(size_t k) {
    if (!Have(k)) return false;
    pos += k;
    return true;
  }
};

// Reads a colour table of 2^((packed AND 7) + 1) entries into the colours;
// the entries beyond it are black.
bool ReadColourTable(Cursor& c, uint8_t packed, GifDib& dib) {
  // Example: packed low bits 3 give 2^4 = 16 entries, 48 bytes.
  const int count = 1 << ((packed & 7) + 1);
  if (!c.Have(static_cast<size_t>(count) * 3)) return false;
  dib.colours.fill(0);
  for (int k = 0; k < count; ++k, c.pos += 3) dib.colours[k] = RGB(c.p[c.pos], c.p[c.pos + 1], c.p[c.pos + 2]);
  dib.colourCount = count;
  return true;
}

bool EqualNoCase(const uint8_t* p, const char* s) {
  for (int i = 0; s[i]; ++i)
    if (std::tolower(p[i]) != std::tolower(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Bits packed least significant first.
struct BitWriter {
  ByteArray bytes;
  uint32_t acc = 0;
  int bits = 0;
  // Example: Put(5, 3) then Put(9, 4) leaves acc = 5 | 9<<3 = 77 in 7 bits; nothing is written
  // until 8 bits gather.
  void Put(int code, int width) {
    acc |= static_cast<uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      bytes.push_back(static_cast<uint8_t>(acc));
      acc >>= 8;
      bits -= 8;
    }
  }
  void Flush() {
    // The last partial byte is written with its unused high bits zero.
    if (bits > 0) bytes.push_back(static_cast<uint8_t>(acc));
    acc = 0;
    bits = 0;
  }
};

void PutLE16(ByteArray& out, int v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// The fixed colour table that deeper pictures are reduced to: the 6x6x6
// colour cube and a grey ramp.
const std::vector<Rgb>& SystemColours() {
  // Six levels a channel in steps of 51 give 216 colours, then 31 greys from 8 to 248, 247 entries
  // in all.
  static const std::vector<Rgb> table = [] {
    std::vector<Rgb> t;
    for (int b = 0; b < 6; ++b)
      for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 6; ++r) t.push_back(RGB(r * 51, g * 51, b * 51));
    for (int v = 8; v < 256; v += 8) t.push_back(RGB(v, v, v));
    return t;
  }();
  return table;
}

// Squared RGB distance; on a tie the earlier entry wins, because only a strictly smaller distance
// replaces it.
int Nearest(const std::vector<Rgb>& table, Rgb c) {
  int best = 0;
  int bestD = 1 << 30;
  for (size_t k = 0; k < table.size(); ++k) {
    const int dr = RedOf(c) - RedOf(table[k]), dg = GreenOf(c) - GreenOf(table[k]), db = BlueOf(c) - BlueOf(table[k]);
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestD) {
      bestD = d;
      best = static_cast<int>(k);
    }
  }
  return best;
}

}  // namespace

void GIF::Init() {
  if (inited_) return;
  // power_[k] is 2^k and mask_[k] has the low k bits set; bit 31 does not fit a positive int32,
  // hence INT32_MIN and INT32_MAX, and mask_[32] has every bit set.
  for (int k = 0; k < 31; ++k) power_[k] = int32_t{1} << k;
  power_[31] = INT32_MIN;
  for (int k = 0; k < 31; ++k) mask_[k] = (int32_t{1} << k) - 1;
  mask_[31] = INT32_MAX;
  mask_[32] = -1;
  // Interlace passes visit rows 0, 8, 16...; then 4, 12...; then 2, 6, 10...; then 1, 3, 5.... The
  // fifth entry is never stepped with.
  passStep_ = {8, 8, 4, 2, 0};
  passStart_ = {0, 4, 2, 1, 0};
  inited_ = true;
}

// --- reading ----------------------------------------------------------------

bool GIF::ReadFile(const uint8_t* data, size_t size, GifDib& dib) {
  bool transparent = false;
  return Read(data, size, dib, false, transparent);
}

bool GIF::ReadFileAlpha(const uint8_t* data, size_t size, GifDib& dib, bool& transparent) {
  return Read(data, size, dib, true, transparent);
}

bool GIF::Read(const uint8_t* data, size_t size, GifDib& dib, bool alpha, bool& transparent) {
  Init();
  transparent = false;
  // Decoded into a local so that a failing file leaves the caller's dib untouched.
  GifDib d;
  Cursor c{data, size, 0};
  if (!c.Have(13)) return false;
  // The signature compares case-insensitively; the 13 bytes checked above cover it and the logical
  // screen descriptor.
  if (!EqualNoCase(data, "GIF") || !(EqualNoCase(data + 3, "87a") || EqualNoCase(data + 3, "89a"))) return false;
  c.pos = 6;
  // Logical screen descriptor: width, height, packed, background, aspect.
  uint8_t packed = data[10];
  // Of the screen descriptor only the packed byte at offset 10 (table flag and size) is used; the
  // global table follows at offset 13.
  c.pos = 13;
  if ((packed & 0x80) && !ReadColourTable(c, packed, d)) return false;

  bool flag = false;
  int transparentIndex = -1;
  uint8_t intro = 0;
  if (!c.Byte(intro)) return false;
  // 0x21 introduces an extension; each is skipped sub-block by sub-block, keeping only the
  // position and size of its last sub-block.
  while (intro == 0x21) {
    uint8_t label = 0, blockSize = 0;
    if (!c.Byte(label)) return false;
    size_t lastBlock = 0, lastSize = 0;
    for (;;) {
      if (!c.Byte(blockSize)) return false;
      if (blockSize == 0) break;
      lastBlock = c.pos;
      lastSize = blockSize;
      if (!c.Skip(blockSize)) return false;
    }
    // Graphic control extension: packed byte (bit 0: transparency) and
    // the transparent colour index, from its last sub-block.
    if (alpha && label == 0xF9 && lastSize >= 4) {
      // In that sub-block byte 0 is the packed byte, bytes 1 and 2 the delay and byte 3 the index;
      // with several graphic control blocks the last one before the image wins.
      flag = (data[lastBlock] & 1) != 0;
      transparentIndex = data[lastBlock + 3];
    }
    if (!c.Byte(intro)) return false;
  }
  // Only the first image descriptor (0x2C) is decoded; any other byte here fails the read.
  if (intro != 0x2C) return false;
  size_t pos = c.pos;
  if (!LZWDecode(data, size, pos, d)) return false;

  // The mask is built after decoding, so a local colour table read by LZWDecode is replaced too;
  // an index at or beyond colourCount gives an all-black mask.
  if (alpha && flag) {
    // The mask: the transparent entry white, every other entry black.
    for (int k = 0; k < 256; ++k)
      d.colours[k] = (k == transparentIndex && k < d.colourCount) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    transparent = true;
  }
  dib = std::move(d);
  return true;
}

bool GIF::LZWDecode(const uint8_t* data, size_t size, size_t& pos, GifDib& dib) {
  Cursor c{data, size, pos};
  int32_t left = 0, top = 0, w = 0, h = 0;
  uint8_t packed = 0;
  if (!c.Word(left) || !c.Word(top) || !c.Word(w) || !c.Word(h) || !c.Byte(packed)) return false;
  // PictureFits rejects the size before any pixel is stored.
  if (!PictureFits(w, h)) return false;
  if ((packed & 0x80) && !ReadColourTable(c, packed, dib)) return false;
  const bool interlaced = (packed & 0x40) != 0;

  uint8_t minCodeSize = 0;
  if (!c.Byte(minCodeSize)) return false;
  if (minCodeSize < 2 || minCodeSize > 8) return false;

  // The data sub-blocks, up to the size byte 0.
  ByteArray codes;
  for (;;) {
    uint8_t n = 0;
    if (!c.Byte(n)) return false;
    if (n == 0) break;
    if (!c.Have(n)) return false;
    codes.insert(codes.end(), c.p + c.pos, c.p + c.pos + n);
    c.pos += n;
  }
  pos = c.pos;

  dib.width = w;
  dib.height = h;
  // The buffer grows with the pixels the data really holds, so that a large
  // size announced over little data costs no large buffer.
  const size_t total = static_cast<size_t>(w) * h;
  dib.pixels.clear();

  // Where the next pixel goes.
  int32_t x = 0, y = 0;
  int pass = 0;
  bool full = false;
  auto put = [&](uint8_t v) {
    const size_t at = static_cast<size_t>(y) * w + x;
    if (at >= dib.pixels.size()) dib.pixels.resize(std::min(total, std::max(at + 1, dib.pixels.size() * 2)), 0);
    dib.pixels[at] = v;
    if (++x < w) return;
    x = 0;
    if (!interlaced) {
      if (++y >= h) full = true;
      return;
    }
    y += passStep_[pass];
    while (y >= h) {
      if (++pass >= 4) {
        full = true;
        return;
      }
      y = passStart_[pass];
    }
  };

  // Example: minCodeSize 2 gives clear 4, end code 5, first free code 6 and 3-bit codes.
  const int clear = 1 << minCodeSize;
  const int endCode = clear + 1;
  int width = minCodeSize + 1;
  int next = clear + 2;
  int prev = -1;
  std::array<int16_t, 4096> prefix{};
  std::array<uint8_t, 4096> suffix{};
  std::array<uint8_t, 4096> first{};
  std::array<uint8_t, 4097> stack{};
  for (int k = 0; k < clear; ++k) {
    suffix[k] = static_cast<uint8_t>(k);
    first[k] = static_cast<uint8_t>(k);
    prefix[k] = -1;
  }

  const uint64_t totalBits = static_cast<uint64_t>(codes.size()) * 8;
  uint64_t bitPos = 0;
  // Decoding stops at the last pixel, at the end code, or when fewer than width bits remain.
  while (!full && bitPos + width <= totalBits) {
    // Up to 12 bits from at most three bytes.
    const size_t at = static_cast<size_t>(bitPos >> 3);
    uint32_t v = codes[at];
    if (at + 1 < codes.size()) v |= uint32_t{codes[at + 1]} << 8;
    if (at + 2 < codes.size()) v |= uint32_t{codes[at + 2]} << 16;
    // bitPos & 7 is at most 7, so a code of up to 12 bits lies within the 24 bits gathered.
    const int code = static_cast<int>((v >> (bitPos & 7)) & static_cast<uint32_t>(mask_[width]));
    bitPos += width;

    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == endCode) break;
    if (prev < 0) {
      if (code > clear) return false;  // the first code after a clear must be a root
      put(static_cast<uint8_t>(code));
      prev = code;
      continue;
    }
    uint8_t k;
    int walk;
    int len = 0;
    // A code below next names a known string; code == next names one not yet in the table, the
    // previous string plus its own first byte.
    if (code < next) {
      walk = code;
    } else if (code == next) {
      // The string of the previous code and its own first byte.
      stack[len++] = first[prev];
      walk = prev;
    } else {
      return false;
    }
    k = first[walk];
    // The string is collected backwards from its last byte through the prefixes and popped in
    // order; at most 4096 bytes plus the one pushed for code == next, hence 4097.
    while (walk >= 0) {
      stack[len++] = suffix[walk];
      walk = walk < clear ? -1 : prefix[walk];
    }
    while (len > 0 && !full) put(stack[--len]);
    // A full table takes no more entries; a deferred clear code comes later.
    if (next < 4096) {
      prefix[next] = static_cast<int16_t>(prev);
      suffix[next] = k;
      first[next] = first[prev];
      ++next;
      // Example with minCodeSize 2: when next reaches 8, codes become 4 bits wide; the width stops
      // at 12.
      if (next >= power_[width] && width < 12) ++width;
    }
    prev = code;
  }
  // Data that ends before the last pixel is a truncated image.
  return full;
}

void PaintGifDib(const GifDib& dib, Picture& box) {
  QImage img(dib.width, dib.height, QImage::Format_RGB32);
  for (int y = 0; y < dib.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    const uint8_t* src = dib.pixels.data() + static_cast<size_t>(y) * dib.width;
    for (int x = 0; x < dib.width; ++x) row[x] = ToQRgb(dib.colours[src[x]]);
  }
  box.Assign(img);
}

bool GIF::LoadGIF(const QString& path, Picture& box) {
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes)) return false;
  GifDib dib;
  if (!ReadFile(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), dib))
    return false;
  PaintGifDib(dib, box);
  return true;
}

bool GIF::LoadGIFOnlyAlpha(const QString& path, Picture& box, bool& transparent) {
  transparent = false;
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes)) return false;
  GifDib dib;
  bool t = false;
  if (!ReadFileAlpha(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), dib, t))
    return false;
  PaintGifDib(dib, box);
  transparent = t;
  return true;
}

// --- writing ----------------------------------------------------------------

void GIF::LZWEncode(const uint8_t* pixels, size_t count, int minCodeSize, ByteArray& out) {
  const int clear = 1 << minCodeSize;
  const int endCode = clear + 1;
  int width = minCodeSize + 1;
  int maxCode = mask_[width];
  int freeCode = clear + 2;
  BitWriter bw;
  // As the reader sees it: a code is written in the current width, and the
  // width grows once the next free code no longer fits.
  auto output = [&](int code) {
    bw.Put(code, width);
    // With minCodeSize 2, width 3 holds codes up to 7; once freeCode passes 7, the next code is
    // written 4 bits wide.
    if (freeCode > maxCode && width < 12) {
      ++width;
      maxCode = mask_[width];
    }
  };

  // Strings in the table: (prefix code << 8 | byte) -> code, open addressing.
  constexpr int kHashSize = 8192;
  std::vector<int32_t> keys(kHashSize, -1);
  std::vector<int16_t> values(kHashSize, 0);
  auto slot = [&](int32_t key) {
    // Multiplicative hashing keeps the top 13 bits of the 32-bit product, 0 to 8191, matching
    // kHashSize; at most 4096 entries in 8192 slots means linear probing always reaches a free
    // slot.
    uint32_t h = (static_cast<uint32_t>(key) * 2654435761u) >> 19;
    while (keys[h] != -1 && keys[h] != key) h = (h + 1) & (kHashSize - 1);
    return h;
  };

  output(clear);
  // EncodeGIF ensures count is at least 1, so pixels[0] exists; ent is the code of the longest
  // string matched so far.
  int ent = pixels[0];
  for (size_t i = 1; i < count; ++i) {
    const int ch = pixels[i];
    const int32_t key = (ent << 8) | ch;
    const uint32_t s = slot(key);
    if (keys[s] == key) {
      ent = values[s];
      continue;
    }
    output(ent);
    ent = ch;
    if (freeCode < 4096) {
      keys[s] = key;
      values[s] = static_cast<int16_t>(freeCode++);
    } else {
      // When the table is full, a clear code is written at the current width, then the table and
      // the width start over.
      output(clear);
      std::fill(keys.begin(), keys.end(), -1);
      freeCode = clear + 2;
      width = minCodeSize + 1;
      maxCode = mask_[width];
    }
  }
  output(ent);
  output(endCode);
  bw.Flush();

  out.push_back(static_cast<uint8_t>(minCodeSize));
  // Data goes out in sub-blocks of at most 255 bytes, each prefixed by its length, and a
  // zero-length block ends it.
  for (size_t at = 0; at < bw.bytes.size(); at += 255) {
    const size_t n = std::min<size_t>(255, bw.bytes.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), bw.bytes.begin() + at, bw.bytes.begin() + at + n);
  }
  out.push_back(0);
}

bool GIF::EncodeGIF(const GifImage& image, bool gif89a, ByteArray& out) {
  Init();
  const int64_t w = image.width, h = image.height;
  // The size fields are 16 bits wide, so 65535 is the limit.
  if (w < 1 || h < 1 || w > 65535 || h > 65535) return false;
  const size_t count = static_cast<size_t>(w * h);
  const size_t colours = image.palette.size();
  if (colours < 1 || colours > 256 || image.indexes.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (image.indexes[i] >= colours) return false;
  if (gif89a && image.transparentIndex >= static_cast<int>(colours)) return false;

  // The table size must be a power of two: 1, 4 or 8 bits give 2, 16 or 256 entries, and the
  // unused ones are written black.
  const int bits = colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
  ByteArray s;
  s.reserve(count / 2 + 1024);
  const char* sig = gif89a ? "GIF89a" : "GIF87a";
  s.insert(s.end(), sig, sig + 6);
  PutLE16(s, static_cast<int>(w));
  PutLE16(s, static_cast<int>(h));
  // (bits - 1) * 17 puts bits - 1 in both the colour resolution and the table size fields: for
  // bits 4 that is 0x33, so the byte is 0xB3.
  s.push_back(static_cast<uint8_t>(0x80 | ((bits - 1) * 17)));
  s.push_back(0);  // background
  s.push_back(0);  // aspect
  for (int k = 0; k < (1 << bits); ++k) {
    const Rgb c = k < static_cast<int>(colours) ? image.palette[k] : 0;
    s.push_back(static_cast<uint8_t>(RedOf(c)));
    s.push_back(static_cast<uint8_t>(GreenOf(c)));
    s.push_back(static_cast<uint8_t>(BlueOf(c)));
  }
  if (gif89a && image.transparentIndex >= 0) {
    // Graphic control block: size 4, packed 1 (transparent flag), delay 0, the index, then the
    // terminator.
    const uint8_t gce[8] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(image.transparentIndex), 0};
    s.insert(s.end(), gce, gce + 8);
  }
  s.push_back(0x2C);
  PutLE16(s, 0);
  PutLE16(s, 0);
  PutLE16(s, static_cast<int>(w));
  PutLE16(s, static_cast<int>(h));
  s.push_back(0);  // no local table, not interlaced
  // An LZW minimum code size below 2 is not allowed, so 2-colour pictures still use 2.
  LZWEncode(image.indexes.data(), count, bits == 1 ? 2 : bits, s);
  s.push_back(0x3B);
  out = std::move(s);
  return true;
}

GifImage GIF::IndexPicture(const Picture& picture, Rgb transparentColour) {
  GifImage img;
  img.width = picture.Width();
  img.height = picture.Height();
  const size_t count = static_cast<size_t>(img.width) * img.height;
  img.indexes.resize(count);

  // The picture's own colours, in the order they first appear.
  std::unordered_map<Rgb, int> index;
  bool exact = true;
  // A non-negative transparentColour takes palette entry 0 before any pixel is seen.
  if (transparentColour >= 0) {
    index.emplace(transparentColour, 0);
    img.palette.push_back(transparentColour);
  }
  for (int y = 0; y < img.height && exact; ++y) {
    const uint32_t* row = picture.Row(y);
    for (int x = 0; x < img.width; ++x) {
      const Rgb c = FromQRgb(row[x]);
      // emplace succeeds only for a colour not yet seen; the 257th distinct colour ends the exact
      // pass.
      if (index.emplace(c, static_cast<int>(img.palette.size())).second) {
        if (img.palette.size() == 256) {
          exact = false;
          break;
        }
        img.palette.push_back(c);
      }
    }
  }
  if (!exact) {
    // Too many colours: the fixed table, with the transparent colour last.
    index.clear();
    // Fallback palette: the 247 system colours, then the transparent colour at index 247, 248
    // entries.
    img.palette = SystemColours();
    if (transparentColour >= 0) {
      index.emplace(transparentColour, static_cast<int>(img.palette.size()));
      img.palette.push_back(transparentColour);
    }
  }
  const std::vector<Rgb> system = SystemColours();
  size_t i = 0;
  for (int y = 0; y < img.height; ++y) {
    const uint32_t* row = picture.Row(y);
    for (int x = 0; x < img.width; ++x, ++i) {
      const Rgb c = FromQRgb(row[x]);
      auto it = index.find(c);
      // A colour missing from the map is matched once to the nearest system colour and stored; in
      // the exact case every pixel is already in the map.
      if (it == index.end()) it = index.emplace(c, Nearest(system, c)).first;
      img.indexes[i] = static_cast<uint8_t>(it->second);
    }
  }
  if (transparentColour >= 0) img.transparentIndex = exact ? 0 : static_cast<int>(img.palette.size()) - 1;
  return img;
}

bool GIF::Write(const GifImage& image, bool gif89a, const QString& path) {
  ByteArray bytes;
  if (!EncodeGIF(image, gif89a, bytes)) return false;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
      static_cast<qint64>(bytes.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool GIF::SaveGIF(const Picture& picture, const QString& path) {
  return Write(IndexPicture(picture, kNoColour), false, path);
}

bool GIF::SaveGIF89a(const Picture& picture, const QString& path, Rgb transparentColour) {
  return Write(IndexPicture(picture, transparentColour), true, path);
}

QByteArray EncodeGifPicture(const QImage& image, bool transparent, Rgb transparentColour) {
  if (image.isNull()) return {};
  GIF gif;
  ByteArray bytes;
  // transparent selects both the transparent colour and the GIF89a form; without it a GIF87a
  // stream is written.
  const GifImage indexed = GIF::IndexPicture(Picture(image), transparent ? transparentColour : kNoColour);
  if (!gif.EncodeGIF(indexed, transparent, bytes)) return {};
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace gly
