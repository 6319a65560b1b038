#pragma once
// The Effects menu's "Gradient &Options..." (item 28) and "&Text Options..."
// (item 32), and the ways of the other areas to the two dialogs.
namespace gly {

class Editor;
void ConnectGradientCommands(Editor& e);

}  // namespace gly
