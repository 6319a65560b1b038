#pragma once
// The selection rectangle as the canvas mouse handlers drive it: the drag of
// its second corner or, while its block floats, of the whole rectangle, and
// its settling at the mouse-up.  Completed with the selection tool.
namespace gly {

struct SelectionDragState {
  // The pointer, snapped to a grid line, at the last step of a drag of a
  // floating block (canvas pixels).
  int DragX = 0, DragY = 0;
  // The rectangle in icon pixels at the last mouse-up of the Selection tool.
  int SelPrevX1 = 0, SelPrevY1 = 0, SelPrevX2 = 0, SelPrevY2 = 0;
};
SelectionDragState& SelectionDrag();
void ResetSelectionDrag();

// One step of a Selection-tool drag to the canvas position (x, y): the
// second corner follows the pointer (square with Shift), or the whole
// rectangle moves by whole icon pixels while its block floats.
void DragSelectionRect(int shift, double x, double y);
// Settles the rectangle at the mouse-up: the corners in order; a rectangle
// with width and height becomes the selection.  While a block floats the
// previous rectangle is handed back in x1..y2 (icon pixels); otherwise they
// are left as they are.
void NormalizeSelection(int& x1, int& y1, int& x2, int& y2);
// The scratch pair takes the icon; Pic_Work the slot's thumbnail.
void CopyImageToWork();
// Makes the whole icon the selection (scratch copy, rectangle, marquee).
void SelectAll();

}  // namespace gly
