#include "commands/EditMenuCommands.h"

#include "document/Undo.h"
#include "commands/EditDelete.h"
#include "commands/EditMenuUndo.h"

namespace gly {

namespace {
std::function<void(int16_t)> g_handler;
}

void Menu_EditSelection_Click(int16_t index) {
  if (g_handler) {
    g_handler(index);
    return;
  }
  // The commands the Edit menu has so far: Undo, Redo and Delete.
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
