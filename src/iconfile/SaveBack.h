#pragma once
// Save Back: writes the current slot into the file its icon was taken from.
// Completed with Save Back; until then it writes nothing.

namespace gly {

void ResaveIcon();

}  // namespace gly
