/*
 * Clears the selected rectangle after saving an undo level, then stores the work pictures, marks
 * the slot edited and redraws.
 */
#include "commands/EditDelete.h"

#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "document/MenuState.h"

namespace gly {

void EditDeleteSelection() {
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SelectionCoords(true, x1, y1, x2, y2, true);
  ClampToIcon(x1, y1, x2, y2);
  ClearIconArea(x1, y1, x2, y2);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  MarkEditedSinceUndo();
  SetIconChanged(true);
  // The redraw takes inclusive corners, hence one less than the exclusive second corner.
  int rx1 = x1, ry1 = y1, rx2 = x2 - 1, ry2 = y2 - 1;
  RefreshRegion(rx1, ry1, rx2, ry2);
}

}  // namespace gly
