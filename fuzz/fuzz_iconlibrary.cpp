// Icon libraries (.icl, .il, .nil: 16-bit modules) as the import reads
// them: the resources of the NE file (the byte scan when it holds none),
// then every image found as the one-image icon the import opens.  An image
// listed again (its groups name it again) is the same bytes at the same
// place: it is opened once.  The seeds are libraries the program wrote
// itself, and one whose groups name its three images 1.5 million times.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "iconfile/IconExtract.h"
#include "iconfile/IconFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::vector<gly::FoundImage> found = gly::FindIconsInFile(
      QStringLiteral("/library.icl"), bytes, QByteArray("\0\0\1\0", 4), QByteArray("\x28\0\0\0", 4));
  std::set<std::pair<qint64, qsizetype>> opened;
  volatile int images = 0;
  for (const gly::FoundImage& f : found) {
    // Every listing lies inside the file, where its position says.
    if (f.position < 1 || f.position - 1 + f.image.size() > bytes.size()) __builtin_trap();
    if (opened.insert({f.position, f.image.size()}).second && gly::ParseSingleImageIcon(f.FileBytes()))
      images = images + 1;
  }
  return 0;
}
