#pragma once
// The Single-Image Icon format: one 22-byte header (directory header and one
// entry) followed by a PNG stream (256 x 256) or a BMP image (header, colour
// table, colour bitmap bottom-up, AND mask bottom-up).
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

struct IconFileHeader {
  uint16_t Reserved = 0;
  uint16_t Type = 1;  // 1 icon, 2 cursor
  uint16_t Count = 1;
  uint8_t Width = 0;  // 0 for 256
  uint8_t Height = 0;
  uint8_t ColorCount = 0;
  uint8_t Reserved2 = 0;
  uint16_t Planes = 1;     // the hot spot x of a cursor
  uint16_t BitCount = 0;   // the hot spot y of a cursor
  uint32_t BytesInRes = 0;
  uint32_t ImageOffset = 22;

  QByteArray Bytes() const;
  static IconFileHeader From(const uint8_t* p);  // 22 bytes
};

// Strides and sizes of a BMP icon image (bitmap height = 2 x icon height).
// For a BitCount outside the table the colour values are left as they were.
void GetIconImageSizes(int width, int bitmapHeight, int bitCount, int32_t& bytesInRes, int32_t& colourStride,
                       int32_t& colourSize, int32_t& maskStride, int32_t& maskSize, int32_t& tableBytes);
// ColorCount by the record's own BitCount (1: 2, 4: 16, other positive: 0),
// Planes 1 and the reserved byte 0; a BitCount of 0 or less changes nothing.
void SetEntryColorCount(IconFileHeader& header);
// Resource size less the colour table (and less the 40-byte header for "ICON").
void GetPixelDataSize(int32_t& size, int32_t resourceSize, int bitCount, const QString& resourceType);

// Whether an image of this size and depth keeps an inverted pixel (XOR
// white with the AND bit set): a BMP image of 1, 4, 8 or 24 bits does; a
// 32-bit image, whose alpha rules, and a 256 x 256 image, written as PNG,
// do not.
bool ImageKeepsInversion(int width, int height, int bitCount);

enum class IconImageKind { None, Bmp, Png };

// A one-image icon or cursor file, checked and decoded.
struct ParsedIcon {
  IconFileHeader header;
  IconImageKind kind = IconImageKind::None;
  int width = 0;
  int height = 0;
  int bitCount = 0;          // 1, 4, 8, 24, 32 (a PNG: 32 with alpha, else 24)
  int pngColourType = -1;    // for a PNG image
  std::vector<Rgb> table;    // 2^bitCount entries for 1, 4 and 8 bits
  QImage colour;             // Format_RGB32, the colours as stored
  std::vector<uint8_t> transparent;  // w*h, 1 where the mask (or alpha 0) makes it transparent
  std::vector<uint8_t> alpha;        // w*h, for images with an alpha channel
  QByteArray pngStream;      // the PNG stream of a PNG image
  // A frame the editor cannot hold (a side above 256, or 256 on one side
  // only) is fitted: scaled down with its alpha to 256 x 256 when square,
  // else to the largest size within 255 x 255 that keeps its aspect ratio,
  // and held as 32 bits.  Its stored size, 0 x 0 when it was not fitted.
  int fittedFromWidth = 0;
  int fittedFromHeight = 0;
};

// What pixel k of a read image shows where the image is drawn over the
// colour `ground` (0xAARRGGBB): an inverted pixel (a colour under a set AND
// bit, in an image without alpha) shows ground XOR its colour, opaque, as
// the canvas shows it; nullopt for every other pixel.
std::optional<QRgb> InvertedOver(const ParsedIcon& icon, size_t k, QRgb ground);

// The size a frame of width x height is fitted to (itself when the editor
// holds it).
QSize FittedFrameSize(int width, int height);
// "The image is 194 x 313 pixels. It was fitted to 158 x 255 pixels."
QString FittedFrameMessage(const ParsedIcon& icon);

// Decodes the file's one image (at offset 22); nullopt (with the reason) for
// anything that is not a well-formed one-image icon: every field is checked
// against the data before it is used.  Where a BMP image ends, and whether
// it carries its AND mask, is ProbeListedImage's rule (IconFound.h), the
// same for every reader of icon files.
std::optional<ParsedIcon> ParseSingleImageIcon(const QByteArray& file, QString* why = nullptr);

constexpr int kMaxIconFileBytes = 64 << 20;

}  // namespace gly
