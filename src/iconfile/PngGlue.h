#pragma once
// The PNG streams inside icon files, decoded and encoded.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace gly {

struct DecodedPng {
  QImage pixels;        // Format_ARGB32, not premultiplied
  int colourType = -1;  // the stream's IHDR colour type
};

std::optional<DecodedPng> DecodePngStream(const QByteArray& stream);
// An RGBA stream (colour type 6, depth 8) of the pixels and their alpha.
QByteArray EncodeRgbaPngStream(const QImage& argb, bool adam7);

}  // namespace gly
