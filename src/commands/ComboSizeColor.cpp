/*
 * Holds the size and depth list selections in one function-local instance. It maps the current
 * icon onto those selections and then notifies the window.
 */
#include "commands/ComboSizeColor.h"

#include "document/Workspace.h"
#include "colour/Alpha.h"
#include "commands/ControlRefresh.h"

namespace gly {

SizeDepthCombos& Combos() {
  static SizeDepthCombos c;
  return c;
}

int16_t SelectedComboDepth() {
  const int i = Combos().ComboColorIndex;
  // An index outside the depth list reads as 24 bits.
  if (i < 0 || i >= static_cast<int>(ColorDepthList.size())) return 24;
  return ColorDepthList[static_cast<size_t>(i)];
}

void SetComboSizeColor() {
  const IconRecord& ic = W().Icon();
  static constexpr int kSizes[7] = {16, 32, 40, 48, 64, 72, 80};
  int sizeIndex = 8;
  for (int i = 0; i < 7; ++i)
    if (ic.Width == kSizes[i] && ic.Height == kSizes[i]) sizeIndex = i;
  // Only square sizes match. 256 x 256 gives 7, and any other size, such as 20 x 32, stays at 8.
  if (ic.Width == 256 && ic.Height == 256) sizeIndex = 7;
  Combos().ComboSizeIndex = sizeIndex;
  for (size_t i = 0; i < ColorDepthList.size(); ++i)
    if (ColorDepthList[i] == ic.BitCount) Combos().ComboColorIndex = static_cast<int>(i);
  NotifyComboSelection(ComboSelectionFor(ic.Width, ic.Height, ic.BitCount));
  ShowXpControls();
}

}  // namespace gly
