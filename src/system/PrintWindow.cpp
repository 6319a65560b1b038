#include "system/PrintWindow.h"

namespace gly {

void FitFormTempToScreen() {}
void ShowPrintWindow() {}

}  // namespace gly
