#include "canvas/FloatingBlock.h"

#include "app/Workspace.h"

namespace gly {

int16_t SelectAllOn = 0;

void Commit_Selection(bool endSelection) {
  Workspace& w = W();
  if (!endSelection) return;
  w.SelActive = kFalse;
  w.SelMoving = kFalse;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
}

void EndPasteMove(int, int, bool, bool, bool) {}

bool CopyPasteMoveEnd(bool) {
  Workspace& w = W();
  SelectAllOn = kFalse;
  w.SelActive = w.SelMoving = w.PasteOn = w.MoveOn = kFalse;
  return w.Icon().PasteColorCheck != 0;
}

}  // namespace gly
