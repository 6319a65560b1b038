#pragma once
// Colour arithmetic shared by the whole editor, and the palette operations
// of palette icons: adding a colour, grouping by dominant channel, the
// reordering pass and the nearest-colour search.  All work on the current
// slot's palette row (entries 18 + k) and its ColorsUsed.
#include <array>
#include <cstdint>

#include "document/Workspace.h"
#include "platform/Rgb.h"

namespace gly {

template <typename T>
void SplitRGB(Rgb c, T& r, T& g, T& b) {
  r = static_cast<T>(c % 256);
  g = static_cast<T>((c / 256) % 256);
  b = static_cast<T>((c / 65536) % 256);
}

// (|dR| + |dG| + |dB|) / 3, to the nearest whole number.
int32_t ColorDistance(int r1, int g1, int b1, int r2, int g2, int b2);
// A mask pixel that counts as white (transparent): R, G and B all above 220.
bool IsWhite(Rgb c);

// The palette entry last picked or where AddPaletteColor placed a colour.
int16_t& PickedEntry();

void AddPaletteColor(Rgb colour, bool& isNew, bool& full);

struct ColourGroupItem {
  uint8_t b = 0, g = 0, r = 0;
  uint8_t k = 0;  // colour number: the colour sits at entry 18 + k
};
struct ColourGroups {
  std::array<ColourGroupItem, 257> red{}, green{}, blue{};  // items 1..count
  int16_t redCount = 0, greenCount = 0, blueCount = 0;
};

void ClassifyPalette(ColourGroups& groups);
void SortPalette();
void FindNearestInGroup(Rgb colour, int16_t& entry, Rgb& nearest, const ColourGroups& groups);
void FindNearestPaletteColor(Rgb colour, int16_t& entry, Rgb& nearest);

}  // namespace gly
