/*
 * Opens the gradient or text options dialog through its connected show function, with the canvas
 * frozen behind its cover only while that function runs.
 */
#include "gradient/GradientOptions.h"

#include "colour/ColourPanel.h"
#include "document/CanvasFreeze.h"
#include "gradient/GradientColor.h"

namespace gly {

std::function<void()>& DialogGradientShow() {
  static std::function<void()> show;
  return show;
}

std::function<void()>& DialogTextShow() {
  static std::function<void()> show;
  return show;
}

namespace {

// Without a connected show function the canvas is still frozen and thawed, with nothing in
// between.
void OverFrozenCanvas(const std::function<void()>& show) {
  SetPic_EditP(false, true);
  if (show) show();
  SetPic_EditP(false, false);
}

}  // namespace

void ShowGradientOptions() { OverFrozenCanvas(DialogGradientShow()); }

void ShowTextOptions() { OverFrozenCanvas(DialogTextShow()); }

}  // namespace gly
