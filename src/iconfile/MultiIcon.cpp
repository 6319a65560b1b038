/*
 * Builds one icon file from several one-image icon files. A first pass keeps only inputs whose
 * entry announces a nonzero image length that fits after byte 22. A second pass copies each kept
 * entry, rewrites its offset to where its image lands, and appends the image after the directory.
 */
#include "iconfile/MultiIcon.h"

#include "platform/RecordFile.h"

namespace gly {

namespace {

constexpr int kHeaderBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kSingleImageAt = kHeaderBytes + kEntryBytes;

// The image bytes of a one-image icon file, or nothing when the file does
// not hold the image its entry announces.
QByteArray ImageOf(const QByteArray& file) {
  if (file.size() < kSingleImageAt) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
  // The byte count sits 8 bytes into the first directory entry, at file offset 14.
  const uint32_t length = GetLE32(p + kHeaderBytes + 8);
  if (length == 0 || length > static_cast<uint32_t>(file.size() - kSingleImageAt)) return {};
  return file.mid(kSingleImageAt, static_cast<qsizetype>(length));
}

}  // namespace

QByteArray BuildMultiFormatIcon(const std::vector<QByteArray>& singleIcons, int* entries) {
  std::vector<int> usable;
  for (int k = 0; k < static_cast<int>(singleIcons.size()); ++k)
    if (!ImageOf(singleIcons[static_cast<size_t>(k)]).isEmpty()) usable.push_back(k);
  const int n = static_cast<int>(usable.size());
  QByteArray out(kHeaderBytes + kEntryBytes * n, '\0');
  PutLE16(out, 2, 1);
  PutLE16(out, 4, n);
  int64_t p = kHeaderBytes + kEntryBytes * n;
  for (int j = 0; j < n; ++j) {
    const QByteArray& file = singleIcons[static_cast<size_t>(usable[static_cast<size_t>(j)])];
    const QByteArray image = ImageOf(file);
    QByteArray entry = file.mid(kHeaderBytes, kEntryBytes);
    // Example: two kept images of 100 and 200 bytes behind a 38-byte directory get offsets 38 and
    // 138.
    PutLE32(entry, 12, p);
    out.replace(kHeaderBytes + kEntryBytes * j, kEntryBytes, entry);
    out += image;
    p += image.size();
  }
  if (entries) *entries = n;
  return out;
}

}  // namespace gly
