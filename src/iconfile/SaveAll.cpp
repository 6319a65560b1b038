#include "iconfile/SaveAll.h"

namespace gly {

void SaveAllicons(bool, int16_t&) {}
void AllasMulti() {}
void OpenMultIcon(const QString&, bool& animationLoaded) { animationLoaded = false; }

}  // namespace gly
