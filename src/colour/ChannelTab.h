#pragma once
// The channel tabs of 32-bit icons as the main window meets them.

namespace gly {

// Returns a 32-bit slot shown in its alpha or composite view to the colour
// channel and redraws the icon; otherwise nothing.
void ResetXpTab();

}  // namespace gly
