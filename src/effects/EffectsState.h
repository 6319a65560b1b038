#pragma once
// What the canvas and colour code read of the effects dialog Dialog2 (the
// modeless effects window).  Completed with the effects dialog.
namespace gly {

struct EffectsDialogState {
  bool Visible = false;  // the dialog's window is shown
};

EffectsDialogState& Dialog2();

}  // namespace gly
