#include "iconfile/ImportFlow.h"

namespace gly {

QString& LastImportRequest() {
  static QString last;
  return last;
}

void ShowImpportForm00(const QString& path, const QString& name) { LastImportRequest() = path + name; }

}  // namespace gly
