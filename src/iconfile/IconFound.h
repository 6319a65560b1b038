#pragma once
// An icon or cursor image found inside another file (an icon file of several
// images, a program file or library, or any file the byte scan searched),
// with what the import list shows of it and where it lay in its file.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace gly {

struct FoundImage {
  QByteArray image;        // the image's own bytes: a 40-byte BMP header and its data, or a PNG
  bool cursor = false;     // written as a Single-Image Cursor with its hot spot
  uint16_t hotX = 0;
  uint16_t hotY = 0;
  int width = 0;           // from the image's own header (or IHDR)
  int height = 0;
  int bitCount = 0;
  bool png = false;
  qint64 position = 0;     // 1-based position of the image's first byte in its file
  QString group = QStringLiteral("0");  // the group's resource name or number, "0" for none

  // The Single-Image Icon (or Cursor) file of this image: the 22-byte header
  // made from the image's own size and depth, then the image.
  QByteArray FileBytes() const;
};

// What an image's own bytes say about it.
struct ImageProbe {
  bool ok = false;
  bool png = false;
  int width = 0;
  int height = 0;
  int bitCount = 0;
  qint64 length = 0;  // the bytes the image takes (BMP: header, table, colours, mask; PNG: up to IEND)
  bool maskless = false;  // a 32-bit BMP image stored without its AND mask
};

// Reads the image that starts at `offset` of `data` and may take at most
// `avail` bytes: a 40-byte BMP icon header (height doubled, planes 0 or 1,
// no compression, a depth of 1, 4, 8, 16, 24 or 32 bits) whose image fits,
// or a PNG whose chunks up to IEND fit.  A 32-bit image whose colours fit
// but whose AND mask does not is taken without its mask.  Never reads
// outside data.
ImageProbe ProbeIconImage(const QByteArray& data, qint64 offset, qint64 avail);

// Where the image a directory entry names starts and ends: the one rule of
// every road that reads an icon file's images (the open path, the import's
// split, program files' resources).  The image starts at `offset`; its own
// header, not the entry's `length`, says how long it is, and the file must
// hold it (writers give lengths short of the mask, or as small as 8 bytes,
// for images the file holds whole).  The length counts in one case only:
// an entry that ends right after the colours of a 32-bit image, where
// another image begins, names that image without its AND mask.
ImageProbe ProbeListedImage(const QByteArray& data, qint64 offset, qint64 length);

// The list one search of a file makes from the images its directories
// name, in the order named, under the search's limits (kMaxFoundIcons and
// FoundBytesLimit): once they are reached the list is full and the rest is
// not listed.  An image named again is listed again, but it is probed and
// cut from the file once and its listings share its bytes, so that
// directories naming the same images over and over cost no more memory
// than the file holds.
class FoundList {
 public:
  FoundList(const QByteArray& data, std::vector<FoundImage>& found);
  // Lists the image a directory entry names at `offset` with `length`
  // (ProbeListedImage's rule): the listing, for the caller's own fields,
  // or null when no image lies there or the list is full.
  FoundImage* Take(qint64 offset, qint64 length);
  bool Full() const { return full_; }

 private:
  struct Cut {
    ImageProbe probe;
    QByteArray image;
  };
  const QByteArray& data_;
  std::vector<FoundImage>& found_;
  std::map<std::pair<qint64, qint64>, Cut> cuts_;
  int64_t bytes_ = 0;
  int64_t limit_ = 0;
  bool full_ = false;
};

// Sides of at most 256 pixels are what an icon directory can hold.
bool IsBigImage(int width, int height);

}  // namespace gly
