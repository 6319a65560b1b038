#pragma once
// The Tools menu's check marks.

namespace gly {

// Removes the check mark of every Tools menu item (0 to 11 and the Spray,
// item 12).
void FalseCheckTool();

}  // namespace gly
