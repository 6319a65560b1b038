#pragma once
// A small, exact BMP reader and writer for the program's working files
// (undo levels, alpha pictures, hand-over pictures).  Writing is 24-bit and
// lossless for a Picture; reading takes uncompressed 1-, 4-, 8-, 24- and
// 32-bit files and checks every header field against the data first.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/Picture.h"

namespace gly {

QByteArray EncodeBmp24(const Picture& pic);
bool WriteBmp24(const QString& path, const Picture& pic);

// Decodes to Format_RGB32; nullopt for anything malformed or unsupported.
std::optional<QImage> DecodeBmp(const QByteArray& bytes);
std::optional<QImage> ReadBmp(const QString& path);
// Loads a BMP file into a picture (size and content); false leaves it as it was.
bool LoadBmpInto(const QString& path, Picture& pic);

}  // namespace gly
