#pragma once
// What the colour code reads and sets of the open 3D effects dialog: whether
// it is shown, its Apply and Undo buttons, and how it takes back a try when
// the too-many-colours question is answered with "cancel the last
// operation".
#include <functional>

namespace gly {

struct Dialog3DControls {
  bool Visible = false;             // the dialog is shown
  bool CommandUndoEnabled = false;  // its CommandUndo button
  bool ApplyButtonEnabled = true;   // its ApplyButton
  // Puts back the pictures, palette and depth the dialog found when it
  // loaded (set while the dialog is shown).
  std::function<void()> TakeBack;
};

Dialog3DControls& Dialog3DState();

}  // namespace gly
