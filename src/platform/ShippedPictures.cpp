#include "platform/ShippedPictures.h"

#include <QImageReader>
#include <QStringList>

#include "platform/AppFolder.h"

namespace gly {

QString ShippedPicturePath(const QString& name) {
  return ShippedDataFolder() + QStringLiteral("/Pictures/") + name + QStringLiteral(".png");
}

// The shipped pictures are PNG files: their reader asks none of the image
// plugins whether they know the file (that loads every plugin and the
// libraries behind them, before the window first shows).
QImage ShippedPicture(const QString& name, QSize fallback) {
  QImageReader reader(ShippedPicturePath(name), "png");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) {
    image = QImage(fallback, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
  }
  return image.convertToFormat(QImage::Format_ARGB32);
}

QPoint ShippedHotSpot(const QString& name) {
  QImageReader reader(ShippedPicturePath(name), "png");
  reader.setAutoDetectImageFormat(false);
  const QStringList xy = reader.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
  if (xy.size() != 2) return QPoint();
  return QPoint(xy[0].toInt(), xy[1].toInt());
}

}  // namespace gly
