/*
 * Moves and settles the Selection tool's rectangle, held in the Workspace corners SelX1..SelY2:
 * DragSelectionRect runs at each mouse-move, NormalizeSelection at the mouse-up, and SelectAll
 * selects the whole icon. DragSelectionRect calls DrawSelectionRect before and after it moves the
 * corners. g_state carries the snapped drag pointer and the rectangle of the previous mouse-up
 * from one call to the next.
 */
#include "canvas/SelectionRect.h"

#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Shapes.h"
#include "canvas/ToolModel.h"
#include "document/ToolsMenuState.h"
#include "platform/Numbers.h"

namespace gly {

namespace {
SelectionDragState g_state;
}

SelectionDragState& SelectionDrag() { return g_state; }

void ResetSelectionDrag() { g_state = SelectionDragState{}; }

void DragSelectionRect(int shift, double x, double y) {
  Workspace& w = W();
  const int z = w.ZoomFactor;
  DrawSelectionRect(false);
  if (w.SelMoving) {
    const int oldX = g_state.DragX, oldY = g_state.DragY;
    Adjust_X_and_Y(x, y, g_state.DragX, g_state.DragY, 1);
    // Only whole icon pixels move the rectangle: with z = 8 a pointer step of 19 canvas pixels
    // moves it 16.
    const int dx = static_cast<int>(IntDiv(g_state.DragX - oldX, z) * z);
    const int dy = static_cast<int>(IntDiv(g_state.DragY - oldY, z) * z);
    w.SelX1 += dx;
    w.SelX2 += dx;
    w.SelY1 += dy;
    w.SelY2 += dy;
  } else {
    Adjust_X_and_Y(x, y, w.SelX2, w.SelY2, 1);
    if (shift & 1) MakeSquareRect();
  }
  DrawSelectionRect(false);
}

void NormalizeSelection(int& x1, int& y1, int& x2, int& y2) {
  Workspace& w = W();
  DrawSelectionRect(false);
  if (w.SelX1 > w.SelX2) SwapInt(w.SelX1, w.SelX2);
  if (w.SelY1 > w.SelY2) SwapInt(w.SelY1, w.SelY2);
  if (w.SelMoving) {
    // The previous rectangle is read out here before the last line of the method overwrites it
    // with the current one.
    x1 = g_state.SelPrevX1;
    y1 = g_state.SelPrevY1;
    x2 = g_state.SelPrevX2;
    y2 = g_state.SelPrevY2;
  } else if (w.SelX1 != w.SelX2 && w.SelY1 != w.SelY2) {
    // A rectangle with zero width or height is not selected; otherwise the scratch pictures take
    // the icon before it becomes the selection.
    CopyImageToWork();
    w.SelActive = kTrue;
    SelectAllOn = kFalse;
    Menu_Tools_Click();
    DrawSelectionRect(false);
    SelectionCoords(true, w.SelOrgX1, w.SelOrgY1, w.SelOrgX2, w.SelOrgY2, true);
  }
  SelectionCoords(true, g_state.SelPrevX1, g_state.SelPrevY1, g_state.SelPrevX2, g_state.SelPrevY2, true);
}

void SelectAll() {
  Workspace& w = W();
  CopyImageToWork();
  w.SelActive = kTrue;
  Menu_Tools_Click();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width, y2 = w.Icon().Height;
  SelectionCoords(false, x1, y1, x2, y2, false);
  w.SelOrgX1 = w.SelOrgY1 = 0;
  w.SelOrgX2 = w.Icon().Width;
  w.SelOrgY2 = w.Icon().Height;
  DrawSelectionRect(false);
}

void CopyImageToWork() {
  Workspace& w = W();
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  w.Pic_Work.Assign(w.Pic_Icons.Image());
}

}  // namespace gly
