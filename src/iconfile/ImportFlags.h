#pragma once
// Flags of the File menu's import command that other areas read.
#include <cstdint>

namespace gly {

// True while the import command keeps its import dialog open.
int16_t& ImportDialogOn();

}  // namespace gly
