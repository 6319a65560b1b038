#pragma once
// The common first step of the menu and toolbar commands.
#include <QString>

namespace gly {

// Unless key is "TOOL4" (the Capture button) a running screen capture
// stops; a floating block stops being dragged, the drag read-out is hidden
// and the Open dialog's preview is closed.  The commit of a floating text
// block comes with the text block.
void ClikTool(const QString& key);

}  // namespace gly
