#pragma once
// The Tools menu (Menu_ToolsSelection): one item per canvas tool in tool-code
// order (0 to 11), the Spray (12), and the Capture Tool (17), the animation
// builder (18) and the hot-spot window (19).  The items' check marks and the
// states that follow the tool are kept in document/ToolsMenuState.h.
#include <cstdint>

namespace gly {

// The Tools menu's command: a floating block is finished first; items 0 to
// 11 and 12 (the Spray, tool 20) select their tool, drop the selection and
// move the check mark; 17 starts the screen capture; 18 and 19 run the
// toolbar's and the Options menu's commands.  Other items do nothing more.
void Menu_ToolsSelection_Click(int16_t index);

}  // namespace gly
