#include "colour/MouseColours.h"

#include "app/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/RgbSliders.h"
#include "effects/ReplaceColors.h"

namespace gly {

void ShowMouseColors() {}

void SetMouseButtonColor(int16_t button, Rgb colour, bool wholeImage) {
  Workspace& w = W();
  int16_t entry = 0;
  Rgb nearest = 0;
  FindNearestPaletteColor(colour, entry, nearest);
  RestoreTempPictures();
  ReplaceColors(true, colour, nearest, wholeImage);
  w.ColorDialogColor = nearest;
  if (button >= 1 && button <= 4) {
    w.CurrentColors[button - 1] = nearest;
    ShowMouseColors();
    SetSlider();
  }
}

}  // namespace gly
