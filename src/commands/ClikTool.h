#pragma once
// The common first step of the menu and toolbar commands.
#include <QString>

namespace gly {

// Unless key is "TOOL4" (the Capture button) a running screen capture
// stops; a floating block stops being dragged, the drag read-out is hidden
// and the Open dialog's preview is closed.  Then the floating block is
// settled where it is shown (SettleFloatingBlock): a text block is stamped
// into the icon (when its colour did not fit a full palette, the
// too-many-colours handling runs once), a pasted or lifted block lands with
// its alpha and its selection kept.  keepBlock: the command acts on the
// floating block itself (Delete of a floating block): only a text block is
// stamped, a pasted or lifted block is left floating for the command.
void ClikTool(const QString& key, bool keepBlock = false);

}  // namespace gly
