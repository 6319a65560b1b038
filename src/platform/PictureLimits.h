#pragma once
// The one rule for every picture read from outside the program (BMP, Targa,
// GIF and PNG files, the images of icons and cursors, and whatever the
// picture control reads through Qt): no side longer than kMaxPictureSide,
// and no decoded picture larger than kMaxPictureBytes at four bytes a pixel
// (Qt's own image reader allocation limit, 256 MB).  A reader checks its
// header against this, and against the bytes the file holds, before it
// makes any buffer that the header sizes.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace gly {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr int kMaxPictureMegabytes = 256;
inline constexpr int64_t kMaxPictureBytes = int64_t{kMaxPictureMegabytes} << 20;
inline constexpr int64_t kMaxPicturePixels = kMaxPictureBytes / 4;
// A picture file larger than this is not read (its data alone would pass
// the picture limit twice over).
inline constexpr int64_t kMaxPictureFileBytes = 2 * kMaxPictureBytes;

// One search of a file for icons (a program file, a library, an icon file,
// the byte scan) lists at most kMaxFoundIcons images: the import numbers
// them in 16 bits, and no real library holds more.  Directories may name
// one image many times, and each naming is listed; but the images listed
// take at most FoundBytesLimit(file's bytes) together, so that a small file
// that names the same images over and over lists its first ones, and the
// work and the files written grow with the file, not with the product of
// its counts.
inline constexpr int kMaxFoundIcons = 32767;
inline constexpr int64_t kMaxFoundExtraBytes = int64_t{64} << 20;
constexpr int64_t FoundBytesLimit(int64_t fileBytes) { return 2 * fileBytes + kMaxFoundExtraBytes; }

// True when a picture of width x height pixels may be made.
constexpr bool PictureFits(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Reads a picture file whole (at most kMaxPictureFileBytes), but only after
// `fits` has seen its first `headBytes` bytes (all of a shorter file) and
// its length and found that the picture its header announces may be made
// from what the file holds.  False, with nothing more read, when not.
bool ReadPictureFile(const QString& path, int headBytes,
                     const std::function<bool(const QByteArray& head, int64_t fileBytes)>& fits, QByteArray& out);

// A picture through Qt's image readers, under the same rule (the readers'
// allocation limit set to it); none when Qt cannot read it or it is larger.
std::optional<QImage> ReadPictureWithQt(const QString& path);

}  // namespace gly
