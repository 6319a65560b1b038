/*
 * Builds the window icon from the shipped PNG pictures of each size, and copies them into, or
 * removes them from, the user's hicolor theme under the generic data folder; DesktopIconPath gives
 * the one path both use.
 */
#include "platform/ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>

#include "platform/SafeFile.h"
#include "platform/ShippedPictures.h"

namespace gly {

namespace {

QString PictureName(int size) { return QStringLiteral("AppIcon/%1").arg(size); }

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : kProgramIconSizes) {
    QImageReader reader(ShippedPicturePath(PictureName(size)), "png");
    // Only PNG is tried, so the shipped bytes are never taken for another format; a size that
    // cannot be read is left out.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

QString DesktopIconPath(int size) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/icons/hicolor/%1x%1/apps/").arg(size) + QLatin1String(kProgramIconName) +
         QStringLiteral(".png");
}

QString InstallDesktopIcon() {
  for (int size : kProgramIconSizes) {
    QByteArray bytes;
    // A shipped picture that is unreadable or over 1 MiB is skipped; the icon name is returned
    // whatever was copied.
    if (!ReadWholeFile(ShippedPicturePath(PictureName(size)), bytes, 1 << 20)) continue;
    const QString target = DesktopIconPath(size);
    QDir().mkpath(QFileInfo(target).absolutePath());
    SafeWriteFile(target, bytes);
  }
  return QLatin1String(kProgramIconName);
}

void RemoveDesktopIcon() {
  const QDir dataHome(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  for (int size : kProgramIconSizes) {
    // A copy that is not there is no error here.
    QFile::remove(DesktopIconPath(size));
    // The folders the copy made go too, as far as they are empty.
    dataHome.rmpath(dataHome.relativeFilePath(QFileInfo(DesktopIconPath(size)).absolutePath()));
  }
}

}  // namespace gly
