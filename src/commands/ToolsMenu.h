#pragma once
// The Tools menu's state as the main window meets it.

namespace gly {

// Brings the Tools menu's check mark and the canvas pointer in step with
// CurrentTool (item k for tools 0 to 11, item 12 for the spray), and enables
// Effects > Rotate 90 Right and Left only for a square selection or, without
// one, a square icon, and not while a block is dragged.
void Menu_Tools_Click();

}  // namespace gly
