/*
 * Reads and sizes the images of one-image icon files. It converts the 22-byte head (a 6-byte file
 * header plus one 16-byte directory entry) to and from bytes and works out the sizes of the parts
 * of a BMP icon image. ParseSingleImageIcon checks the file's size, reads the head, and then
 * parses the image at offset 22 as a BMP (a 40-byte info header) or as a PNG into a ParsedIcon:
 * colour picture, transparency flags and, where there is one, alpha. FitFrame then shrinks a frame
 * that is too large for the editor and records the size it had.
 */
#include "iconfile/IconFormat.h"

#include <QtEndian>
#include <cmath>

#include "iconfile/IconFound.h"
#include "iconfile/PngGlue.h"
#include "platform/PictureControl.h"
#include "platform/RecordFile.h"

namespace gly {

// Bytes 0 to 5 hold the file header and bytes 6 to 21 the one directory entry, all little-endian.
QByteArray IconFileHeader::Bytes() const {
  QByteArray b(22, '\0');
  PutLE16(b, 0, Reserved);
  PutLE16(b, 2, Type);
  PutLE16(b, 4, Count);
  b[6] = static_cast<char>(Width);
  b[7] = static_cast<char>(Height);
  b[8] = static_cast<char>(ColorCount);
  b[9] = static_cast<char>(Reserved2);
  PutLE16(b, 10, Planes);
  PutLE16(b, 12, BitCount);
  PutLE32(b, 14, BytesInRes);
  PutLE32(b, 18, ImageOffset);
  return b;
}

// p must point at 22 readable bytes.
IconFileHeader IconFileHeader::From(const uint8_t* p) {
  IconFileHeader h;
  h.Reserved = static_cast<uint16_t>(GetLE16(p));
  h.Type = static_cast<uint16_t>(GetLE16(p + 2));
  h.Count = static_cast<uint16_t>(GetLE16(p + 4));
  h.Width = p[6];
  h.Height = p[7];
  h.ColorCount = p[8];
  h.Reserved2 = p[9];
  h.Planes = static_cast<uint16_t>(GetLE16(p + 10));
  h.BitCount = static_cast<uint16_t>(GetLE16(p + 12));
  h.BytesInRes = GetLE32(p + 14);
  h.ImageOffset = GetLE32(p + 18);
  return h;
}

// Rows are padded to 4 bytes. For example, width 32, bitmapHeight 64 and 4 bits give a stride of
// 16, a colour size of 512, a mask stride of 4, a mask size of 128 and a table of 64. bytesInRes
// is then 40 + 64 + 512 + 128 = 744. Any other depth leaves colourStride, colourSize and
// tableBytes as the caller passed them.
void GetIconImageSizes(int width, int bitmapHeight, int bitCount, int32_t& bytesInRes, int32_t& colourStride,
                       int32_t& colourSize, int32_t& maskStride, int32_t& maskSize, int32_t& tableBytes) {
  // bitmapHeight counts the colour rows and the mask rows together, so the picture is half as
  // high.
  const int h = bitmapHeight / 2;
  switch (bitCount) {
    case 1: colourStride = 4 * ((width + 31) / 32); tableBytes = 8; break;
    case 4: colourStride = 4 * ((width + 7) / 8); tableBytes = 64; break;
    case 8: colourStride = 4 * ((width + 3) / 4); tableBytes = 1024; break;
    case 16: colourStride = 4 * ((2 * width + 3) / 4); tableBytes = 0; break;
    case 24: colourStride = 4 * ((3 * width + 3) / 4); tableBytes = 0; break;
    case 32: colourStride = 4 * width; tableBytes = 0; break;
    default: break;
  }
  if (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32)
    colourSize = colourStride * h;
  maskStride = 4 * ((width + 31) / 32);
  maskSize = maskStride * h;
  bytesInRes = 40 + tableBytes + colourSize + maskSize;
}

void SetEntryColorCount(IconFileHeader& header) {
  const int16_t bits = static_cast<int16_t>(header.BitCount);
  if (bits <= 0) return;
  // An 8-bit or deeper image gets a ColorCount of 0; a depth of 0 or below leaves the header
  // untouched.
  header.ColorCount = bits == 1 ? 2 : bits == 4 ? 16 : 0;
  header.Planes = 1;
  header.Reserved2 = 0;
}

bool ImageKeepsInversion(int width, int height, int bitCount) {
  // 256 x 256 never keeps inversion; other sizes keep it at 1, 4, 8 and 24 bits, but not at 16 or
  // 32.
  if (width == 256 && height == 256) return false;
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
}

// k is the row-major pixel index. Only an image without alpha, whose pixel k is marked transparent
// and is not black, gives a result. With a white ground and a green colour 0x00FF00 it gives
// opaque 0xFF00FF.
std::optional<QRgb> InvertedOver(const ParsedIcon& icon, size_t k, QRgb ground) {
  const int w = icon.colour.width();
  if (!icon.alpha.empty() || k >= icon.transparent.size() || !icon.transparent[k] || w <= 0) return std::nullopt;
  const int x = static_cast<int>(k % static_cast<size_t>(w)), y = static_cast<int>(k / static_cast<size_t>(w));
  if (y >= icon.colour.height()) return std::nullopt;
  const QRgb colour = reinterpret_cast<const QRgb*>(icon.colour.constScanLine(y))[x] & 0x00FFFFFFu;
  if (colour == 0) return std::nullopt;
  return 0xFF000000u | ((ground ^ colour) & 0x00FFFFFFu);
}

// For example, a 4-bit ICON resource of 744 bytes leaves 744 - 64 - 40 = 640 bytes of pixel data.
// The 40-byte header is taken off only for the type "ICON", ignoring case.
void GetPixelDataSize(int32_t& size, int32_t resourceSize, int bitCount, const QString& resourceType) {
  size = resourceSize;
  if (bitCount == 1) size -= 8;
  else if (bitCount == 4) size -= 64;
  else if (bitCount == 8) size -= 1024;
  if (resourceType.compare(QLatin1String("ICON"), Qt::CaseInsensitive) == 0) size -= 40;
}

namespace {

// why is set only when the caller asked for it. The result is always false, so callers can return
// it directly.
bool Fail(QString* why, const char* text) {
  if (why) *why = QString::fromLatin1(text);
  return false;
}

// Frames up to this side are read (and fitted when the editor cannot hold them).
constexpr int kMaxFrameSide = 1024;

void FitFrame(ParsedIcon& icon) {
  const QSize to = FittedFrameSize(icon.width, icon.height);
  if (to == QSize(icon.width, icon.height)) return;
  const int w = icon.width, h = icon.height;
  // The scaler keeps colours only: the alpha goes through it as a grey picture.
  QImage alpha(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const int a = icon.transparent[i] ? 0 : (icon.alpha.empty() ? 255 : icon.alpha[i]);
      alpha.setPixel(x, y, qRgb(a, a, a));
    }
  const QImage colour = ScaledPicture(icon.colour, to.width(), to.height());
  const QImage scaledAlpha = ScaledPicture(alpha, to.width(), to.height());
  icon.fittedFromWidth = w;
  icon.fittedFromHeight = h;
  icon.width = to.width();
  icon.height = to.height();
  // After fitting, the frame is always 32-bit with no colour table; pixels whose scaled alpha is 0
  // become transparent.
  icon.bitCount = 32;
  icon.table.clear();
  icon.colour = colour;
  icon.alpha.assign(static_cast<size_t>(icon.width) * icon.height, 255);
  icon.transparent.assign(icon.alpha.size(), 0);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      const size_t i = static_cast<size_t>(y) * icon.width + x;
      // The grey picture has equal channels, so its red channel is the alpha.
      icon.alpha[i] = static_cast<uint8_t>(qRed(scaledAlpha.pixel(x, y)));
      icon.transparent[i] = icon.alpha[i] == 0 ? 1 : 0;
    }
}

bool ParseBmp(const QByteArray& file, ParsedIcon& out, QString* why) {
  const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
  const int64_t n = file.size();
  // The 62 bytes are the 22-byte head plus the 40-byte info header; the colour table starts at 62.
  if (n < 62) return Fail(why, "too short for an image header");
  const uint8_t* bih = p + 22;
  const int32_t w = static_cast<int32_t>(GetLE32(bih + 4));
  const int32_t h2 = static_cast<int32_t>(GetLE32(bih + 8));
  const int planes = GetLE16(bih + 12);
  const int bits = GetLE16(bih + 14);
  const uint32_t compression = GetLE32(bih + 16);
  // h2 is the header's doubled height, so it must be even and between 2 and 2048.
  if (w < 1 || w > kMaxFrameSide || h2 < 2 || h2 > 2 * kMaxFrameSide || (h2 % 2) != 0)
    return Fail(why, "size out of range");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Fail(why, "unsupported depth");
  if (compression != 0) return Fail(why, "compressed image");
  if (planes > 1) return Fail(why, "more than one plane");
  const int h = h2 / 2;
  int32_t bytesInRes = 0, stride = 0, colourSize = 0, maskStride = 0, maskSize = 0, tableBytes = 0;
  GetIconImageSizes(w, h2, bits, bytesInRes, stride, colourSize, maskStride, maskSize, tableBytes);
  const int64_t colourAt = 62 + tableBytes;
  const int64_t maskAt = colourAt + colourSize;
  // Where the image ends: the rule every reader of icon files keeps.  Some
  // writers leave out the AND mask of 32-bit images; their alpha then says
  // which pixels are transparent.
  const ImageProbe probe = ProbeListedImage(file, 22, out.header.BytesInRes);
  // A PNG image can never be parsed as a BMP. The probe also says whether a 32-bit image was
  // written without its AND mask.
  if (!probe.ok || probe.png) return Fail(why, "image runs past the end of the file");
  const bool maskMissing = probe.maskless;
  // The mask's bytes are counted only when the mask is present.
  if (maskAt + (maskMissing ? 0 : maskSize) > n) return Fail(why, "image runs past the end of the file");
  out.kind = IconImageKind::Bmp;
  out.width = w;
  out.height = h;
  out.bitCount = bits;
  if (bits <= 8) {
    out.table.resize(size_t{1} << bits);
    for (size_t k = 0; k < out.table.size(); ++k) {
      const uint8_t* c = p + 62 + 4 * k;
      // Table entries are stored as blue, green, red, unused.
      out.table[k] = RGB(c[2], c[1], c[0]);
    }
  }
  out.colour = QImage(w, h, QImage::Format_RGB32);
  out.transparent.assign(static_cast<size_t>(w) * h, 0);
  if (bits == 32) out.alpha.assign(static_cast<size_t>(w) * h, 255);
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom-up, so y = 0 reads the last stored row.
    const uint8_t* row = p + colourAt + static_cast<int64_t>(stride) * (h - 1 - y);
    const uint8_t* mrow = maskMissing ? nullptr : p + maskAt + static_cast<int64_t>(maskStride) * (h - 1 - y);
    auto* dst = reinterpret_cast<QRgb*>(out.colour.scanLine(y));
    for (int x = 0; x < w; ++x) {
      Rgb c = 0;
      switch (bits) {
        // The highest bit comes first: x = 9 reads byte 1, shifted right by 6.
        case 1: c = out.table[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
        // The high nibble holds the even pixel.
        case 4: c = out.table[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
        case 8: c = out.table[row[x]]; break;
        case 24: c = RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        default:
          c = RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
          out.alpha[static_cast<size_t>(y) * w + x] = row[4 * x + 3];
          break;
      }
      dst[x] = ToQRgb(c);
      out.transparent[static_cast<size_t>(y) * w + x] =
          maskMissing ? (out.alpha[static_cast<size_t>(y) * w + x] == 0) : ((mrow[x >> 3] >> (7 - (x & 7))) & 1);
    }
  }
  if (bits == 32) {
    // The alpha channel rules a 32-bit image: a pixel is transparent where
    // its alpha is 0, whatever the AND mask says (writers set mask bits for
    // faint pixels too, whose colour must not be lost).  An image whose alpha
    // is 0 everywhere was written for the mask alone.
    bool anyAlpha = false;
    // If any alpha is non-zero the alpha decides transparency. If every alpha is 0, the alpha is
    // rebuilt from the mask as 0 or 255.
    for (uint8_t a : out.alpha) anyAlpha |= a != 0;
    for (size_t i = 0; i < out.alpha.size(); ++i) {
      if (anyAlpha) out.transparent[i] = out.alpha[i] == 0;
      else out.alpha[i] = out.transparent[i] ? 0 : 255;
    }
  }
  return true;
}

bool ParsePng(const QByteArray& file, ParsedIcon& out, QString* why) {
  // The size IHDR gives, checked before anything is decoded.
  if (file.size() >= 22 + 24 && file.mid(22 + 12, 4) == "IHDR") {
    const auto* ihdr = reinterpret_cast<const uchar*>(file.constData()) + 22 + 16;
    const uint32_t w = qFromBigEndian<uint32_t>(ihdr), h = qFromBigEndian<uint32_t>(ihdr + 4);
    if (w > kMaxFrameSide || h > kMaxFrameSide) return Fail(why, "size out of range");
  }
  out.pngStream = file.mid(22);
  auto png = DecodePngStream(out.pngStream);
  if (!png) return Fail(why, "the PNG image does not decode");
  const int w = png->pixels.width(), h = png->pixels.height();
  if (w < 1 || w > kMaxFrameSide || h < 1 || h > kMaxFrameSide) return Fail(why, "size out of range");
  out.kind = IconImageKind::Png;
  out.width = w;
  out.height = h;
  out.pngColourType = png->colourType;
  // An alpha channel, or a palette whose tRNS holds partial alphas, opens as
  // 32 bits with that alpha.
  bool partial = false;
  for (int y = 0; y < h && !partial; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(png->pixels.constScanLine(y));
    for (int x = 0; x < w && !partial; ++x) partial = qAlpha(src[x]) != 0 && qAlpha(src[x]) != 255;
  }
  // PNG colour types 4 and 6 carry an alpha channel; other types open as 32 bits only when some
  // pixel has a partial alpha.
  out.bitCount = (png->colourType == 4 || png->colourType == 6 || partial) ? 32 : 24;
  out.colour = QImage(w, h, QImage::Format_RGB32);
  out.transparent.assign(static_cast<size_t>(w) * h, 0);
  out.alpha.assign(static_cast<size_t>(w) * h, 255);
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(png->pixels.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.colour.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = qAlpha(src[x]);
      out.alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(a);
      out.transparent[static_cast<size_t>(y) * w + x] = a == 0 ? 1 : 0;
      // The colour is stored opaque; its alpha is kept apart in out.alpha.
      dst[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
    }
  }
  return true;
}

}  // namespace

std::optional<ParsedIcon> ParseSingleImageIcon(const QByteArray& file, QString* why) {
  // At least 30 bytes are needed: the 22-byte head, plus enough to tell a 40-byte info header from
  // the PNG signature at offset 22.
  if (file.size() < 22 + 8) {
    Fail(why, "too short");
    return std::nullopt;
  }
  if (file.size() > kMaxIconFileBytes) {
    Fail(why, "too large");
    return std::nullopt;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
  ParsedIcon out;
  out.header = IconFileHeader::From(p);
  bool ok = false;
  if (GetLE32(p + 22) == 40) ok = ParseBmp(file, out, why);
  else if (p[22] == 0x89 && p[23] == 'P' && p[24] == 'N' && p[25] == 'G') ok = ParsePng(file, out, why);
  else Fail(why, "no image header after the directory");
  if (!ok) return std::nullopt;
  FitFrame(out);
  return out;
}

QSize FittedFrameSize(int width, int height) {
  // Sizes up to 256 are kept, except where exactly one side is 256. For example, 256 x 100 becomes
  // 255 x round(99.6) = 255 x 100, 300 x 300 becomes 256 x 256, and 1024 x 10 becomes 255 x 2. A
  // side never drops below 1.
  if (width <= 256 && height <= 256 && (width == 256) == (height == 256)) return {width, height};
  if (width == height) return {256, 256};
  if (width > height) return {255, std::max(1, static_cast<int>(std::lround(255.0 * height / width)))};
  return {std::max(1, static_cast<int>(std::lround(255.0 * width / height))), 255};
}

QString FittedFrameMessage(const ParsedIcon& icon) {
  // This reads meaningfully only after FitFrame has set the fittedFrom sizes.
  return QStringLiteral("The image is %1 x %2 pixels. It was fitted to %3 x %4 pixels.")
      .arg(icon.fittedFromWidth)
      .arg(icon.fittedFromHeight)
      .arg(icon.width)
      .arg(icon.height);
}

}  // namespace gly
