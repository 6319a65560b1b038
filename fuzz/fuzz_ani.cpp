// Fuzz target: the reader of animated cursor files.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "animation/AniFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto ani = gly::ParseAniFile(bytes);
  if (ani) {
    // Every step has a frame and a delay in range.
    if (ani->frames.size() != ani->delays.size() || ani->frames.empty()) __builtin_trap();
    for (int16_t d : ani->delays)
      if (d < 1 || d > gly::kMaxFrameDelay) __builtin_trap();
  }
  return 0;
}
