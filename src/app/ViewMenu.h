#pragma once
// The View menu of the main window: the grid and its style, the zoom and
// the work area's background.
#include <cstdint>

namespace gly {

// Item 0 to 3 toggle their check marks, 4 checks them all (each followed by
// a new layout); 6 the grid, 7 and 8 its style; 10 and 11 zoom in and out;
// 17 a background colour, 18 a background picture, 20 the default
// background.  Every index ends with the Edit menu's states applied anew.
void Menu_ViewSelection_Click(int16_t index);

}  // namespace gly
