#pragma once
// Targa pictures (.tga and its old names .icb, .vda, .vst): colour-mapped,
// true-colour and grey images, uncompressed or run-length encoded, 8, 15,
// 16, 24 and 32 bits per pixel, in any of the four row orders.  Qt's own
// reader takes only uncompressed true-colour files.
#include <QByteArray>
#include <QImage>
#include <optional>

namespace gly {

// The picture as Format_RGB32 (an alpha channel is dropped); none for bytes
// that are not a Targa file this reader knows, or that end too early.
std::optional<QImage> DecodeTga(const QByteArray& bytes);

}  // namespace gly
