/*
 * Works out where an icon image starts and ends from its own bytes, and gathers found images into
 * a capped list. The probes read a 40-byte BMP header or walk PNG chunks up to IEND.
 * FoundList::Take probes each (offset, length) pair once and reuses the cut bytes for repeat
 * listings. FileBytes puts a 22-byte header back in front of one image.
 */
#include "iconfile/IconFound.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "iconfile/IconFormat.h"
#include "platform/PictureLimits.h"

namespace gly {

namespace {

uint32_t Le32(const uint8_t* p) { return qFromLittleEndian<uint32_t>(p); }
uint16_t Le16(const uint8_t* p) { return qFromLittleEndian<uint16_t>(p); }
uint32_t Be32(const uint8_t* p) { return qFromBigEndian<uint32_t>(p); }

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Needs 33 bytes before any walk: the 8-byte signature plus a whole 25-byte IHDR chunk, whose
// length field must be 13.
ImageProbe ProbePng(const uint8_t* p, qint64 avail) {
  ImageProbe r;
  if (avail < 8 + 25 || memcmp(p, kPngSignature, 8) != 0) return r;
  if (Be32(p + 8) != 13 || memcmp(p + 12, "IHDR", 4) != 0) return r;
  const uint32_t w = Be32(p + 16), h = Be32(p + 20);
  if (w == 0 || h == 0 || w > 0x7FFF || h > 0x7FFF) return r;
  qint64 at = 8;
  // Each chunk takes 12 bytes beyond its data, and the length test keeps the whole chunk inside
  // avail. For a stream of just IHDR and IEND, at goes 8, 33, 45, and 45 is the length.
  while (at + 12 <= avail) {
    const qint64 len = Be32(p + at);
    if (len > avail - at - 12) return r;
    const bool end = memcmp(p + at + 4, "IEND", 4) == 0;
    at += 12 + len;
    if (end) {
      r.ok = r.png = true;
      r.width = static_cast<int>(w);
      r.height = static_cast<int>(h);
      // A PNG is reported as 32 bits whatever its IHDR says.
      r.bitCount = 32;
      r.length = at;
      return r;
    }
  }
  return r;
}

}  // namespace

bool IsBigImage(int width, int height) { return width >= 97 || height >= 97; }

ImageProbe ProbeIconImage(const QByteArray& data, qint64 offset, qint64 avail) {
  ImageProbe r;
  if (offset < 0 || offset >= data.size() || avail <= 0) return r;
  avail = std::min<qint64>(avail, data.size() - offset);
  const auto* p = reinterpret_cast<const uint8_t*>(data.constData()) + offset;
  // Only the first byte picks the PNG road here; ProbePng then checks all eight.
  if (avail >= 8 && p[0] == 0x89) return ProbePng(p, avail);
  if (avail < 40 || Le32(p) != 40) return r;
  const uint32_t w = Le32(p + 4), h2 = Le32(p + 8);
  const int bits = Le16(p + 14);
  if (Le16(p + 12) > 1 || Le32(p + 16) != 0) return r;
  if (w == 0 || w > 1024 || h2 == 0 || h2 % 2 != 0 || h2 > 2048) return r;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return r;
  int32_t bytes = 0, cs = 0, csize = 0, ms = 0, msize = 0, table = 0;
  GetIconImageSizes(static_cast<int>(w), static_cast<int>(h2), bits, bytes, cs, csize, ms, msize, table);
  // A 32-bit image may come without its AND mask: its alpha tells the
  // transparent pixels.
  const qint64 colourEnd = 40 + table + csize;
  // Only a 32-bit image may fall short of its full size, and only when its header, table and
  // colours fit; its length then stops at the colours.
  if (bytes > avail && !(bits == 32 && colourEnd <= avail)) return r;
  r.ok = true;
  r.width = static_cast<int>(w);
  r.height = static_cast<int>(h2 / 2);
  r.bitCount = bits;
  r.length = bytes <= avail ? bytes : colourEnd;
  r.maskless = bytes > avail;
  return r;
}

ImageProbe ProbeListedImage(const QByteArray& data, qint64 offset, qint64 length) {
  if (offset < 0 || offset >= data.size()) return {};
  // The entry's length is not passed on, so the image may run to the file's end.
  ImageProbe whole = ProbeIconImage(data, offset, data.size() - offset);
  if (!whole.ok || whole.png || whole.maskless || whole.bitCount != 32) return whole;
  // An entry that ends right after the colours of a 32-bit image, where the
  // next image begins, lists an image written without its mask.
  int32_t bytes = 0, cs = 0, csize = 0, ms = 0, msize = 0, table = 0;
  GetIconImageSizes(whole.width, 2 * whole.height, 32, bytes, cs, csize, ms, msize, table);
  const qint64 colourEnd = 40 + csize;
  // An exact length alone keeps the mask; it is dropped only when a probeable image begins right
  // where the colours end.
  if (length == colourEnd && offset + colourEnd < data.size() &&
      ProbeIconImage(data, offset + colourEnd, data.size() - offset - colourEnd).ok) {
    whole.length = colourEnd;
    whole.maskless = true;
  }
  return whole;
}

FoundList::FoundList(const QByteArray& data, std::vector<FoundImage>& found)
    : data_(data), found_(found), limit_(FoundBytesLimit(data.size())) {}

FoundImage* FoundList::Take(qint64 offset, qint64 length) {
  if (full_) return nullptr;
  // Failed probes are kept too, so an offset named many times is probed once.
  const auto [it, fresh] = cuts_.try_emplace({offset, length});
  Cut& cut = it->second;
  if (fresh) {
    cut.probe = ProbeListedImage(data_, offset, length);
    if (cut.probe.ok) cut.image = data_.mid(offset, cut.probe.length);
  }
  if (!cut.probe.ok) return nullptr;
  // Once full_ is set, every later call returns null at once.
  if (found_.size() >= static_cast<size_t>(kMaxFoundIcons) || bytes_ + cut.image.size() > limit_) {
    full_ = true;
    return nullptr;
  }
  bytes_ += cut.image.size();
  FoundImage f;
  f.image = cut.image;
  f.png = cut.probe.png;
  f.width = cut.probe.width;
  f.height = cut.probe.height;
  f.bitCount = cut.probe.bitCount;
  f.position = offset + 1;
  found_.push_back(std::move(f));
  // The pointer holds only until the next push_back, which may move found_'s elements.
  return &found_.back();
}

QByteArray FoundImage::FileBytes() const {
  IconFileHeader h;
  h.Type = cursor ? 2 : 1;
  h.Width = static_cast<uint8_t>(width >= 256 ? 0 : width);
  h.Height = static_cast<uint8_t>(height >= 256 ? 0 : height);
  h.BitCount = static_cast<uint16_t>(bitCount);
  // Runs while BitCount still holds the depth; a cursor's hot spot overwrites Planes and BitCount
  // only afterwards.
  SetEntryColorCount(h);
  if (cursor) {
    h.Planes = hotX;
    h.BitCount = hotY;
  }
  h.BytesInRes = static_cast<uint32_t>(image.size());
  h.ImageOffset = 22;
  return h.Bytes() + image;
}

}  // namespace gly
