#pragma once
// Lines one pixel wide on a screen scaled by a fraction (125 %, 150 %).
// There a logical pixel is one and a quarter or one and a half device
// pixels, so a one-pixel frame drawn in logical units straddles device
// pixels and loses sides.  DevicePixels draws on the device's own grid:
// each edge of a logical rectangle is rounded to a device pixel on its own
// (neighbouring cells still meet), and a frame is one device pixel wide.
// The device's grid is that of the whole window: a child widget at an odd
// logical place starts between two device pixels.
// It takes the painter over for its lifetime and gives it back as it was.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

namespace gly {

class DevicePixels {
 public:
  explicit DevicePixels(QPainter& p);
  ~DevicePixels();
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;

  // A logical rectangle on the device's pixels.
  QRect Map(const QRect& logical) const;
  void Fill(const QRect& logical, const QColor& colour);
  // A frame one device pixel wide along the inside of the rectangle.
  void Frame(const QRect& logical, const QColor& colour);
  // A picture stretched, pixel by pixel, over the device pixels inside
  // such a frame.
  void PictureInFrame(const QRect& logical, const QImage& image);

 private:
  void FillDevice(const QRect& device, const QColor& colour);
  QPainter& p_;
  QTransform device_;  // logical units to the device's pixels
};

}  // namespace gly
