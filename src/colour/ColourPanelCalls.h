#pragma once
// Colour-area services that the shell's redraw and undo store call: the
// colour panel's layout, the 32-bit slot's store transfers and the flag of a
// resize in progress.
#include <functional>

#include "colour/Alpha.h"
#include "colour/ColourPanel.h"

namespace gly {

// True while a size change is at work; the undo store takes no level.
inline bool UndoSuspended = false;


}  // namespace gly
