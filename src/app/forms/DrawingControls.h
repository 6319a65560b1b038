#pragma once
// Connects the main window's drawing controls to their procedures: the tool
// palette's buttons, the exchange button of the mouse colours, the mouse
// options Opt_Mouse and the colour indicator.

namespace gly {

class Editor;

// Called once by the main window after its panels are built.
void ConnectDrawingControls(Editor& editor);

}  // namespace gly
