#include "iconfile/ImportForm.h"

namespace gly {

void ShowImportForm() {}

}  // namespace gly
