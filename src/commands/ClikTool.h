#pragma once
// The common first step of the menu and toolbar commands.
#include <QString>

namespace gly {

// Unless key is "TOOL4" (the Capture button) a running screen capture
// stops; a floating block stops being dragged, the drag read-out is hidden
// and the Open dialog's preview is closed.  Then a floating text block is
// stamped into the icon; when its colour did not fit a full palette, the
// too-many-colours handling runs once.
void ClikTool(const QString& key);

}  // namespace gly
