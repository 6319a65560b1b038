// Fuzz target: the builder's check of an external icon file and the picture
// of its first image (what the chooser shows and inserts).
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "animation/FrameOps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const gly::ExternalIconCheck check = gly::CheckExternalIcon(bytes);
  const auto first = gly::FirstIconImage(bytes);
  // An accepted file has a first image that lies inside it (a first image
  // whose own header cannot be read is refused).
  if (check.isIcon && !first) __builtin_trap();
  if (first && (first->size() < 22 || first->size() > bytes.size() + 22)) __builtin_trap();
  const QImage picture = gly::IconFilePicture(bytes);
  if (!picture.isNull() && !first) __builtin_trap();
  volatile uint32_t sum = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) sum += picture.pixel(x, y);
  return 0;
}
