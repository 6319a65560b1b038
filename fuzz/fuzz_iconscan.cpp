// Fuzz target: the byte scan for icon images.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "iconfile/IconScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // Volatile, so the summing below is not optimised away.
  volatile size_t sum = 0;
  // Turning each found image back into file bytes exercises every listing the scan returns.
  for (const auto& f : gly::ScanBytesForIcons(bytes, QByteArray("\x28\0\0\0", 4))) sum += f.FileBytes().size();
  return 0;
}
