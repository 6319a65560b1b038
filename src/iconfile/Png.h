#pragma once
// PNG streams: the program's own PNG writer and reader.
//
// The writer makes the stream in which 256x256 icon images are stored and
// with which icons are exported as .png files: signature, IHDR, four tEXt
// chunks, PLTE and tRNS for palette images, the zlib data of the rows
// (filter 0, optionally Adam7-interlaced) cut into IDAT chunks of at most
// 8192 bytes, and the fixed IEND.
//
// The reader decodes 8-bit images of colour types 0, 2, 3, 4 and 6,
// interlaced or not, with any of the five row filters, into one byte per
// sample.  It checks IHDR (first chunk, supported depth and colour type, a
// size within the picture limit of platform/PictureLimits.h) and every
// chunk against the data before it reads; anything it cannot decode fails
// with no decoded data.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "iconfile/Memory.h"

namespace gly {

// PNG colour types.
enum PngColorType : int32_t {
  kPngGray = 0,
  kPngRGB = 2,
  kPngPalette = 3,
  kPngGrayAlpha = 4,
  kPngRGBA = 6,
};

// The text chunks every stream carries, in their order.
struct PngText {
  const char* keyword;
  const char* text;
};
inline constexpr PngText kPngTexts[4] = {
    {"Title", "Vista-PNG-ICON"},
    {"Description", "[=.quietheron12.=]"},
    {"Copyright", "Glyphora Editor"},
    {"Software", "Glyphora Studio. Editor. Manager"},
};

// IDAT (and every other chunk) is cut into pieces of this many data bytes.
inline constexpr size_t kPngChunkPiece = 8192;

// Builds chunk(s) of `type` from `data`: length, type, data and CRC-32 of
// type and data; data longer than 8192 bytes becomes several chunks of the
// same type, 8192 bytes each but the last.  The chunks are appended to out.
void MakePngChunk(const uint8_t* data, size_t size, const char type[4], ByteArray& out);

// Adam7 passes 1..7 (index 0..6): start row, row step, start column, column step.
inline constexpr int kAdam7RowStart[7] = {0, 0, 4, 0, 2, 0, 1};
inline constexpr int kAdam7RowStep[7] = {8, 8, 8, 4, 4, 2, 2};
inline constexpr int kAdam7ColStart[7] = {0, 4, 0, 2, 0, 1, 0};
inline constexpr int kAdam7ColStep[7] = {8, 8, 4, 4, 2, 2, 1};

class PNG {
 public:
  PNG() = default;

  int32_t Width() const { return width_; }
  void SetWidth(int32_t v) { width_ = v; }
  int32_t Height() const { return height_; }
  void SetHeight(int32_t v) { height_ = v; }
  // Stored only.
  bool Transfer() const { return transfer_; }
  void SetTransfer(bool v) { transfer_ = v; }
  int32_t TransferColor_R() const { return transferR_; }
  void SetTransferColor_R(int32_t v) { transferR_ = v; }
  int32_t TransferColor_G() const { return transferG_; }
  void SetTransferColor_G(int32_t v) { transferG_ = v; }
  int32_t TransferColor_B() const { return transferB_; }
  void SetTransferColor_B(int32_t v) { transferB_ = v; }
  // Nothing sets these two; they read 0.
  int32_t Length() const { return 0; }
  int32_t PNGColorType() const { return 0; }

  int32_t BitDepth() const { return bitDepth_; }
  int32_t ColorType() const { return colorType_; }
  int32_t Interlaced() const { return interlaced_; }
  int32_t CompressType() const { return compressType_; }
  int32_t PFilter() const { return filter_; }

  // After a load: whether the stream had a tRNS chunk and how many bytes it
  // held.  The alpha output of a palette image holds one zero byte both for
  // "no tRNS" and for a one-entry table; these tell the two apart.
  bool HasTRNS() const { return hasTRNS_; }
  int64_t TRNSLength() const { return trnsLength_; }
  // After a load of a grey or RGB image with a colour key (tRNS): one byte
  // per pixel, 0 where the pixel matches the key, else 255; empty otherwise.
  const ByteArray& KeyAlpha() const { return keyAlpha_; }

  // --- reading ---------------------------------------------------------
  // Reads the whole file (path trimmed; empty fails) and decodes it.
  bool LoadPNGFile(const QString& path, ByteArray& palette, ByteArray& pixels, ByteArray& alpha);
  // Decodes a stream.  The outputs are first emptied (one zero byte each).
  // palette: the PLTE data; pixels: one byte per colour sample, rows top to
  // bottom (grey, RGB or palette index; samples of 1, 2 and 4 bits are
  // scaled to 8 bits, palette indices are kept, 16-bit samples keep their
  // high byte); alpha: one byte per pixel for
  // colour types 4 and 6, else the tRNS data.  A stream without IDAT data
  // loads with the pixels left empty.  False leaves every output empty and
  // the IHDR values at 0.
  bool LoadPNGData(const ByteArray& data, ByteArray& palette, ByteArray& pixels, ByteArray& alpha);
  bool LoadPNGData(const uint8_t* data, size_t size, ByteArray& palette, ByteArray& pixels, ByteArray& alpha);

  // --- writing ---------------------------------------------------------
  // Builds the stream of a Width x Height image.  colour: one byte per colour
  // sample (grey, R G B, or palette index); alpha: one byte per pixel for
  // colour types 4 and 6, the tRNS data for type 3; palette: R G B per entry
  // (type 3).  maxSample: the largest sample value (255); types 2 and 6 take
  // 8-bit samples only, so a value above 256 fails.  Buffers shorter than
  // the image fail.
  bool CreatePNGByteData(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                         const ByteArray& alpha, ByteArray& out, bool adam7);
  // The same written to a file.  The path (trimmed) must be absolute; the
  // file is replaced only once the whole stream is built and written.
  bool CreatePNGFile(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                     const ByteArray& alpha, const QString& path, bool adam7);

 private:
  void ResetHeader();
  bool ReadIHDR(const uint8_t* p, size_t n);
  bool WriteStream(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                   const ByteArray& alpha, ByteArray& out, bool adam7);

  int32_t width_ = 0, height_ = 0;
  bool transfer_ = false;
  int32_t transferR_ = 0, transferG_ = 0, transferB_ = 0;
  int32_t bitDepth_ = 0, colorType_ = 0, interlaced_ = 0, compressType_ = 0, filter_ = 0;
  bool hasTRNS_ = false;
  int64_t trnsLength_ = 0;
  ByteArray keyAlpha_;
};

}  // namespace gly
