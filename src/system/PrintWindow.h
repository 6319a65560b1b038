#pragma once
// The print window FormTemp as the File menu and the dialogs use it.  The
// window itself (system/forms/FormTemp) connects through PrintWindowHooks.
#include <QPoint>
#include <functional>

namespace gly {

// Hides the print window and fits it to the screen.
void FitFormTempToScreen();
// File > Print: the print window, opened fresh and shown modal; shown again,
// fresh, as long as its Setup button asks for it (the canvas frozen around
// each new showing).
void ShowPrintWindow();

// Where FitFormTempToScreen puts the window: Left = (screen width - 565) / 2
// pixels - 400 twips, Top = (screen height - 345) / 2 pixels.
QPoint FitFormTempPlace();

struct PrintWindowHooks {
  // Shows one fresh window modally; true when it closed for a new showing.
  std::function<bool()> show;
  // Hides a shown window and moves it to the given place.
  std::function<void(QPoint)> fit;
};
PrintWindowHooks& PrintWindowHooksRef();

}  // namespace gly
