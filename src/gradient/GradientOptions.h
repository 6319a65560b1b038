#pragma once
// The ways to the two gradient dialogs: the Effects menu's "Gradient
// &Options..." and "&Text Options...", the gradient and text tool buttons'
// gestures and the paint bucket's popup menu mGradFillSelection.
#include <cstdint>
#include <functional>

namespace gly {

// The gradient options dialog is open for the paint bucket (set by
// CallGradWin, cleared when the dialog unloads).
inline bool PaintBucketMode = false;

// Load, show modally and unload DialogGradient or DialogText; the window
// connects them.
std::function<void()>& DialogGradientShow();
std::function<void()>& DialogTextShow();

// The canvas frozen behind its cover while the dialog is open.
void ShowGradientOptions();
void ShowTextOptions();
// The gradient options dialog for the paint bucket.
void CallGradWin();
// The paint bucket's popup: 0 "Use Gradient Effects" switches the bucket's
// gradient and writes BucketGradient; 1 "Gradient Options" runs CallGradWin.
void mGradFillSelection_Click(int16_t index);

}  // namespace gly
