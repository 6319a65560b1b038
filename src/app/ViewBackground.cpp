#include "app/ViewBackground.h"

namespace gly {

void ResetViewSettings() {
  ResetSettingsState();
  ResetBackground();
  // The view record as a first start writes it: the default colour shown.
  ViewRecord().BackColorOn = kTrue;
  ViewRecord().BackColor = kDefaultBackColor;
}

}  // namespace gly
