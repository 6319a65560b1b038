#pragma once
// GIF codec: reads the first image of a GIF87a or GIF89a file into an 8-bit
// indexed picture and paints it, or its transparency mask, into a picture;
// writes pictures as GIF87a files, or as GIF89a files with one transparent
// colour.  The LZW coder is the program's own.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "iconfile/Memory.h"
#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

// The 8-bit picture an image decodes to.
struct GifDib {
  int32_t width = 0, height = 0;
  std::array<Rgb, 256> colours{};  // entry k: GIF colour k; black beyond the table
  int32_t colourCount = 0;         // entries of the last colour table read
  std::vector<uint8_t> pixels;     // colour indexes, rows top to bottom
};

// A picture to write: indexes into a table of 1 to 256 colours.
struct GifImage {
  int32_t width = 0, height = 0;
  std::vector<Rgb> palette;
  std::vector<uint8_t> indexes;   // width x height, rows top to bottom
  int32_t transparentIndex = -1;  // written by the GIF89a form only; -1 none
};

class GIF {
 public:
  bool Inited() const { return inited_; }
  // Builds the power, mask and interlace tables once.
  void Init();

  // Writes the picture as a GIF87a file: its own colours when it holds at
  // most 256 of them (1, 4 or 8 bits per pixel), else 8 bits over the fixed
  // system colour table.  The file is replaced only when every byte is written.
  bool SaveGIF(const Picture& picture, const QString& path);
  // The same as a GIF89a file in which `transparentColour` is the
  // transparent colour (its index given in a graphic control extension).
  bool SaveGIF89a(const Picture& picture, const QString& path, Rgb transparentColour);

  // Reads the first image and paints it into `box` at the image's size, in
  // its own colours.  False leaves the box as it was.
  bool LoadGIF(const QString& path, Picture& box);
  // The same, but when the image has a transparent colour (`transparent`
  // true) the box receives the mask: white where the image is transparent,
  // black elsewhere.
  bool LoadGIFOnlyAlpha(const QString& path, Picture& box, bool& transparent);

  // The readers over the bytes of a file in memory.
  bool ReadFile(const uint8_t* data, size_t size, GifDib& dib);
  bool ReadFileAlpha(const uint8_t* data, size_t size, GifDib& dib, bool& transparent);

  // The encoder.  Fails for a size outside 1..65535, fewer indexes than
  // pixels, an empty or too long table, or an index outside the table.
  bool EncodeGIF(const GifImage& image, bool gif89a, ByteArray& out);
  // The colour table and indexes of a picture (see SaveGIF); with a
  // transparent colour >= 0 that colour gets an entry of its own and becomes
  // the transparent index.
  static GifImage IndexPicture(const Picture& picture, Rgb transparentColour);

 private:
  bool Read(const uint8_t* data, size_t size, GifDib& dib, bool alpha, bool& transparent);
  void LZWEncode(const uint8_t* pixels, size_t count, int minCodeSize, ByteArray& out);
  bool LZWDecode(const uint8_t* data, size_t size, size_t& pos, GifDib& dib);
  bool Write(const GifImage& image, bool gif89a, const QString& path);

  bool inited_ = false;
  std::array<int32_t, 32> power_{};
  std::array<int32_t, 33> mask_{};
  std::array<int, 5> passStep_{};
  std::array<int, 5> passStart_{};
};

// Paints a decoded picture into `box`, sized to the image.
void PaintGifDib(const GifDib& dib, Picture& box);

// A picture as a whole GIF file: a GIF89a in which transparentColour is
// transparent (its own colour-table entry, given as the transparent index)
// when `transparent`, else a GIF87a.  Empty when it cannot be encoded.
QByteArray EncodeGifPicture(const QImage& image, bool transparent, Rgb transparentColour);

}  // namespace gly
