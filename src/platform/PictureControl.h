#pragma once
// PictureControl: the picture control that loads a picture file and saves it
// as another picture type.  JPEG, TIFF and WBMP go through Qt's image
// writers; GIF as bytes the program's GIF codec made; TGA, WMF and EMF through
// small writers of our own (a WMF or EMF holds the picture as one
// device-independent bitmap record).  Every
// save replaces the target only when all its bytes are written.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/Rgb.h"

namespace gly {

class PictureControl {
 public:
  // The control's own size.  The written picture always has the size of the
  // loaded one.
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Loads a picture file (BMP through the program's own reader, other types
  // through Qt's readers).  False leaves the control empty.
  bool Load(const QString& path);
  void Clear() { image_ = QImage(); }
  bool IsEmpty() const { return image_.isNull(); }
  // The loaded picture, Format_RGB32.
  const QImage& Image() const { return image_; }

  // Each returns whether the file was written; an empty control writes nothing.
  bool SaveBmp(const QString& path) const;
  // Bytes made by an encoder of the caller's (the program's GIF codec).
  bool SaveEncoded(const QString& path, const QByteArray& bytes) const;
  // quality 1 to 100.
  bool SaveJpeg(const QString& path, int quality, bool grayscale, bool progressive) const;
  bool SaveWbmp(const QString& path) const;
  bool SaveTga(const QString& path) const;
  bool SaveTiff(const QString& path) const;
  bool SaveWmf(const QString& path) const;
  bool SaveEmf(const QString& path) const;

 private:
  QImage image_;
  int width_ = 0, height_ = 0;
};

// The main window's picture control.
PictureControl& wpdlx2();

// The control's resize: the picture resampled to width x height (smooth),
// Format_RGB32.  Null for a null picture or a size below 1.
QImage ScaledPicture(const QImage& image, int width, int height);

// The encoders behind the saves (empty on failure).
QByteArray EncodeJpeg(const QImage& image, int quality, bool grayscale, bool progressive);
QByteArray EncodeTiff(const QImage& image);
// One bit per pixel: white where the pixel's grey (qGray) is at least 128.
QByteArray EncodeWbmp(const QImage& image);
QImage WbmpMonochrome(const QImage& image);
// Uncompressed true-colour Targa, 24 bits per pixel.
QByteArray EncodeTga(const QImage& image);
// A placeable Windows metafile (96 units per inch, one unit per pixel) with
// one META_STRETCHDIB record.
QByteArray EncodeWmf(const QImage& image);
// An enhanced metafile (96 DPI) with one EMR_STRETCHDIBITS record.
QByteArray EncodeEmf(const QImage& image);
// The picture as a 24-bit device-independent bitmap: BITMAPINFOHEADER and
// bottom-up rows.
QByteArray PackedDib24(const QImage& image);

}  // namespace gly
