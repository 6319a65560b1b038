#include "canvas/CanvasMouse.h"

namespace gly {

void Pic_Edit_MouseDown(int16_t, int16_t, double, double) {}

}  // namespace gly
