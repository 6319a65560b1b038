#pragma once
// The Tools menu (Menu_ToolsSelection): one item per canvas tool in tool-code
// order (0 to 11), the Spray (12), and the Capture Tool (17), the animation
// builder (18) and the hot-spot window (19).
#include <cstdint>

namespace gly {

// The Tools menu's command: a floating block is finished first; items 0 to
// 11 and 12 (the Spray, tool 20) select their tool, drop the selection and
// move the check mark; 17 starts the screen capture; 18 and 19 run the
// toolbar's and the Options menu's commands.  Other items do nothing more.
void Menu_ToolsSelection_Click(int16_t index);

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

}  // namespace gly
