#pragma once
// The Effects menu's one-step commands and the tool palette's shift buttons.
#include <cstdint>

namespace gly {

// Effects menu item `index`: a floating block is committed first; items 0 to
// 3 shift (through ToolClick with index + 12), 5 and 6 turn, 9 and 10 flip.
// The other items are not handled here.
void Menu_EffectsSelection_Click(int16_t index);
// Whether the Effects menu handles item `index` here.
bool IsOneStepEffectsItem(int index);
// The tool palette's shift button `index` (0 left, 1 right, 2 up, 3 down).
void ImageMove_Click(int16_t index);

}  // namespace gly
