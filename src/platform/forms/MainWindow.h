#pragma once
// The program's main window as the dialogs of every area see it: their
// parent, the icon and colours they take from it, and its help picture.
#include <QWidget>

namespace gly {

// The main window while it exists, else null.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);

// Gives a dialog's help picture (its child "ImageHelp") the main window's
// help picture (the main window's child of that name) and the hand pointer.
void SetHelpImage(QWidget* dialog);

}  // namespace gly
