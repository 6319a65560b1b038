#pragma once
// Flags of the File menu's import command that other areas read.
#include <array>
#include <cstdint>

namespace gly {

// True while the import command keeps its import dialog open.
int16_t& ImportDialogOn();

// The slots whose changes the user agreed to discard during the import
// running now: one import asks about a slot once.  Cleared as an import
// starts and ends.
std::array<bool, 10>& ImportDiscardAgreed();

}  // namespace gly
