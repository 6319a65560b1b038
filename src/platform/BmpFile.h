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
// Replaces the file whole (never half-written) and waits for the disk.
bool WriteBmp24(const QString& path, const Picture& pic);
// For a scratch file the program checks when it reads it back (an undo
// level): written straight over the old one and left to the system's
// cache; a write cut short leaves a file the reader refuses.
bool WriteScratchBmp24(const QString& path, const Picture& pic);
bool WriteScratchFile(const QString& path, const QByteArray& bytes);

// Decodes to Format_RGB32; nullopt for anything malformed or unsupported.
std::optional<QImage> DecodeBmp(const QByteArray& bytes);
std::optional<QImage> ReadBmp(const QString& path);
// The same, also giving the file's bytes.
std::optional<QImage> ReadBmp(const QString& path, QByteArray& bytes);
// Loads a BMP file into a picture (size and content); false leaves it as it was.
bool LoadBmpInto(const QString& path, Picture& pic);

}  // namespace gly
