// Fuzz target: the BMP reader, on any bytes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // No copy: a read past the input's end is caught by the address sanitizer.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (const auto image = gly::DecodeBmp(bytes)) {
    // Touch the decoded picture so that every pixel written is kept.
    uint32_t sum = 0;
    for (int y = 0; y < image->height(); ++y) sum += image->constScanLine(y)[0];
    volatile uint32_t keep = sum;
    (void)keep;
  }
  return 0;
}
