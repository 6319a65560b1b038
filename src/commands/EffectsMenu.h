#pragma once
// The Effects menu and the six submenus of the Filters menu: each item
// records which effect is wanted and opens the effects dialog, runs a
// one-step command (shift, rotate, flip), or runs a filter at once.
#include <QString>
#include <cstdint>

namespace gly {

// The Effects menu opens (or its shortcut runs an item): the Ctrl state
// for the one-pixel shifts, -32767 while Ctrl is held, else 0.
void Menu_Effects_Click(bool ctrlHeld);

// Keeps `caption` without its "&" characters in EffectCaption.
void GetEffName(const QString& caption);

// Effects menu item `index`, the gradient, 3D and text dialogs (items 28,
// 30 and 32) among them.
void Menu_EffectsSelection_Click(int16_t index);
// Whether the Effects menu handles item `index` here.
bool IsEffectsItem(int index);
// The shift, rotate and flip items.
bool IsOneStepEffectsItem(int index);

// The Filters submenus.
void mColor_Click(int16_t index);
void mOutline_Click(int16_t index);
void mDistort_Click(int16_t index);
void mStylize_Click(int16_t index);
void mButtonize_Click(int16_t index);
void mOthers_Click(int16_t index);

// The tool palette's shift button `index` (0 left, 1 right, 2 up, 3 down).
void ImageMove_Click(int16_t index);

}  // namespace gly
