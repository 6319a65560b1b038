#pragma once
// The work area's background, as the layout and the canvas frame use it.
#include "app/Background.h"
#include "app/Settings.h"

namespace gly {

constexpr Rgb kDefaultBackColor = RGB(20, 60, 120);

// Back to the start of a run: the background and the view record as a
// first start writes it.
void ResetViewSettings();

}  // namespace gly
