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
  if (i < 0 || i >= static_cast<int>(ColorDepthList.size())) return 24;
  return ColorDepthList[static_cast<size_t>(i)];
}

void SetComboSizeColor() {
  const IconRecord& ic = W().Icon();
  ComboSelection sel = ComboSelectionFor(ic.Width, ic.Height, ic.BitCount);
  // A depth outside the list leaves the list as it is.
  if (sel.color < 0) sel.color = Combos().ComboColorIndex;
  Combos().ComboSizeIndex = sel.size;
  Combos().ComboColorIndex = sel.color;
  NotifyComboSelection(sel);
  ShowXpControls();
}

}  // namespace gly
