#include "iconfile/PngGlue.h"

#include <QBuffer>

namespace gly {

std::optional<DecodedPng> DecodePngStream(const QByteArray& stream) {
  if (stream.size() < 33 || !stream.startsWith("\x89PNG\r\n\x1a\n")) return std::nullopt;
  DecodedPng out;
  out.colourType = static_cast<uint8_t>(stream[25]);
  QImage img;
  if (!img.loadFromData(stream, "PNG")) return std::nullopt;
  out.pixels = img.convertToFormat(QImage::Format_ARGB32);
  return out;
}

QByteArray EncodeRgbaPngStream(const QImage& argb, bool) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  argb.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
  return b;
}

}  // namespace gly
