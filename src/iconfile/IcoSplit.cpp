/*
 * Splits the bytes of an icon or cursor file into its images by walking the 16-byte directory
 * entries that follow the 6-byte file header, taking each entry's byte count and offset. The
 * FoundList decides which entries it keeps and stops the walk once it is full.
 */
#include "iconfile/IcoSplit.h"

#include <QtEndian>

namespace gly {

bool SplitIconBytes(const QByteArray& data, const QByteArray& pattern, std::vector<FoundImage>& found) {
  found.clear();
  if (pattern.size() != 4 || data.size() < 6) return false;
  const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
  QByteArray cursorPattern = pattern;
  // Byte 2 is the low byte of the type word, so the cursor pattern differs from the icon pattern
  // only there.
  cursorPattern[2] = 2;
  const QByteArray start = data.left(4);
  const bool cursor = start == cursorPattern;
  if (start != pattern && !cursor) return false;
  const int count = qFromLittleEndian<uint16_t>(d + 4);
  FoundList list(data, found);
  for (int k = 0; k < count && !list.Full(); ++k) {
    const qint64 entry = 6 + 16LL * k;
    if (entry + 16 > data.size()) break;
    const uint8_t* e = d + entry;
    const qint64 bytes = qFromLittleEndian<uint32_t>(e + 8);
    const qint64 offset = qFromLittleEndian<uint32_t>(e + 12);
    if (offset < 6) continue;
    FoundImage* f = list.Take(offset, bytes);
    if (!f) continue;
    f->cursor = cursor;
    if (cursor) {
      // Only a cursor's entry holds a hot spot, in the two words that an icon entry uses for
      // planes and depth.
      f->hotX = qFromLittleEndian<uint16_t>(e + 4);
      f->hotY = qFromLittleEndian<uint16_t>(e + 6);
    }
  }
  return true;
}

}  // namespace gly
