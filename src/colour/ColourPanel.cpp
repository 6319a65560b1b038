#include "colour/ColourPanel.h"

#include "app/Workspace.h"
#include "colour/MouseColours.h"
#include "colour/TooManyColours.h"

namespace gly {

void SetColorPalette(bool /*showCommon*/, bool useDefaults) {
  Workspace& w = W();
  const int16_t kept = w.CurIndex;
  // Row 0 and IconInfo(0) hold the defaults: the panel shows them for true
  // colour slots.
  if (useDefaults || w.Icon().BitCount >= 24) w.CurIndex = -1;
  SetFirstBlackColor(false);
  w.CurIndex = kept;
  ShowMouseColors();
}

void ClearColorPalette() {}

}  // namespace gly
