// Icon libraries (.icl, .il, .nil: 16-bit modules) as the import reads
// them: the resources of the NE file (the byte scan when it holds none),
// then every image found as the one-image icon the import opens.  The seeds
// are libraries the program wrote itself.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "iconfile/IconExtract.h"
#include "iconfile/IconFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::vector<gly::FoundImage> found = gly::FindIconsInFile(
      QStringLiteral("/library.icl"), bytes, QByteArray("\0\0\1\0", 4), QByteArray("\x28\0\0\0", 4));
  volatile int opened = 0;
  for (const gly::FoundImage& f : found)
    if (gly::ParseSingleImageIcon(f.FileBytes())) opened = opened + 1;
  return 0;
}
