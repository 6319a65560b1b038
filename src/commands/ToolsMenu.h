#pragma once
// The Tools menu's state as the main window meets it.

namespace gly {

// Brings the Tools menu's check mark and the canvas pointer in step with
// CurrentTool (item k for tools 0 to 11, item 12 for the spray).
void Menu_Tools_Click();

}  // namespace gly
