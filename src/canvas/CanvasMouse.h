#pragma once
// The canvas's mouse-down handler, as other areas call it.
#include <cstdint>

namespace gly {

// Pic_Edit_MouseDown(button, shift, x, y) in canvas pixels.  The channel tabs
// call it with (1, 0, -1, -1) to settle a floating block.  Completed with the
// canvas mouse dispatch.
void Pic_Edit_MouseDown(int16_t button, int16_t shift, double x, double y);

}  // namespace gly
