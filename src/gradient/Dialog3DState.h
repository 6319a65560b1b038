#pragma once
// What the colour code reads and sets of the 3D effects dialog Dialog3D.
// Completed with the 3D dialog.
namespace gly {

struct Dialog3DControls {
  bool Visible = false;             // the dialog is shown
  bool CommandUndoEnabled = false;  // its CommandUndo button
  bool ApplyButtonEnabled = true;   // its ApplyButton
};

Dialog3DControls& Dialog3D();

}  // namespace gly
