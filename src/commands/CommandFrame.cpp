#include "commands/CommandFrame.h"

#include "app/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "commands/EditMenuState.h"

namespace gly {

void CopyPasteMoveEnd1(bool force) {
  Workspace& w = W();
  if (!force && !w.PasteOn && !w.MoveOn) return;
  CopyPasteMoveEnd(false);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  w.EditedSinceUndo[w.CurIndex] = kTrue;
  SetEditMenuState(false, false);
}

void ShowPopupMenu() {}

void MouseoffToolbar() {}

}  // namespace gly
