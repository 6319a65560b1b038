#pragma once
// The Tools menu's check marks.

namespace gly {

// Removes the check mark of the current tool's Tools item (item k for tools
// 0 to 11, item 12 for the Spray), before the tool changes.  The Gradient
// tool has no item.
void FalseCheckTool();

}  // namespace gly
