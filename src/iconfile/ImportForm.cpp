#include "iconfile/ImportForm.h"

#include "commands/NotBuilt.h"

namespace gly {

void ShowImportForm() { RefuseNotBuilt(QStringLiteral("Import"), 0); }

}  // namespace gly
