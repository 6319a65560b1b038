#pragma once
// The Colors menu's commands on the colour panel, the palette files and the
// favourite colours.
#include <cstdint>

namespace gly {

// Item 0 "Select &Current Color", 3 and 5 the palette files, 7 the rebuild,
// 9 "&Use Favorite Colors" (toggles the strip), 11 "Get &Favorite Colors
// from File", 12 "S&ave Palette as Favorite Colors".  Other items do nothing.
void Menu_ColorSelection_Click(int16_t index);

// The menu opens: items 0 to 7 greyed for a monochrome icon, the palette
// items 3, 5 and 7 only for 4- and 8-bit icons, the depth item of the
// icon's own depth greyed.
void Menu_Color_Click();
// "Use Windows &XP Sample Colors": the sample palette of the item becomes
// the favourite colours.
void mnXP_Click(int16_t index);
// "Change Color &Depth": the depth list's entry `index`.
void mnChangeColor_Click(int16_t index);

// The seven sample palettes of the data folder: file names and captions.
struct SamplePalette {
  const char* file;
  const char* caption;
};
const SamplePalette& SamplePaletteOf(int index);
constexpr int kSamplePalettes = 7;

}  // namespace gly
