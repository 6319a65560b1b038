#pragma once
// The Edit menu's commands as the canvas keys reach them (Ctrl+X: Cut,
// Delete: Delete).  Completed with the Edit menu: until then the commands
// go to the handler that the Edit menu connects.
#include <cstdint>
#include <functional>

namespace gly {

// Runs Edit command `index` (3 Cut, 7 Delete, ...).
void Menu_EditSelection_Click(int16_t index);
void SetEditSelectionHandler(std::function<void(int16_t)> handler);

}  // namespace gly
