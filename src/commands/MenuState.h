#pragma once
// Menu and toolbar states that follow the document.
#include <cstdint>

namespace gly {

// Records whether the current slot is changed and keeps the File menu's Save
// items in step: Save (item 2) follows the flag, Save as (3) and Save all as
// Multi-Format Icon (5) are enabled, Save all (4) stays enabled while any
// slot is changed.  The toolbar's Save button follows item 2 (the window
// build keeps it in step through the File menu's change signal).
void SetIconChanged(bool changed);

}  // namespace gly
