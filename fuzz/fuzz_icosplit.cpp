// Fuzz target: splitting an icon or cursor file of several images.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "iconfile/IcoSplit.h"
#include "iconfile/IconFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::vector<gly::FoundImage> found;
  gly::SplitIconBytes(bytes, QByteArray("\0\0\1\0", 4), found);
  volatile size_t sum = 0;
  for (const auto& f : found) {
    const QByteArray file = f.FileBytes();
    sum += file.size();
    // Each image found reads with the program's own reader, or is refused.
    if (const auto icon = gly::ParseSingleImageIcon(file)) sum += icon->transparent.size();
  }
  return 0;
}
