// Fuzz target: the reader of one-image icon and cursor files.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "iconfile/IconFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto icon = gly::ParseSingleImageIcon(bytes);
  if (icon) {
    // Touch every decoded pixel so that a wrong size shows up.
    volatile uint32_t sum = 0;
    for (int y = 0; y < icon->colour.height(); ++y)
      for (int x = 0; x < icon->colour.width(); ++x) sum += icon->colour.pixel(x, y);
    for (uint8_t t : icon->transparent) sum += t;
  }
  return 0;
}
