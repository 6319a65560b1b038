// Fuzz target: the Targa reader, on any bytes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/TgaFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // fromRawData wraps the fuzzer's buffer without copying it, so the decoder reads exactly the
  // bytes given.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (const auto image = gly::DecodeTga(bytes)) {
    uint32_t sum = 0;
    // One byte from each row touches every scan line of the decoded image.
    for (int y = 0; y < image->height(); ++y) sum += image->constScanLine(y)[0];
    volatile uint32_t keep = sum;
    (void)keep;
  }
  return 0;
}
