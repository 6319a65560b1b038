#include "commands/CommandFrame.h"

#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "colour/ShellServices.h"
#include "commands/EditMenuState.h"
#include "commands/NotBuilt.h"

namespace gly {

void CopyPasteMoveEnd1(bool force) {
  Workspace& w = W();
  if (!force && !w.PasteOn && !w.MoveOn) return;
  CopyPasteMoveEnd(false);
  w.PasteOn = 0;
  w.MoveOn = 0;
  w.SelMoving = 0;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  MarkEditedSinceUndo();
  w.Icon().DepthComboLock = 0;
  SetEditMenuState(false, false);
  Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
}

void ShowPopupMenu() { RefuseNotBuilt(QStringLiteral("PopupMenu"), 0); }

void MouseoffToolbar() {}

}  // namespace gly
