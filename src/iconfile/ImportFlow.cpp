#include "iconfile/ImportFlow.h"

#include "iconfile/CommonDialogs.h"
#include "iconfile/ImportForm.h"
#include "import/ImportState.h"

namespace gly {

QString& LastImportRequest() {
  static QString last;
  return last;
}

bool ShowImpportForm00(const QString& folder, const QString& name) {
  LastImportRequest() = folder + name;
  GetFileIndex(name);
  // A cursor file reaches here only when it holds more than one image: its
  // images are listed as an icon file's are.
  if (ImportKind == 0) ImportKind = 2;
  ImportDirect = -1;
  ImportPath = folder + name;
  const bool imported = ShowImportForm();
  ImportDirect = 0;
  return imported;
}

}  // namespace gly
