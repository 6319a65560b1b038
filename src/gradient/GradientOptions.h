#pragma once
// The ways to the two gradient dialogs: the Effects menu's "Gradient
// &Options..." and "&Text Options...", the gradient and text tool buttons'
// gestures and the paint bucket's popup menu (commands/ToolPalette.h).
#include <functional>

#include "gradient/GradientColor.h"  // PaintBucketMode

namespace gly {

// Load, show modally and unload DialogGradient or DialogText; the window
// connects them.
std::function<void()>& DialogGradientShow();
std::function<void()>& DialogTextShow();

// The canvas frozen behind its cover while the dialog is open.
void ShowGradientOptions();
void ShowTextOptions();

}  // namespace gly
