#include "iconfile/IconLibrary.h"

namespace gly {

void SaveIconLibrary(const QString&, const QString&) {}

}  // namespace gly
