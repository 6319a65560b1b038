/*
 * Sets the three runner slots so the gradient and text dialogs are shown modally through
 * ExecModal; each 3D run builds a fresh Dialog3D on the main window.
 */
#include "gradient/forms/GradientForms.h"

#include "gradient/Effect3D.h"
#include "gradient/forms/Dialog3D.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {

void InstallGradientForms() {
  DialogGradientRunner() = [](DialogGradient& d) { ExecModal(d); };
  DialogTextRunner() = [](DialogText& d) { ExecModal(d); };
  Dialog3DRunner() = [] {
    Dialog3D d(MainWindow());
    ExecModal(d);
  };
}

}  // namespace gly
