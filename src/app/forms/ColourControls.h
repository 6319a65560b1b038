#pragma once
// Connects the main window's colour panel to the colour area: the cell
// pickers, the spectrum and the chart, the transparent/inverted button, the
// picker options, the RGBA sliders and value boxes, the HTML colour button,
// the favourite-colours strip with its arrows and the Colors menu's items.
// The widgets follow the colour area's state through its hooks.

namespace gly {

class Editor;

// Called once by the main window after its panels are built.
void ConnectColourControls(Editor& editor);
// Lets go of the colour area's hooks (the window's end).
void ReleaseColourControls();

}  // namespace gly
