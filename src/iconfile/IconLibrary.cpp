#include "iconfile/IconLibrary.h"

#include "commands/NotBuilt.h"

namespace gly {

void SaveIconLibrary(const QString&, const QString&) { RefuseNotBuilt(QStringLiteral("IconLibrary"), 0); }

}  // namespace gly
