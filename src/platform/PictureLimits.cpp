#include "platform/PictureLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/SafeFile.h"

namespace gly {

bool ReadPictureFile(const QString& path, int headBytes,
                     const std::function<bool(const QByteArray& head, int64_t fileBytes)>& fits, QByteArray& out) {
  out.clear();
  QFile f(path);
  // Only an ordinary file: a pipe or a device is never waited on.
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  const int64_t length = f.size();
  if (length > kMaxPictureFileBytes) return false;
  const QByteArray head = f.read(headBytes);
  f.close();
  if (!fits(head, length)) return false;
  return ReadWholeFile(path, out, kMaxPictureFileBytes);
}

std::optional<QImage> ReadPictureWithQt(const QString& path) {
  QImageReader::setAllocationLimit(kMaxPictureMegabytes);
  QImageReader reader(path);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  // The size the header gives is checked before anything is decoded; a
  // picture whose size cannot be known first is not read.
  if (!size.isValid() || !PictureFits(size.width(), size.height())) return std::nullopt;
  QImage image;
  if (!reader.read(&image) || image.isNull() || !PictureFits(image.width(), image.height())) return std::nullopt;
  return image;
}

}  // namespace gly
