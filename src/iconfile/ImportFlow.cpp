#include "iconfile/ImportFlow.h"

#include "commands/NotBuilt.h"

namespace gly {

QString& LastImportRequest() {
  static QString last;
  return last;
}

void ShowImpportForm00(const QString& path, const QString& name) {
  LastImportRequest() = path + name;
  RefuseNotBuilt(QStringLiteral("Import"), 0);
}

}  // namespace gly
