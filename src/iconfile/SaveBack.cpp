#include "iconfile/SaveBack.h"

namespace gly {

void ResaveIcon() {}

}  // namespace gly
