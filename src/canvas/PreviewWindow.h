#pragma once
// Whether the real-size preview window Dialog1 is shown, and showing it.
#include "canvas/PreviewVisible.h"

namespace gly {

inline bool PreviewWindowShown() { return PreviewWindowVisible(); }

}  // namespace gly
