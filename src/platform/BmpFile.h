#pragma once
// The program's BMP reader and writer.  Writing is 24-bit and lossless for a
// Picture (the working files: undo levels, alpha pictures, hand-over
// pictures).  Reading takes every BMP a picture comes in: Windows headers
// of 40 to 124 bytes and the OS/2 headers (the 12-byte core header with
// 3-byte colour entries, and the 16- to 64-byte one); 1, 4, 8, 16, 24 and
// 32 bits, rows bottom-up or top-down, run-length coded 4- and 8-bit rows,
// and colour masks on 16 and 32 bits.  Every header field is checked
// against the data first; the pixels start at the file's data offset (or
// where the colour table ends, when the offset points into it).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "platform/Picture.h"
#include "platform/WorkingFile.h"

namespace gly {

QByteArray EncodeBmp24(const Picture& pic);
// Replaces the file whole (never half-written) and waits for the disk.
bool WriteBmp24(const QString& path, const Picture& pic);
// For a scratch file the program checks when it reads it back (an undo
// level): written straight over the old one and left to the system's
// cache; a write cut short leaves a file the reader refuses.
WorkingWriteResult WriteScratchBmp24(const QString& path, const Picture& pic);

// Decodes to Format_RGB32; nullopt for anything malformed or unsupported.
std::optional<QImage> DecodeBmp(const QByteArray& bytes);
std::optional<QImage> ReadBmp(const QString& path);
// The same, also giving the file's bytes.
std::optional<QImage> ReadBmp(const QString& path, QByteArray& bytes);
// Loads a BMP file into a picture (size and content); false leaves it as it was.
bool LoadBmpInto(const QString& path, Picture& pic);

}  // namespace gly
