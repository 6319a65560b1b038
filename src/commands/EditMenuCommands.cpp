#include "commands/EditMenuCommands.h"

#include "document/Undo.h"
#include "commands/EditDelete.h"
#include "commands/EditMenuUndo.h"
#include "commands/NotBuilt.h"

namespace gly {

namespace {
std::function<void(int16_t)> g_handler;
}

void Menu_EditSelection_Click(int16_t index) {
  if (g_handler) {
    g_handler(index);
    return;
  }
  // The commands the Edit menu has so far: Undo and Redo.  The others (the
  // canvas keys reach Cut and Delete) say that they are not built.
  if (RefuseNotBuilt(QStringLiteral("Menu_EditSelection"), index)) return;
  switch (index) {
    case 0:
      MenuEditUndo();
      break;
    case 1:
      SaveGetUndo(QStringLiteral("GET"), true, false);
      break;
    case 7:
      EditDeleteSelection();
      break;
    default:
      break;
  }
}

void SetEditSelectionHandler(std::function<void(int16_t)> handler) { g_handler = std::move(handler); }

}  // namespace gly
