#pragma once
// The ways of the other areas to the two gradient dialogs: the Effects
// menu's "Gradient &Options..." (item 28) and "&Text Options..." (item 32)
// run through the menu's own handler, which shows them through these.
namespace gly {

class Editor;
void ConnectGradientCommands(Editor& e);

}  // namespace gly
