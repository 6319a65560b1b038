#pragma once
// Menu and toolbar states that follow the document.
#include <cstdint>

namespace gly {

// Records whether the current slot is changed and keeps the Save commands in
// step: the Save button (toolbar 3) and File item 2 follow the flag, Save as
// (3) and Save all as Multi-Format Icon (5) are enabled, Save all (4) stays
// enabled while any slot is changed.
void SetIconChanged(bool changed);

}  // namespace gly
