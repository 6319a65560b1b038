#include "commands/CommandFrame.h"

#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/FloatingBlock.h"
#include "canvas/SelectionRect.h"
#include "colour/ShellServices.h"
#include "document/EditMenuState.h"

namespace gly {

void CopyPasteMoveEnd1(bool force) {
  Workspace& w = W();
  if (!force && !w.PasteOn && !w.MoveOn && TextBlockState == 0) return;
  const int16_t active = w.SelActive;
  const int x1 = w.SelX1, y1 = w.SelY1, x2 = w.SelX2, y2 = w.SelY2;
  // Only a block that lands is an edit: a finish with nothing floating
  // changes no pixel, and the next level would repeat the current one.
  const bool landed = w.PasteOn || w.MoveOn || TextBlockState != 0 || (w.SelActive && w.SelMoving);
  EndPasteMove(0, 0, true, false, true);
  const bool check = CopyPasteMoveEnd(false);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  if (landed) MarkEditedSinceUndo();
  w.SelActive = check ? kFalse : active;
  w.SelX1 = x1;
  w.SelY1 = y1;
  w.SelX2 = x2;
  w.SelY2 = y2;
  Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
  if (w.SelActive) {
    // The selection that stays holds what now lies under it, so that a
    // later lift takes the icon there and not the block as it came.
    CopyImageToWork();
    SelectionCoords(true, w.SelOrgX1, w.SelOrgY1, w.SelOrgX2, w.SelOrgY2, true);
    if (!force) DrawSelectionRect(false);
  }
  w.Icon().DepthComboLock = 0;
  SetEditMenuState(false, false);
}


}  // namespace gly
