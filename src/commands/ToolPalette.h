#pragma once
// The tool palette: selecting a drawing tool or running a one-step command.
#include <cstdint>

namespace gly {

// The click on palette button `tool`: a rotate or flip button (16 to 19)
// first selects the Paint Bucket or shape tool in use once more; the canvas
// takes the focus; then ToolClick(tool): tools 0 to 11, 20 and 21 become
// the current tool, 12 to 19 run their command and the outline goes back to
// the tool still in use.
void ImageDrawtool_Click(int16_t tool);
// Selects a drawing tool by code as if its palette button had been clicked.
void SelectDrawTool(int16_t tool);


}  // namespace gly
