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
