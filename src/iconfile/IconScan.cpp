#include "iconfile/IconScan.h"

#include <QtEndian>

#include "platform/PictureLimits.h"

namespace gly {

namespace {

uint32_t Le32(const char* p) { return qFromLittleEndian<uint32_t>(p); }
uint16_t Le16(const char* p) { return qFromLittleEndian<uint16_t>(p); }

}  // namespace

qint64 GetDibDataSize(const QByteArray& data, qint64 offset) {
  const ImageProbe probe = ProbeIconImage(data, offset, data.size() - offset);
  return probe.ok && !probe.png ? probe.length : 0;
}

std::vector<FoundImage> ScanBytesForIcons(const QByteArray& data, const QByteArray& pattern) {
  std::vector<FoundImage> found;
  const qint64 size = data.size();
  if (pattern.size() != 4) return found;
  const char* d = data.constData();
  qint64 p = 0;  // 0-based
  // The whole file is one search: no window edge can hide a header.
  // The images found lie one after the other: only their number needs a
  // limit.
  while (p < size - 151 && found.size() < static_cast<size_t>(kMaxFoundIcons)) {
    const qint64 at = data.indexOf(pattern, p);
    if (at < 0) break;
    p = at;
    if (size - p < 40) break;
    const char* h = d + p;
    const uint32_t w = Le32(h + 4), h2 = Le32(h + 8);
    if ((w >> 16) != 0 || (h2 >> 16) != 0 || Le16(h + 12) != 1) {
      p += 6;
      continue;
    }
    if (h2 % 2 != 0 || Le32(h + 16) != 0 || h2 / 2 > 255 || w > 255 || w == 0 || h2 == 0) {
      p += 14;
      continue;
    }
    // An unknown depth or an image that runs past the end is not an image.
    const ImageProbe probe = ProbeIconImage(data, p, size - p);
    if (!probe.ok) {
      p += 14;
      continue;
    }
    FoundImage f;
    f.image = data.mid(p, probe.length);
    f.width = probe.width;
    f.height = probe.height;
    f.bitCount = probe.bitCount;
    f.position = p + 1;
    found.push_back(std::move(f));
    p += probe.length - 5;
  }
  return found;
}

}  // namespace gly
