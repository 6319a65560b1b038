#pragma once
// The Colors menu's commands on the colour panel, the palette files and the
// favourite colours.
#include <cstdint>

namespace gly {

// Item 0 "Select &Current Color", 3 and 5 the palette files, 7 the rebuild,
// 9 "&Use Favorite Colors" (toggles the strip), 11 "Get &Favorite Colors
// from File", 12 "S&ave Palette as Favorite Colors".  Other items do nothing.
void Menu_ColorSelection_Click(int16_t index);

}  // namespace gly
