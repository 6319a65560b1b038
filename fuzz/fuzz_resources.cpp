// Fuzz target: the reader of icon and cursor resources in PE and NE files.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "iconfile/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::vector<gly::FoundImage> found;
  if (gly::ReadResourceIcons(bytes, found)) {
    volatile size_t sum = 0;
    for (const auto& f : found) sum += f.FileBytes().size();
  }
  return 0;
}
