/*
 * Writes and reads PNG streams for the icon code. The writer lays out rows with filter byte 0,
 * either plain or through the Adam7 pass tables, deflates them with CompressByteArray, and wraps
 * everything in chunks built by MakePngChunk, using the object's Width and Height. The reader
 * walks the chunks, takes IHDR into the object's fields, and gathers PLTE, tRNS and IDAT. It then
 * inflates and unfilters one row at a time, converts samples to bytes and splits colour from
 * alpha. A load overwrites the header fields, so Width and Height must be set again before
 * writing.
 */
#include "iconfile/Png.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "iconfile/Compress.h"
#include "iconfile/Crc.h"
#include "platform/PictureLimits.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr uint8_t kIEND[12] = {0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

void PutBE32(ByteArray& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetBE32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Samples per pixel in the stored rows, and whether the last one is alpha.
int SamplesPerPixel(int32_t colorType) {
  // 0 marks a colour type the code does not handle; WriteStream and ReadIHDR both fail on it.
  switch (colorType) {
    case kPngGray:
    case kPngPalette:
      return 1;
    case kPngGrayAlpha:
      return 2;
    case kPngRGB:
      return 3;
    case kPngRGBA:
      return 4;
    default:
      return 0;
  }
}
bool HasAlphaSample(int32_t colorType) { return colorType == kPngGrayAlpha || colorType == kPngRGBA; }

// Number of pixels of an Adam7 pass along one side.
int64_t PassExtent(int64_t size, int start, int step) { return size > start ? (size - start + step - 1) / step : 0; }

// --- writing ----------------------------------------------------------------

// Appends the samples of pixel i: its colour bytes, then its alpha byte.
inline void PutPixel(uint8_t*& o, const uint8_t* colour, const uint8_t* alpha, int cc, size_t i) {
  // Pixel i's colour samples start at i * cc in the packed colour buffer, while the alpha buffer
  // has one byte per pixel at index i.
  const uint8_t* c = colour + i * cc;
  for (int k = 0; k < cc; ++k) *o++ = c[k];
  if (alpha) *o++ = alpha[i];
}

// Rows with filter type 0, top to bottom.
ByteArray FilteredRows(int64_t w, int64_t h, int cc, const uint8_t* colour, const uint8_t* alpha) {
  const int c = cc + (alpha ? 1 : 0);
  // Each row is one filter byte plus w * c sample bytes; a 16x16 RGBA image takes 16 * (16 * 4 +
  // 1) = 1040 bytes.
  ByteArray rows(static_cast<size_t>(h * (w * c + 1)));
  uint8_t* o = rows.data();
  for (int64_t y = 0; y < h; ++y) {
    *o++ = 0;
    if (!alpha) {
      // Without alpha the stored row equals the colour row, so it is copied whole.
      std::memcpy(o, colour + y * w * cc, static_cast<size_t>(w * cc));
      o += w * cc;
    } else {
      for (int64_t x = 0; x < w; ++x) PutPixel(o, colour, alpha, cc, static_cast<size_t>(y * w + x));
    }
  }
  return rows;
}

// The rows of the seven Adam7 passes, each pass row with filter type 0;
// passes without pixels add nothing.
ByteArray InterlaceAdam7(int64_t w, int64_t h, int cc, const uint8_t* colour, const uint8_t* alpha) {
  const int c = cc + (alpha ? 1 : 0);
  ByteArray rows;
  // Reserves the image size plus room for the extra filter bytes that the pass rows add.
  rows.reserve(static_cast<size_t>(h * (w * c + 1) + 15 * ((h + 7) / 8)));
  for (int pass = 0; pass < 7; ++pass) {
    // Example: w = 10 in pass index 1 (start 4, step 8) gives (10 - 4 + 7) / 8 = 1 pixel; w = 3
    // gives none, and the pass is skipped with no filter byte.
    const int64_t pw = PassExtent(w, kAdam7ColStart[pass], kAdam7ColStep[pass]);
    if (pw == 0) continue;
    for (int64_t y = kAdam7RowStart[pass]; y < h; y += kAdam7RowStep[pass]) {
      const size_t at = rows.size();
      rows.resize(at + 1 + static_cast<size_t>(pw * c));
      // The pointer is taken after the resize because growing the vector may move its data.
      uint8_t* o = rows.data() + at;
      *o++ = 0;
      for (int64_t x = kAdam7ColStart[pass]; x < w; x += kAdam7ColStep[pass])
        PutPixel(o, colour, alpha, cc, static_cast<size_t>(y * w + x));
    }
  }
  return rows;
}

void MakeTextChunks(ByteArray& out) {
  for (const auto& t : kPngTexts) {
    // Each tEXt body is the keyword, one zero separator byte, then the text, with no terminating
    // zero.
    ByteArray data(t.keyword, t.keyword + std::strlen(t.keyword));
    data.push_back(0);
    data.insert(data.end(), t.text, t.text + std::strlen(t.text));
    MakePngChunk(data.data(), data.size(), "tEXt", out);
  }
}

// --- reading ----------------------------------------------------------------

inline uint8_t Paeth(int a, int b, int c) {
  // a is the left byte, b the one above, c the upper-left; with a 10, b 20 and c 15, p is 15, pa
  // 5, pb 5 and pc 0, so c is returned. Ties favour a, then b.
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Undoes the row filter `type` of one row of n sample bytes in place, with
// the unfiltered row above (none for the first row of an image or pass).
// bpp: bytes per pixel.  Filter types other than 1 to 4 leave the row as
// stored.
void UnfilterRow(uint8_t type, uint8_t* row, const uint8_t* prev, int64_t n, int bpp) {
  switch (type) {
    case 1:  // Sub
      // The first bpp bytes have no left neighbour and stay as stored.
      for (int64_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      break;
    case 2:  // Up
      // On a first row the byte above counts as 0, so Up leaves the row unchanged.
      if (prev)
        for (int64_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
      break;
    case 3:  // Average
      if (prev) {
        // The first bpp bytes have no left neighbour, which counts as 0.
        for (int64_t i = 0; i < bpp && i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + (prev[i] >> 1));
        for (int64_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
      } else {
        // With no row above, the above byte counts as 0 and only half the left byte is added.
        for (int64_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] >> 1));
      }
      break;
    case 4:  // Paeth
      if (prev) {
        // With left and upper-left at 0, Paeth picks the byte above for the first bpp bytes.
        for (int64_t i = 0; i < bpp && i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + prev[i]);
        for (int64_t i = bpp; i < n; ++i)
          row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - bpp], prev[i], prev[i - bpp]));
      } else {
        // With no row above, Paeth(a, 0, 0) always returns a, so the filter reduces to Sub.
        for (int64_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      }
      break;
    default:
      break;
  }
}

// Copies `count` unfiltered pixels (c bytes each) to the outputs: colour
// bytes to pixel positions dst, dst + step, ..., and for types 4 and 6 the
// last byte of each pixel to the alpha output.
void SplitPixels(const uint8_t* src, int64_t count, int c, bool hasAlpha, uint8_t* pix, uint8_t* alpha, int64_t dst,
                 int64_t step) {
  // dst is a pixel index in the output, not a byte offset; the colour stride is c without alpha
  // and c - 1 with it.
  if (!hasAlpha) {
    if (step == 1) {
      // Step 1 is a non-interlaced row whose pixels lie side by side, so it is copied in one
      // block.
      std::memcpy(pix + dst * c, src, static_cast<size_t>(count * c));
      return;
    }
    for (int64_t i = 0; i < count; ++i, src += c, dst += step)
      for (int k = 0; k < c; ++k) pix[dst * c + k] = src[k];
    return;
  }
  if (c == 4) {
    for (int64_t i = 0; i < count; ++i, src += 4, dst += step) {
      uint8_t* o = pix + dst * 3;
      o[0] = src[0];
      o[1] = src[1];
      o[2] = src[2];
      alpha[dst] = src[3];
    }
  } else {
    for (int64_t i = 0; i < count; ++i, src += 2, dst += step) {
      pix[dst] = src[0];
      alpha[dst] = src[1];
    }
  }
}

}  // namespace

void MakePngChunk(const uint8_t* data, size_t size, const char type[4], ByteArray& out) {
  size_t done = 0;
  do {
    // Example: 20000 bytes become pieces of 8192, 8192 and 3616. Size 0 still yields one empty
    // chunk, because the loop body runs once.
    const size_t piece = std::min(kPngChunkPiece, size - done);
    PutBE32(out, static_cast<uint32_t>(piece));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data + done, data + done + piece);
    // The CRC covers the four type bytes and the data but not the length, which is why it starts
    // at typeAt.
    PutBE32(out, CRC::Crc32(out.data() + typeAt, piece + 4));
    done += piece;
  } while (done < size);
}

void PNG::ResetHeader() {
  width_ = height_ = 0;
  // Leaves the transfer fields and the tRNS state alone; LoadPNGData clears the latter itself.
  bitDepth_ = colorType_ = interlaced_ = compressType_ = filter_ = 0;
}

// --- writing ----------------------------------------------------------------

bool PNG::CreatePNGByteData(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                            const ByteArray& alpha, ByteArray& out, bool adam7) {
  // Builds into a local, so out keeps its old contents when writing fails.
  ByteArray stream;
  if (!WriteStream(colorType, maxSample, palette, colour, alpha, stream, adam7)) return false;
  out = std::move(stream);
  return true;
}

bool PNG::WriteStream(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                      const ByteArray& alpha, ByteArray& out, bool adam7) {
  const int c = SamplesPerPixel(colorType);
  // Colour types 1 and 5, and any other value SamplesPerPixel does not list, fail here.
  if (c == 0) return false;
  // Samples are bytes: a larger maximum would announce 16-bit samples that
  // the inputs do not carry.
  if ((colorType == kPngRGB || colorType == kPngRGBA) && maxSample > 256) return false;
  const int64_t w = width_, h = height_;
  if (w < 1 || h < 1) return false;
  const bool hasAlpha = HasAlphaSample(colorType);
  const int cc = hasAlpha ? c - 1 : c;
  // Dividing instead of multiplying w * h * cc keeps the test free of overflow. For example, 16x16
  // RGB needs 768 colour bytes, and 767 fails because 767 / 3 / 16 = 15 < 16.
  if (static_cast<int64_t>(colour.size()) / cc / w < h) return false;
  // Alpha needs one byte per pixel, tested the same way.
  if (hasAlpha && static_cast<int64_t>(alpha.size()) / w < h) return false;

  // Afterwards the header getters report the written stream: depth 8 and the colour type asked
  // for.
  bitDepth_ = 8;
  colorType_ = colorType;

  const uint8_t* alphaSamples = hasAlpha ? alpha.data() : nullptr;
  ByteArray data = adam7 ? InterlaceAdam7(w, h, cc, colour.data(), alphaSamples)
                         : FilteredRows(w, h, cc, colour.data(), alphaSamples);
  // CompressByteArray replaces the rows with their zlib data in place; a nonzero result fails the
  // write.
  if (CompressByteArray(data) != 0) return false;

  ByteArray s;
  // Capacity covers the compressed data, 12 bytes of chunk framing per 8192-byte piece, the fixed
  // chunks, and the palette and alpha.
  s.reserve(data.size() + data.size() / kPngChunkPiece * 12 + 512 + palette.size() + alpha.size());
  s.insert(s.end(), std::begin(kSignature), std::end(kSignature));
  ByteArray ihdr;
  PutBE32(ihdr, static_cast<uint32_t>(width_));
  PutBE32(ihdr, static_cast<uint32_t>(height_));
  ihdr.push_back(static_cast<uint8_t>(bitDepth_));
  ihdr.push_back(static_cast<uint8_t>(colorType_));
  ihdr.push_back(0);  // compression method
  ihdr.push_back(0);  // filter method
  // Interlace method is 1 for Adam7 and 0 for none.
  ihdr.push_back(adam7 ? 1 : 0);
  MakePngChunk(ihdr.data(), ihdr.size(), "IHDR", s);
  MakeTextChunks(s);
  // Palette images always get both PLTE and tRNS, taken from the buffers as given.
  if (colorType == kPngPalette) {
    MakePngChunk(palette.data(), palette.size(), "PLTE", s);
    MakePngChunk(alpha.data(), alpha.size(), "tRNS", s);
  }
  MakePngChunk(data.data(), data.size(), "IDAT", s);
  // IEND carries no data, so it is appended as a constant chunk with its CRC included.
  s.insert(s.end(), std::begin(kIEND), std::end(kIEND));
  out = std::move(s);
  return true;
}

bool PNG::CreatePNGFile(int32_t colorType, int32_t maxSample, const ByteArray& palette, const ByteArray& colour,
                        const ByteArray& alpha, const QString& path, bool adam7) {
  const QString p = path.trimmed();
  if (p.isEmpty() || !QDir::isAbsolutePath(p)) return false;
  ByteArray stream;
  if (!WriteStream(colorType, maxSample, palette, colour, alpha, stream, adam7)) return false;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // cancelled write leaves any existing file as it was.
  QSaveFile f(p);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size())) !=
      static_cast<qint64>(stream.size())) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

// --- reading ----------------------------------------------------------------

bool PNG::LoadPNGFile(const QString& path, ByteArray& palette, ByteArray& pixels, ByteArray& alpha) {
  const QString p = path.trimmed();
  if (p.isEmpty()) return false;
  QByteArray bytes;
  if (!ReadWholeFile(p, bytes, kMaxPictureFileBytes)) return false;
  return LoadPNGData(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()),
                     palette, pixels, alpha);
}

bool PNG::LoadPNGData(const ByteArray& data, ByteArray& palette, ByteArray& pixels, ByteArray& alpha) {
  return LoadPNGData(data.data(), data.size(), palette, pixels, alpha);
}

bool PNG::ReadIHDR(const uint8_t* p, size_t n) {
  // The IHDR data starts with 13 bytes: width, height, depth, colour type, compression, filter and
  // interlace; any bytes after them are ignored.
  if (n < 13) return false;
  const uint32_t w = GetBE32(p), h = GetBE32(p + 4);
  if (!PictureFits(w, h)) return false;
  // Colour types 1, 5 and anything above 6 fail.
  if (SamplesPerPixel(p[9]) == 0 || p[9] > 6) return false;
  // The depths each colour type allows.
  const int d = p[8];
  const bool depthOk = p[9] == kPngGray      ? (d == 1 || d == 2 || d == 4 || d == 8 || d == 16)
                       : p[9] == kPngPalette ? (d == 1 || d == 2 || d == 4 || d == 8)
                                             : (d == 8 || d == 16);
  if (!depthOk) return false;
  // Compression and filter method must be 0, and interlace must be 0 or 1.
  if (p[10] != 0 || p[11] != 0 || p[12] > 1) return false;
  // The fields are set only after every check passes, so a rejected IHDR leaves them as
  // ResetHeader left them.
  width_ = static_cast<int32_t>(w);
  height_ = static_cast<int32_t>(h);
  bitDepth_ = p[8];
  colorType_ = p[9];
  compressType_ = p[10];
  filter_ = p[11];
  interlaced_ = p[12];
  return true;
}

bool PNG::LoadPNGData(const uint8_t* p, size_t n, ByteArray& palette, ByteArray& pixels, ByteArray& alpha) {
  EmptyBytes(palette);
  EmptyBytes(pixels);
  EmptyBytes(alpha);
  ResetHeader();
  hasTRNS_ = false;
  trnsLength_ = 0;
  keyAlpha_.clear();
  // Returns everything to the state set above, so a false return leaves emptied outputs and zeroed
  // header fields, whatever was decoded so far.
  auto fail = [&] {
    EmptyBytes(palette);
    EmptyBytes(pixels);
    EmptyBytes(alpha);
    ResetHeader();
    hasTRNS_ = false;
    trnsLength_ = 0;
    keyAlpha_.clear();
    return false;
  };

  // The chunk walk.  The signature is not looked at, nor are the CRCs; but
  // IHDR must come first and every chunk must lie inside the data.
  bool haveIHDR = false;
  ByteArray pal, trns, idat;
  bool havePal = false;
  // Reading starts past the 8 signature bytes; data of 8 bytes or fewer never enters the loop and
  // then fails for lack of IHDR.
  size_t pos = 8;
  while (pos < n) {
    if (n - pos < 8) return fail();
    const uint32_t len = GetBE32(p + pos);
    const uint8_t* type = p + pos + 4;
    // Lengths of 2^31 or more fail, as do types whose first byte has bit 7 set.
    if (len >= 0x80000000u || (type[0] & 0x80)) return fail();
    pos += 8;
    // IEND ends the walk before its length and CRC are checked; data that runs out without an IEND
    // also ends it normally.
    if (std::memcmp(type, "IEND", 4) == 0) break;
    // The body and its 4-byte CRC must fit in what is left; the test uses subtractions, so no sum
    // can wrap.
    if (len > n - pos || n - pos - len < 4) return fail();
    const uint8_t* body = p + pos;
    const bool isIHDR = std::memcmp(type, "IHDR", 4) == 0;
    // Fails when the first chunk is not IHDR, or when IHDR appears again.
    if (isIHDR == haveIHDR) return fail();  // IHDR first, and only once
    if (isIHDR) {
      if (!ReadIHDR(body, len)) return fail();
      haveIHDR = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      pal.assign(body, body + len);
      havePal = true;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      trns.assign(body, body + len);
      hasTRNS_ = true;
      trnsLength_ = len;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // IDAT pieces are joined in order into one zlib stream; chunk types not handled here are
      // skipped.
      idat.insert(idat.end(), body, body + len);
    }
    pos += static_cast<size_t>(len) + 4;
  }
  if (!haveIHDR) return fail();

  // An empty PLTE leaves the palette as emptied, one zero byte.
  if (havePal && !pal.empty()) palette = std::move(pal);
  const bool hasAlpha = HasAlphaSample(colorType_);
  // A grey or RGB colour key: the sample values (at the image's depth) of
  // the pixels that are transparent.
  const int c = SamplesPerPixel(colorType_);
  const int depth = bitDepth_;
  int key[3] = {-1, -1, -1};
  // Grey needs 2 tRNS bytes and RGB needs 6, since each key sample is a 16-bit big-endian value.
  const bool keyed = (colorType_ == kPngGray || colorType_ == kPngRGB) && hasTRNS_ &&
                     trns.size() >= static_cast<size_t>(2 * c);
  if (keyed)
    for (int k = 0; k < c; ++k) key[k] = (trns[2 * k] << 8) | trns[2 * k + 1];
  // For types without an alpha sample the raw tRNS bytes are handed out as alpha: per-entry alpha
  // for palettes, the key bytes for grey and RGB.
  if (!hasAlpha && hasTRNS_ && !trns.empty()) alpha = std::move(trns);
  // Without IDAT the load succeeds with pixels emptied, while the header fields, palette and tRNS
  // output stay set.
  if (idat.empty()) return true;

  const int cc = hasAlpha ? c - 1 : c;
  const int64_t w = width_, h = height_;
  const bool adam7 = interlaced_ == 1;
  // Bits and bytes of a stored pixel; filters work on whole bytes.
  const int pixelBits = c * depth;
  // Sub-byte pixels are filtered per byte, so filterBytes never drops below 1; 1-bit grey gives 1,
  // 8-bit RGB gives 3 and 16-bit RGBA gives 8.
  const int filterBytes = std::max(1, pixelBits / 8);
  // Rows round up to whole bytes: 10 pixels of 1-bit grey take (10 + 7) / 8 = 2 bytes.
  const auto rowBytesOf = [&](int64_t pw) { return (pw * pixelBits + 7) / 8; };
  // The rows are inflated one at a time and unfiltered against the row
  // above; the whole stream must inflate to exactly these rows.
  // Deflate expands by at most 1032 to 1: data too short for the rows it
  // must hold fails before any buffer is sized for the image.
  int64_t needed = 0;
  // Pass -1 is the single non-interlaced pass; with Adam7, passes 0 to 6 run.
  for (int pass = adam7 ? 0 : -1; pass < (adam7 ? 7 : 0); ++pass) {
    const int64_t pw = pass < 0 ? w : PassExtent(w, kAdam7ColStart[pass], kAdam7ColStep[pass]);
    const int64_t ph = pass < 0 ? h : PassExtent(h, kAdam7RowStart[pass], kAdam7RowStep[pass]);
    // Each row counts its filter byte, and passes with no columns add nothing, matching the
    // reading loop below.
    if (pw > 0) needed += ph * (rowBytesOf(pw) + 1);
  }
  const int64_t expected = needed;
  if (needed > static_cast<int64_t>(idat.size()) * 1032 + 1032) return fail();
  InflateStream z(idat.data(), idat.size(), expected);

  // Holds colour samples only; alpha is kept apart in alp, one byte per pixel.
  ByteArray pix(static_cast<size_t>(w * h * cc));
  ByteArray alp(hasAlpha ? static_cast<size_t>(w * h) : 0);
  // Two row buffers sized for the full width, the widest any pass can be, alternate as the current
  // and previous row.
  ByteArray rowA(static_cast<size_t>(rowBytesOf(w) + 1)), rowB(rowA.size());
  ByteArray eight(static_cast<size_t>(w * c));  // one row at 8 bits per sample
  // Every pixel starts opaque, and only key matches are set to 0.
  if (keyed) keyAlpha_.assign(static_cast<size_t>(w * h), 255);
  const int maxSample = (1 << depth) - 1;
  for (int pass = adam7 ? 0 : -1; pass < (adam7 ? 7 : 0); ++pass) {
    const int rowStart = pass < 0 ? 0 : kAdam7RowStart[pass], rowStep = pass < 0 ? 1 : kAdam7RowStep[pass];
    const int colStart = pass < 0 ? 0 : kAdam7ColStart[pass], colStep = pass < 0 ? 1 : kAdam7ColStep[pass];
    const int64_t pw = PassExtent(w, colStart, colStep);
    if (pw == 0) continue;  // pass rows without pixels have no filter byte
    const int64_t rowBytes = rowBytesOf(pw);
    uint8_t* cur = rowA.data();
    // prev restarts as null in each pass, because the first row of a pass has no row above.
    uint8_t* prev = nullptr;
    for (int64_t y = rowStart; y < h; y += rowStep) {
      // Each read takes the filter byte plus rowBytes; a stream that ends early fails the load.
      if (!z.Read(cur, static_cast<size_t>(rowBytes + 1))) return fail();
      UnfilterRow(cur[0], cur + 1, prev ? prev + 1 : nullptr, rowBytes, filterBytes);
      const uint8_t* samples = cur + 1;
      // Only 8-bit samples without a key are used straight from the row; every other case goes
      // through eight.
      if (depth != 8 || keyed) {
        const uint8_t* in = cur + 1;
        for (int64_t i = 0; i < pw; ++i) {
          bool match = keyed;
          for (int k = 0; k < c; ++k) {
            const int64_t s = i * c + k;
            int v;
            // A 16-bit sample joins two bytes. A sub-byte sample is shifted out of its byte: at
            // depth 2, sample 5 sits in byte 5 * 2 / 8 = 1, is shifted right by 8 - 2 - 10 % 8 = 4
            // and is masked with 3.
            if (depth == 16) v = (in[2 * s] << 8) | in[2 * s + 1];
            else if (depth == 8) v = in[s];
            else v = (in[s * depth / 8] >> (8 - depth - (s * depth) % 8)) & maxSample;
            // A pixel matches only when every one of its samples equals the key, compared at the
            // stored depth before any scaling.
            if (match && v != key[k]) match = false;
            // 16-bit samples keep their high byte, while 1-, 2- and 4-bit samples are multiplied
            // by 255, 85 and 17, so value 2 at depth 2 becomes 170; palette indices are kept as
            // they are.
            eight[static_cast<size_t>(s)] = static_cast<uint8_t>(
                depth == 16 ? v >> 8 : depth == 8 || colorType_ == kPngPalette ? v : v * (255 / maxSample));
          }
          // colStart + i * colStep maps the pass pixel back to its column in the full image.
          if (match) keyAlpha_[static_cast<size_t>(y * w + colStart + i * colStep)] = 0;
        }
        samples = eight.data();
      }
      // The pass's pixels land at row y starting at colStart, colStep pixels apart.
      SplitPixels(samples, pw, c, hasAlpha, pix.data(), alp.data(), y * w + colStart, colStep);
      prev = cur;
      // The row just finished becomes prev, and the next one is read into the other buffer.
      cur = cur == rowA.data() ? rowB.data() : rowA.data();
    }
  }
  if (!z.Finish()) return fail();
  // The outputs are replaced only here, after every row has been read and the stream finished.
  pixels = std::move(pix);
  if (hasAlpha) alpha = std::move(alp);
  return true;
}

}  // namespace gly
