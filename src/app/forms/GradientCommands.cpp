/*
 * Sets the two dialog-show hooks so that each call opens the gradient or the text dialog.
 */
#include "app/forms/GradientCommands.h"

#include "gradient/GradientOptions.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"

namespace gly {

void ConnectGradientCommands(Editor&) {
  // Each call runs the show function again, rather than once when the hook is set.
  DialogGradientShow() = [] { ShowDialogGradient(); };
  DialogTextShow() = [] { ShowDialogText(); };
}

}  // namespace gly
