#pragma once
// The Tools menu's states (Menu_ToolsSelection): one item per canvas tool in
// tool-code order (0 to 11) and the Spray (12) carry the current tool's check
// mark; the Effects items and palette buttons that follow the tool and the
// selection are kept in step.  The commands are in commands/ToolsMenu.h.

namespace gly {

// Brings everything that follows the tool and the selection in step: the
// check mark on CurrentTool's item only (none for the Gradient), the canvas's crosshair, the
// flips and Arbitrary Rotation enabled, Rotate 90 Right and Left enabled only
// for a square selection or, without one, a square icon, and not while a
// lifted block floats; the shifts and their buttons enabled unless the Text
// tool is current; the rotate and flip buttons of the palette follow.
void Menu_Tools_Click();

// The Tools item that carries the check mark for a tool: k for tools 0 to
// 11, 12 for the Spray, -1 for any other code.
int ToolsItemOf(int tool);
// Puts the check mark on CurrentTool's item (none for the Gradient).
void CheckCurrentTool();

}  // namespace gly
