#include "platform/ShippedPictures.h"

#include <QImageReader>
#include <QStringList>

#include "platform/AppFolder.h"

namespace gly {

QString ShippedPicturePath(const QString& name) {
  return ShippedDataFolder() + QStringLiteral("/Pictures/") + name + QStringLiteral(".png");
}

QImage ShippedPicture(const QString& name, QSize fallback) {
  QImageReader reader(ShippedPicturePath(name), "png");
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
  const QStringList xy = reader.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
  if (xy.size() != 2) return QPoint();
  return QPoint(xy[0].toInt(), xy[1].toInt());
}

}  // namespace gly
