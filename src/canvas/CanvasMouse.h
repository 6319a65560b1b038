#pragma once
// The canvas's event handlers: every mouse-down, mouse-move and mouse-up on
// the canvas Pic_Edit goes to the work of the current tool; the keys of the
// canvas (Ctrl+X, Delete) and files dropped on it.
//
// Positions are canvas pixels (fractional); the icon pixel under the pointer
// is near(X) \ ZoomFactor.  Button: 1 left, 2 right, 4 middle; Shift: 1
// Shift, 2 Ctrl, 4 Alt.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace gly {

// The stroke in progress and the canvas's event state (Booleans: -1 true,
// 0 false).
struct StrokeStateRecord {
  // The mouse button of the stroke in progress (1 left, 2 right); 0: none.
  int16_t StrokeButton = 0;
  // The button of an Eraser for Current Color stroke.
  uint8_t EraserButton = 0;
  // The colour picker took its action in this click.
  int16_t ColorPicked = 0;
  // The mouse moved while a Rectangle, Ellipse or Filled Ellipse was dragged,
  // or an eraser removed something.
  int16_t ShapeDragged = 0;
  // Ctrl is held while the canvas has the keyboard focus.
  int16_t CtrlDown = 0;
  // The text tool has been used in this run.
  int16_t TextToolUsed = 0;
};
StrokeStateRecord& Stroke();
// Back to the start of a run.
void ResetCanvasMouse();

void Pic_Edit_MouseDown(int16_t button, int16_t shift, double x, double y);
void Pic_Edit_MouseMove(int16_t button, int16_t shift, double x, double y);
void Pic_Edit_MouseUp(int16_t button, int16_t shift, double x, double y);

// Key codes as the toolkit numbers them: 17 Ctrl, 46 Delete, 88 X.
void Pic_Edit_KeyDown(int16_t keyCode, int16_t shift);
void Pic_Edit_KeyUp(int16_t keyCode, int16_t shift);

// A control of the program dragged over the canvas: entering or leaving
// inverts the whole canvas (it flashes inverted while the drag is over it)
// when the drag comes from another window; the drop does nothing.
void Pic_Edit_DragOver(bool fromOtherWindow);

}  // namespace gly
