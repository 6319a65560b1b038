#pragma once
// The keyboard in the program's forms: the option buttons that share a
// parent widget are one group, reached by Tab once, at the option chosen
// (at the first option while none is), and the arrow keys move within the
// group.  (Left to Qt's own grouping, an option that stands beside a frame
// of other options took the Tab stops of all of them: Tab never reached the
// frame's options again.)
class QAbstractButton;
class QWidget;

namespace gly {

// From now on, each of the program's dialogs, as it shows, has its options
// grouped so.  Installed once; later calls do nothing.
void KeepOptionGroupsByKeyboard();

// The options of `form` grouped so now (those not in a group yet).
void GroupOptions(QWidget* form);

// An option cleared by code, also the chosen one of its group, so that the
// group has no option chosen.
void ClearOption(QAbstractButton* option);

// Whether w is one of the program's own windows (not one Qt makes, such as
// a message box or a file dialog, which look after themselves).
bool IsProgramForm(const QWidget* w);

}  // namespace gly
