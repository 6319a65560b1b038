#pragma once
// Where the main window stands on the screen, for the procedures that place
// their dialogs from it; the window build installs the query.
#include <QRect>
#include <functional>

namespace gly {

// The main window's outer frame in screen pixels; empty without a main window.
QRect MainWindowFrame();
void SetMainWindowFrameQuery(std::function<QRect()> query);

}  // namespace gly
