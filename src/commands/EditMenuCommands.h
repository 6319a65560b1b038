#pragma once
// The Edit menu's commands as the canvas keys reach them (Ctrl+X: Cut,
// Delete: Delete).  Undo (0) and Redo (1) run here; a command that is not
// built (commands/NotBuilt.h) says so; a handler installed by the Edit menu
// takes every command instead.
#include <cstdint>
#include <functional>

namespace gly {

// Runs Edit command `index` (3 Cut, 7 Delete, ...).
void Menu_EditSelection_Click(int16_t index);
void SetEditSelectionHandler(std::function<void(int16_t)> handler);

}  // namespace gly
