#pragma once
// The size and depth combo boxes of the main window, as other areas set and
// read them.  Completed with the main window's size controls; the lists
// follow the current slot through SetComboSizeColor (commands/ControlRefresh.h).
#include <array>
#include <cstdint>

#include "document/Undo.h"

namespace gly {

// The sides of the ComboSize items "16x16" .. "80x80", "Vista" and
// "Custom..." (0).
constexpr std::array<int16_t, 9> IconSizeList{16, 32, 40, 48, 64, 72, 80, 256, 0};

// The items of ComboColor: "Monochrome", "16 Colors", "256 Colors",
// "True Colors", "32-bit Colors(XP)".
constexpr std::array<int16_t, 5> ColorDepthList{1, 4, 8, 24, 32};

struct SizeDepthCombos {
  int ComboSizeIndex = 1;   // 0..6 the standard sizes, 7 "Vista", 8 "Custom..."
  int ComboColorIndex = 3;  // index into ColorDepthList
};
SizeDepthCombos& Combos();

// While set (the custom-size entry or the undo store set the lists), the
// size list's click and the size boxes' change handlers do nothing.
inline bool& SizeComboLock() { return SizeSetByCode; }

// The depth of the ComboColor item selected now (24 for an index outside).
int16_t SelectedComboDepth();

}  // namespace gly
