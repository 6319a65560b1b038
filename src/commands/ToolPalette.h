#pragma once
// The tool palette: selecting a drawing tool or running a one-step command.
#include <cstdint>

namespace gly {

// Selects tools 0..11, 20 and 21 (CurrentTool); the one-step codes 12..19
// run their command.
void ImageDrawtool_Click(int16_t tool);

}  // namespace gly
