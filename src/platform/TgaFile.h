#pragma once
// Targa pictures (.tga and its old names .icb, .vda, .vst): colour-mapped,
// true-colour and grey images, uncompressed or run-length encoded, 8, 15,
// 16, 24 and 32 bits per pixel, in any of the four row orders.  Qt's own
// reader takes only uncompressed true-colour files.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace gly {

// The picture as Format_RGB32 (an alpha channel is dropped); none for bytes
// that are not a Targa file this reader knows, or that end too early.
std::optional<QImage> DecodeTga(const QByteArray& bytes);
// Whether the 18-byte header of a file of `fileBytes` bytes announces a
// picture that may be made from what the file holds.
bool TgaHeaderFits(const QByteArray& head, qint64 fileBytes);
// A Targa file: its header checked before the file is read.
std::optional<QImage> ReadTga(const QString& path);

}  // namespace gly
