#pragma once
// The program's colour value: R + 256*G + 65536*B (red in the low byte), with
// -1 for "transparent" or "no colour".  It is a plain 32-bit integer because
// records and files store it that way; the helpers below are the only place
// where it meets Qt's 0xAARRGGBB.
#include <QRgb>
#include <cstdint>

namespace gly {

using Rgb = int32_t;

constexpr Rgb kNoColour = -1;

constexpr Rgb RGB(int r, int g, int b) {
  return static_cast<Rgb>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Rgb c) { return c & 0xFF; }
constexpr int GreenOf(Rgb c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Rgb c) { return (c >> 16) & 0xFF; }

// Qt pixel (0xAARRGGBB, alpha ignored) to the program's value and back.
constexpr Rgb FromQRgb(QRgb q) {
  return static_cast<Rgb>(((q >> 16) & 0xFF) | (q & 0xFF00) | ((q & 0xFF) << 16));
}
constexpr QRgb ToQRgb(Rgb c) {
  const uint32_t u = static_cast<uint32_t>(c);
  return 0xFF000000u | ((u & 0xFF) << 16) | (u & 0xFF00) | ((u >> 16) & 0xFF);
}

}  // namespace gly
