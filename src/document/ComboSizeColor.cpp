/*
 * Holds the run's one combo state and turns the selected colour item into its bit depth.
 */
#include "document/ComboSizeColor.h"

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

}  // namespace gly
