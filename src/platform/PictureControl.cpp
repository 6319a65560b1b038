/*
 * Loads pictures into an RGB32 QImage and writes them out again in several formats. Loading picks
 * a reader by extension or by the file's first bytes. The control keeps a selection clamped to the
 * picture, copies and pastes through the clipboard, runs filters that keep a key colour from
 * appearing, and rescales. Every save checks for an empty control, asks an encoder for bytes and
 * hands them to WriteBytes. JPEG, TIFF and WBMP bytes come from QImageWriter writing into memory;
 * TGA, WMF and EMF are assembled byte by byte, and the metafiles wrap the BMP encoder's output
 * with its 14-byte file header removed.
 */
#include "platform/PictureControl.h"

#include <QBuffer>
#include <QImageWriter>
#include <random>

#include "platform/BmpFile.h"
#include "platform/Picture.h"
#include "platform/PictureLimits.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"
#include "platform/Clipboard.h"
#include "platform/TgaFile.h"

#include <QFile>
#include <QFileInfo>

namespace gly {

namespace {

// An encoder signals refusal with an empty array; the result then carries only the path and no
// file is created or replaced.
SafeWriteResult WriteBytes(const QString& path, const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    SafeWriteResult nothing;
    nothing.path = path;
    return nothing;
  }
  return SafeWriteFile(path, bytes);
}

// Writes into a QByteArray through a QBuffer, so nothing reaches disk here; a failure to open or
// to write yields an empty array. A quality of -1 leaves the writer's own default.
QByteArray WithQt(const QImage& image, const char* format, int quality = -1, bool progressive = false) {
  QByteArray out;
  QBuffer buffer(&out);
  if (!buffer.open(QIODevice::WriteOnly)) return QByteArray();
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (progressive) writer.setProgressiveScanWrite(true);
  if (!writer.write(image)) return QByteArray();
  return out;
}

// Put32 takes int64_t, so unsigned constants such as the placeable key 0x9AC6CDD7u pass without
// narrowing to int.
void Put32(QByteArray& b, int at, int64_t v) { PutLE32(b, at, v); }
void Put16(QByteArray& b, int at, int v) { PutLE16(b, at, v); }

}  // namespace

void PictureControl::SetImage(const QImage& image) {
  image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

bool PictureControl::Filter(FilterMethod method, const FilterArgs& args) {
  if (image_.isNull()) return false;
  // The source is seeded once on first use, so later filters continue the same stream unless
  // SetRandomSource replaces it.
  if (!random_) random_ = SeededRandom(std::random_device{}());
  const bool guard = key_.has_value() && !IsMover(method) && method != FilterMethod::MaskEllipse;
  const QImage before = guard ? image_.copy() : QImage();
  if (!RunFilter(image_, method, args, random_)) return false;
  // A filter that changed the size has no pixel-for-pixel earlier state, so its result is kept
  // unchanged.
  if (!guard || image_.size() != before.size()) return true;
  const uint32_t key = ToQRgb(*key_);
  // The replacement colour is the key minus one when RedOf(key) is above 0, otherwise the key plus
  // one, so it always differs from the key.
  const uint32_t off = ToQRgb(RedOf(*key_) > 0 ? *key_ - 1 : *key_ + 1);
  for (int y = 0; y < image_.height(); ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    const uint32_t* in = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x)
      if (out[x] == key && in[x] != key) out[x] = off;
  }
  return true;
}

// A function-local static, built on first call and shared by every caller after that.
PictureControl& wpdlx2() {
  static PictureControl control;
  return control;
}

namespace {

// The lowercased text after the last dot, or empty when there is no dot or a slash follows it.
// "pic.TGA" gives "tga"; "a.b/c" gives "", because that dot belongs to a directory name.
QString Extension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 || path.indexOf(QLatin1Char('/'), dot) >= 0 ? QString() : path.mid(dot + 1).toLower();
}

// A file that starts as a BMP does ("BM"), whatever its name.
bool IsBmpFile(const QString& path) {
  // Only the first two bytes are read; a file that cannot be opened counts as not BMP.
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(2) == "BM";
}

}  // namespace

void PictureControl::Clear() {
  image_ = QImage();
  sel_ = {};
}

void PictureControl::SetSelection(int left, int top, int right, int bottom) {
  // The floor of 0 keeps std::clamp's upper bound from falling below its lower bound when no
  // picture is loaded.
  const int maxX = std::max(image_.width() - 1, 0), maxY = std::max(image_.height() - 1, 0);
  // Example on a 100 x 100 picture: SetSelection(50, 10, 5, 200) gives left 5, right 50, top 10,
  // bottom 99.
  sel_.left = std::clamp(std::min(left, right), 0, maxX);
  sel_.right = std::clamp(std::max(left, right), 0, maxX);
  sel_.top = std::clamp(std::min(top, bottom), 0, maxY);
  sel_.bottom = std::clamp(std::max(top, bottom), 0, maxY);
}

QImage PictureControl::SelectedImage() const {
  if (image_.isNull() || !HasSelection()) return QImage();
  // The sides are inclusive, so the width is right - left + 1.
  return image_.copy(sel_.left, sel_.top, sel_.right - sel_.left + 1, sel_.bottom - sel_.top + 1);
}

void PictureControl::CopyWhole() const {
  if (!image_.isNull()) Clipboard::SetImage(image_);
}

void PictureControl::CopySelection() const {
  const QImage region = SelectedImage();
  if (!region.isNull()) Clipboard::SetImage(region);
}

bool PictureControl::Paste() {
  // Clearing first means a clipboard with no picture leaves the control empty and without a
  // selection.
  Clear();
  SetImage(Clipboard::Image());
  return !image_.isNull();
}

bool PictureControl::Load(const QString& path) {
  // Clearing first means every false return below leaves the control empty.
  Clear();
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  const QString ext = Extension(path);
  static const QStringList kNoReader = {QStringLiteral("wmf"), QStringLiteral("emf"), QStringLiteral("pcx"),
                                        QStringLiteral("pcd"), QStringLiteral("psd"), QStringLiteral("psp"),
                                        QStringLiteral("sgi")};
  if (kNoReader.contains(ext)) return false;
  // Targa is chosen by extension alone, before the BMP test, so a .tga file that starts with "BM"
  // still goes to the Targa reader.
  if (ext == QLatin1String("tga") || ext == QLatin1String("icb") || ext == QLatin1String("vda") ||
      ext == QLatin1String("vst")) {
    if (auto tga = ReadTga(path)) image_ = *tga;
    return !image_.isNull();
  }
  // A BMP is ours alone to read: what our reader refuses is refused.
  if (IsBmpFile(path)) {
    if (auto bmp = ReadBmp(path)) image_ = *bmp;
    return !image_.isNull();
  }
  // Converting to RGB32 here keeps Qt-read pictures in the control's format.
  if (auto img = ReadPictureWithQt(path)) image_ = img->convertToFormat(QImage::Format_RGB32);
  return !image_.isNull();
}

QImage ScaledPicture(const QImage& image, int width, int height) {
  if (image.isNull() || width < 1 || height < 1) return QImage();
  // IgnoreAspectRatio stretches each axis on its own; SmoothTransformation gives the bilinear
  // result.
  return image.convertToFormat(QImage::Format_RGB32)
      .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool PictureControl::Resize(int width, int height) {
  // The result goes into a temporary first, so a refused size leaves image_ unchanged.
  const QImage scaled = ScaledPicture(image_, width, height);
  if (scaled.isNull()) return false;
  image_ = scaled;
  return true;
}

SafeWriteResult PictureControl::SaveBmp(const QString& path) const {
  // Unlike a refusal inside WriteBytes, an empty control returns a default result with no path
  // set.
  if (IsEmpty()) return {};
  return WriteBytes(path, EncodeBmp24(Picture(image_)));
}

SafeWriteResult PictureControl::SaveEncoded(const QString& path, const QByteArray& bytes) const {
  if (IsEmpty() || bytes.isEmpty()) return {};
  return WriteBytes(path, bytes);
}

SafeWriteResult PictureControl::SaveJpeg(const QString& path, int quality, bool grayscale, bool progressive) const {
  if (IsEmpty()) return {};
  return WriteBytes(path, EncodeJpeg(image_, quality, grayscale, progressive));
}

SafeWriteResult PictureControl::SaveWbmp(const QString& path) const {
  return IsEmpty() ? SafeWriteResult{} : WriteBytes(path, EncodeWbmp(image_));
}
SafeWriteResult PictureControl::SaveTga(const QString& path) const {
  return IsEmpty() ? SafeWriteResult{} : WriteBytes(path, EncodeTga(image_));
}
SafeWriteResult PictureControl::SaveTiff(const QString& path) const {
  return IsEmpty() ? SafeWriteResult{} : WriteBytes(path, EncodeTiff(image_));
}
SafeWriteResult PictureControl::SaveWmf(const QString& path) const {
  return IsEmpty() ? SafeWriteResult{} : WriteBytes(path, EncodeWmf(image_));
}
SafeWriteResult PictureControl::SaveEmf(const QString& path) const {
  return IsEmpty() ? SafeWriteResult{} : WriteBytes(path, EncodeEmf(image_));
}

QByteArray EncodeJpeg(const QImage& image, int quality, bool grayscale, bool progressive) {
  if (image.isNull()) return QByteArray();
  const QImage src = grayscale ? image.convertToFormat(QImage::Format_Grayscale8)
                               : image.convertToFormat(QImage::Format_RGB32);
  // Out-of-range qualities are pulled into 1..100: 0 becomes 1 and 150 becomes 100, so the
  // writer's default (-1) is never used here.
  return WithQt(src, "jpeg", std::clamp(quality, 1, 100), progressive);
}

QByteArray EncodeTiff(const QImage& image) {
  if (image.isNull()) return QByteArray();
  // RGB888 hands the writer 24 bits per pixel with no alpha channel.
  return WithQt(image.convertToFormat(QImage::Format_RGB888), "tiff");
}

QImage WbmpMonochrome(const QImage& image) {
  QImage mono(image.size(), QImage::Format_Mono);
  // Index 0 is black and index 1 is white; fill(0) starts every bit black.
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    uchar* out = mono.scanLine(y);
    for (int x = 0; x < src.width(); ++x)
      if (qGray(row[x]) >= 128) out[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
  }
  return mono;
}

QByteArray EncodeWbmp(const QImage& image) {
  if (image.isNull()) return QByteArray();
  return WithQt(WbmpMonochrome(image), "wbmp");
}

QByteArray EncodeTga(const QImage& image) {
  // Width and height are 16-bit header fields, so sides above 65535 are refused.
  if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) return QByteArray();
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  const int w = src.width(), h = src.height();
  QByteArray b(18, '\0');
  b[2] = 2;  // uncompressed true colour
  Put16(b, 12, w);
  Put16(b, 14, h);
  b[16] = 24;
  b[17] = 0;  // rows bottom-up
  // 18 header bytes, 3 bytes per pixel, then the 26-byte footer.
  b.reserve(18 + 3 * w * h + 26);
  // Rows go out last to first to match descriptor 0, and each pixel goes out blue, green, red.
  for (int y = h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      b.append(static_cast<char>(qBlue(row[x])));
      b.append(static_cast<char>(qGreen(row[x])));
      b.append(static_cast<char>(qRed(row[x])));
    }
  }
  // Version 2 footer: no extension and no developer area.
  b.append(QByteArray(8, '\0'));
  // The 17 characters end with the dot; the '\0' after them completes the 18-byte signature.
  b.append("TRUEVISION-XFILE.", 17);
  b.append('\0');
  return b;
}

QByteArray PackedDib24(const QImage& image) {
  if (image.isNull()) return QByteArray();
  // The BMP file without its 14-byte file header.
  return EncodeBmp24(Picture(image.convertToFormat(QImage::Format_RGB32))).mid(14);
}

QByteArray EncodeWmf(const QImage& image) {
  // Sizes are written as 16-bit words, so sides above 0x7FFF are refused.
  if (image.isNull() || image.width() > 0x7FFF || image.height() > 0x7FFF) return QByteArray();
  const int w = image.width(), h = image.height();
  const QByteArray dib = PackedDib24(image);

  // Records after the 18-byte header, each sized in 16-bit words.
  QByteArray records;
  // Each record holds its size in words (32 bits at offset 0), then the function code at 4, then
  // the parameters from 6. It is padded to an even length and returns its word count; two
  // parameters make 10 bytes, 5 words.
  auto record = [&](int function, const std::vector<int>& params, const QByteArray& tail = QByteArray()) {
    QByteArray r(6 + 2 * static_cast<int>(params.size()), '\0');
    for (size_t i = 0; i < params.size(); ++i) Put16(r, 6 + 2 * static_cast<int>(i), params[i]);
    r += tail;
    if (r.size() % 2) r.append('\0');
    Put32(r, 0, r.size() / 2);
    Put16(r, 4, function);
    records += r;
    return r.size() / 2;
  };
  record(0x020B, {0, 0});  // META_SETWINDOWORG: y, x
  record(0x020C, {h, w});  // META_SETWINDOWEXT: height, width
  // META_STRETCHDIB: the raster operation (SRCCOPY) as two words, the colour
  // usage, the source height, width, y and x, the destination height,
  // width, y and x, then the bitmap.
  QByteArray stretch(22, '\0');
  Put32(stretch, 0, 0x00CC0020);
  Put16(stretch, 4, 0);
  Put16(stretch, 6, h);
  Put16(stretch, 8, w);
  Put16(stretch, 10, 0);
  Put16(stretch, 12, 0);
  Put16(stretch, 14, h);
  Put16(stretch, 16, w);
  Put16(stretch, 18, 0);
  Put16(stretch, 20, 0);
  // This record carries the whole bitmap, so it is the largest, and its size goes into the
  // header's largest-record field.
  const int maxRecord = record(0x0F43, {}, stretch + dib);
  record(0x0000, {});  // META_EOF

  QByteArray header(18, '\0');
  Put16(header, 0, 1);       // in memory
  Put16(header, 2, 9);       // header size in words
  Put16(header, 4, 0x0300);  // version
  // The size in words counts this 18-byte header and the records, but not the 22-byte placeable
  // header.
  Put32(header, 6, (header.size() + records.size()) / 2);
  Put16(header, 10, 0);      // no objects
  Put32(header, 12, maxRecord);
  Put16(header, 16, 0);

  QByteArray placeable(22, '\0');
  // The bounding box runs from 0, 0 to w, h in units, with 96 units per inch matching one unit per
  // pixel.
  Put32(placeable, 0, 0x9AC6CDD7u);
  Put16(placeable, 4, 0);
  Put16(placeable, 6, 0);
  Put16(placeable, 8, 0);
  Put16(placeable, 10, w);
  Put16(placeable, 12, h);
  Put16(placeable, 14, 96);  // units per inch
  Put32(placeable, 16, 0);
  int checksum = 0;
  // The checksum is the XOR of the ten 16-bit words before it (bytes 0 to 19).
  for (int i = 0; i < 10; ++i) checksum ^= GetLE16(reinterpret_cast<const uint8_t*>(placeable.constData()) + 2 * i);
  Put16(placeable, 20, checksum);
  return placeable + header + records;
}

QByteArray EncodeEmf(const QImage& image) {
  if (image.isNull()) return QByteArray();
  const int w = image.width(), h = image.height();
  const QByteArray dib = PackedDib24(image);
  // The first 40 bytes are taken as the bitmap info header and the rest as the pixel rows, whose
  // offsets the record gives.
  const QByteArray bmi = dib.left(40);
  const QByteArray bits = dib.mid(40);

  // EMR_STRETCHDIBITS
  QByteArray stretch(80, '\0');
  // Type 81 with the record size 80 + dib; the bitmap info begins right after the fixed 80 bytes
  // and the rows follow it.
  Put32(stretch, 0, 81);
  Put32(stretch, 4, 80 + dib.size());
  Put32(stretch, 8, 0);  // bounds, inclusive
  Put32(stretch, 12, 0);
  Put32(stretch, 16, w - 1);
  Put32(stretch, 20, h - 1);
  Put32(stretch, 24, 0);  // xDest, yDest
  Put32(stretch, 28, 0);
  Put32(stretch, 32, 0);  // xSrc, ySrc
  Put32(stretch, 36, 0);
  Put32(stretch, 40, w);  // cxSrc, cySrc
  Put32(stretch, 44, h);
  Put32(stretch, 48, 80);  // offBmiSrc
  Put32(stretch, 52, bmi.size());
  Put32(stretch, 56, 80 + bmi.size());  // offBitsSrc
  Put32(stretch, 60, bits.size());
  Put32(stretch, 64, 0);           // DIB_RGB_COLORS
  Put32(stretch, 68, 0x00CC0020);  // SRCCOPY
  Put32(stretch, 72, w);           // cxDest, cyDest
  Put32(stretch, 76, h);
  stretch += dib;

  QByteArray eof(20, '\0');
  // EMR_EOF: type 14, size 20, no palette entries, palette offset 16, and the record size repeated
  // in the last field.
  Put32(eof, 0, 14);
  Put32(eof, 4, 20);
  Put32(eof, 8, 0);
  Put32(eof, 12, 16);
  Put32(eof, 16, 20);

  QByteArray header(88, '\0');
  Put32(header, 0, 1);
  Put32(header, 4, 88);
  Put32(header, 8, 0);  // bounds, device units, inclusive
  Put32(header, 12, 0);
  Put32(header, 16, w - 1);
  Put32(header, 20, h - 1);
  // The frame in hundredths of a millimetre at 96 pixels per inch.
  Put32(header, 24, 0);
  Put32(header, 28, 0);
  // Adding 48, half of 96, rounds to nearest before the inclusive -1: w = 96 gives 243888 / 96 =
  // 2540, minus 1 = 2539.
  Put32(header, 32, (static_cast<int64_t>(w) * 2540 + 48) / 96 - 1);
  Put32(header, 36, (static_cast<int64_t>(h) * 2540 + 48) / 96 - 1);
  Put32(header, 40, 0x464D4520);  // " EMF"
  Put32(header, 44, 0x00010000);
  // The total byte count of the three records: this header, the bitmap record and EOF.
  Put32(header, 48, header.size() + stretch.size() + eof.size());
  Put32(header, 52, 3);  // records
  Put16(header, 56, 1);  // handles (index 0 is reserved)
  Put16(header, 58, 0);
  Put32(header, 60, 0);  // no description
  Put32(header, 64, 0);
  Put32(header, 68, 0);  // no palette
  // 1920 pixels across 508 mm and 1080 across 286 mm both work out to about 96 pixels per inch.
  Put32(header, 72, 1920);  // reference device in pixels and millimetres (96 DPI)
  Put32(header, 76, 1080);
  Put32(header, 80, 508);
  Put32(header, 84, 286);
  return header + stretch + eof;
}

}  // namespace gly
