/*
 * Fixed-colour effects pass their one or two added colours to HandleTooManyColors. Every other
 * mode counts the icon's colours and, if CountImageColors sets tooMany, reduces and sorts the
 * palette, then clears and fills the colour panel again.
 */
#include "effects/PaletteAfterEffect.h"

#include <vector>

#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"

namespace gly {

namespace {

void BringInColour(Rgb colour) { HandleTooManyColors(0, colour, false, true, false, false, false); }

}  // namespace

void UpdatePaletteAfterEffect(int mode) {
  Workspace& w = W();
  // Only depths below 24 bits have a palette to bring in step.
  if (w.Icon().BitCount >= 24) return;
  switch (mode) {
    case 12:
      Step([] { BringInColour(RGB(192, 192, 192)); });
      return;
    case 3:
      // Captured by reference, so CurrentColors is read when the step runs.
      Step([&] { BringInColour(w.CurrentColors[1]); });
      return;
    case 4:
      Step([&] { BringInColour(w.CurrentColors[0]); });
      Step([&] { BringInColour(w.CurrentColors[1]); });
      return;
    case 30:
      Step([] { BringInColour(RGB(255, 255, 255)); });
      return;
    default:
      break;
  }
  bool tooMany = false;
  Step([&] {
    int16_t x2 = 0, y2 = 0;
    int32_t count = 0;
    std::vector<Rgb> list;
    CountImageColors(false, tooMany, false, 0, 0, x2, y2, false, count, list);
  });
  if (tooMany) {
    Step([&] { HandleTooManyColors(0, 0, true, !w.SelActive, false, false, false); });
    Step(SortPalette);
  }
  Step(ClearColorPalette);
  Step([] { SetColorPalette(false, false); });
}

}  // namespace gly
