#pragma once
// The keyboard after a modal window of the program closes.  A window
// manager gives it to some window when the one that had it goes, and some
// give it to none: openbox, two of our windows closed in one turn (a
// question and the file dialog under it), left the keyboard on a window of
// its own, and no key reached the program until a click.  So every modal
// window (message boxes, common dialogs, the program's own forms) is run
// through here: once it has closed with the keyboard, the window the user
// worked in before it asks for the keyboard back.  A modal window closed
// while the keyboard was elsewhere (in another application) takes nothing
// from there, and a tool window (the preview) is never given it.
#include <functional>

class QDialog;
class QWidget;

namespace gly {

// Runs `modal`, a call that shows a modal window and returns once it has
// closed; then, when that window had the keyboard as it closed, gives the
// keyboard to `below`, or where none is named, to the window that was
// active when the call began (when it is still shown).
void RunModal(const std::function<void()>& modal, QWidget* below = nullptr);

// A modal form's own loop, run as above; returns exec()'s result.
int ExecModal(QDialog& d);

}  // namespace gly
