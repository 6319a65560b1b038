/*
 * Saves the painter, turns off smoothing and resets its transform so that painting lands on device
 * pixels, while device_ keeps the logical-to-device mapping that Map applies to each rectangle;
 * the destructor restores the painter as it was.
 */
#include "platform/forms/DevicePixels.h"

#include <cmath>

namespace gly {

DevicePixels::DevicePixels(QPainter& p) : p_(p), device_(p.deviceTransform()) {
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // From here on the painter's units are the device's pixels.
  bool invertible = false;
  const QTransform back = device_.inverted(&invertible);
  // back * world cancels the device part, leaving an identity mapping to device pixels; where the
  // transform cannot be inverted, device_ becomes the world transform and the painter's transform
  // stays unchanged.
  if (invertible) p_.setWorldTransform(back * p.worldTransform());
  else device_ = p.worldTransform();
}

DevicePixels::~DevicePixels() { p_.restore(); }

QRect DevicePixels::Map(const QRect& logical) const {
  const QRectF r = device_.mapRect(QRectF(logical));
  // Each edge is rounded on its own, not the width: at 125 %, logical x 3 width 1 spans 3.75 to
  // 5.0, giving 4 to 5; its neighbour spans 5.0 to 6.25, giving 5 to 6, so the two meet.
  const int left = static_cast<int>(std::lround(r.left()));
  const int top = static_cast<int>(std::lround(r.top()));
  const int right = static_cast<int>(std::lround(r.left() + r.width()));
  const int bottom = static_cast<int>(std::lround(r.top() + r.height()));
  return QRect(left, top, right - left, bottom - top);
}

void DevicePixels::FillDevice(const QRect& device, const QColor& colour) {
  if (device.isEmpty()) return;
  p_.fillRect(QRectF(device), colour);
}

void DevicePixels::Fill(const QRect& logical, const QColor& colour) { FillDevice(Map(logical), colour); }

void DevicePixels::Frame(const QRect& logical, const QColor& colour) {
  const QRect d = Map(logical);
  if (d.isEmpty()) return;
  // QRect's bottom() and right() are the last pixel inside, so all four lines stay within d.
  FillDevice(QRect(d.left(), d.top(), d.width(), 1), colour);
  FillDevice(QRect(d.left(), d.bottom(), d.width(), 1), colour);
  FillDevice(QRect(d.left(), d.top(), 1, d.height()), colour);
  FillDevice(QRect(d.right(), d.top(), 1, d.height()), colour);
}

void DevicePixels::PictureInFrame(const QRect& logical, const QImage& image) {
  // Shrinking by one on each side keeps the picture off the frame's one-pixel edges.
  const QRect inner = Map(logical).adjusted(1, 1, -1, -1);
  if (inner.isEmpty() || image.isNull()) return;
  p_.drawImage(QRectF(inner), image);
}

}  // namespace gly
