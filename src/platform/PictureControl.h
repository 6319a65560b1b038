#pragma once
// PictureControl: the picture control that loads a picture file and saves it
// as another picture type.  JPEG, TIFF and WBMP go through Qt's image
// writers; GIF as bytes the program's GIF codec made; TGA, WMF and EMF through
// small writers of our own (a WMF or EMF holds the picture as one
// device-independent bitmap record).  Every save goes through SafeWriteFile:
// it refuses a read-only file and replaces the target only when all its
// bytes are written.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

#include "platform/PictureFilters.h"
#include "platform/Rgb.h"
#include "platform/SafeFile.h"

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

  // Loads a picture file: a BMP (a file that starts with "BM", whatever its
  // name) through the program's own reader alone, Targa (.tga, .icb, .vda, .vst) through ours, the
  // other types through Qt's readers.  WMF, EMF, PCX, PCD, PSD, PSP and SGI
  // have no reader here.  Only a regular file is read (a pipe or a device is
  // never opened).  False leaves the control empty.
  bool Load(const QString& path);
  // Empties the picture and its selection.
  void Clear();
  bool IsEmpty() const { return image_.isNull(); }
  // The loaded picture, Format_RGB32.
  const QImage& Image() const { return image_; }
  // Makes `image` the current picture, at its own size, as the load of a
  // file would (the filters' staging hands pictures over in memory).  A null
  // image empties the control.
  void SetImage(const QImage& image);
  // ---- the picture as the user works on it ----
  // The selected rectangle in picture pixels, every side inclusive; a
  // rectangle with left = right or top = bottom counts as none.
  struct Selection {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Selection&) const = default;
  };
  const Selection& Selected() const { return sel_; }
  // Orders the corners and keeps them inside the picture.
  void SetSelection(int left, int top, int right, int bottom);
  bool HasSelection() const { return sel_.left != sel_.right && sel_.top != sel_.bottom; }
  // The selected region at its own size (null without a selection).
  QImage SelectedImage() const;
  // The pointer over the picture, picture pixels.
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  void SetPointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
  }
  // 1: the user drags out a rubber-band rectangle; 2: clicks only.
  int SelectionMode = 1;
  // 2: the picture shows at its own size (the only mode used).
  int DisplayMode = 2;
  // The user's clipboard: the whole picture, or the selected region, out;
  // the clipboard's picture in (false, with the control cleared, when the
  // clipboard holds none).
  void CopyWhole() const;
  void CopySelection() const;
  bool Paste();

  // Stretches the loaded picture to exactly width x height pixels (the whole
  // picture, not kept in proportion).  False when nothing is loaded or a side
  // is below 1; the picture is then left as it was.
  bool Resize(int width, int height);

  // Each returns whether the file was written and, when not, the system's
  // error; an empty control (or a picture the encoder refuses) writes
  // nothing and reports error 0.
  SafeWriteResult SaveBmp(const QString& path) const;
  // Bytes made by an encoder of the caller's (the program's GIF codec); no
  // bytes write nothing.
  SafeWriteResult SaveEncoded(const QString& path, const QByteArray& bytes) const;
  // quality 1 to 100.
  SafeWriteResult SaveJpeg(const QString& path, int quality, bool grayscale, bool progressive) const;
  SafeWriteResult SaveWbmp(const QString& path) const;
  SafeWriteResult SaveTga(const QString& path) const;
  SafeWriteResult SaveTiff(const QString& path) const;
  SafeWriteResult SaveWmf(const QString& path) const;
  SafeWriteResult SaveEmf(const QString& path) const;

  // Runs filter `method` on the current picture, which keeps its size.
  // False, with the picture untouched, when the control is empty.  While a
  // key colour is set (the staging's mark of the transparent pixels), no
  // colour filter writes it into a pixel that did not carry it: such a
  // result moves one step off it (red one lower, or one higher from 0).
  // Mask Ellipse paints its given colour as it is, the key included.
  bool Filter(FilterMethod method, const FilterArgs& args = {});
  void SetKeyColour(std::optional<Rgb> key) { key_ = key; }
  std::optional<Rgb> KeyColour() const { return key_; }
  // The random source of Add Noise, Ripple Random and Textured Glass (by
  // default seeded from the system once).
  void SetRandomSource(RandomSource random) { random_ = std::move(random); }

 private:
  QImage image_;
  Selection sel_;
  int pointerX_ = 0, pointerY_ = 0;
  std::optional<Rgb> key_;
  RandomSource random_;
  int width_ = 0, height_ = 0;
};

// The main window's picture control.
PictureControl& wpdlx2();

// The program's one scaler: the whole picture stretched onto exactly
// width x height pixels, smoothly (bilinear), as Format_RGB32.  A null
// picture, or a side below 1, gives a null picture.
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
