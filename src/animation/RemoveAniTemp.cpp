#include "animation/RemoveAniTemp.h"

#include <QDir>

#include "platform/AppFolder.h"

namespace gly {

QString AniTempFolder() { return AppFolder() + QStringLiteral("/AniTemp"); }

void RemoveAniTemp() {
  const QString root = AniTempFolder();
  for (int k = 0; k <= 9; ++k) {
    const QString folder = root + QLatin1Char('/') + QString::number(k);
    if (!QDir(folder).exists()) continue;
    DeleteMatching(folder, QStringLiteral("*"));
    QDir().rmdir(folder);
  }
  QDir().rmdir(root);
}

}  // namespace gly
