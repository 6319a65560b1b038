#pragma once
// What the canvas and colour code read of the effects dialog Dialog2 (the
// modeless effects window).  Completed with the effects dialog.
#include "document/Checked.h"
#include "platform/Rgb.h"

namespace gly {

struct EffectsDialogState {
  bool Visible = false;  // the dialog's window is shown
  // The background colours of its two colour labels Label2(0) and Label2(1),
  // which show the left and right button colours.
  Checked<Rgb, 2> Label2BackColor{{0, 0xFFFFFF}};
  // Its check box Check1, "Transparent": the effects leave transparent
  // pixels alone.  Check2: "For All Colors" of Color Balance.
  bool Check1 = true;
  bool Check2 = false;
  // The values of its three sliders Slider1(0) to Slider1(2).
  Checked<int32_t, 3> Slider1Value{{0, 0, 0}};
};

EffectsDialogState& Dialog2();

}  // namespace gly
