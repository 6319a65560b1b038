#include "animation/RemoveAniTemp.h"

#include <QDir>

#include "platform/AppFolder.h"

namespace gly {

QString AniTempFolder() { return AppFolder() + QStringLiteral("/AniTemp"); }

void RemoveAniTemp() {
  const QString root = AniTempFolder();
  // The slots' folders, and the scratch folder of a read that did not end.
  for (int k = 0; k <= 10; ++k) {
    const QString folder = root + QLatin1Char('/') + (k < 10 ? QString::number(k) : QStringLiteral("scratch"));
    if (!QDir(folder).exists()) continue;
    DeleteMatching(folder, QStringLiteral("*"));
    QDir().rmdir(folder);
  }
  QDir().rmdir(root);
}

}  // namespace gly
