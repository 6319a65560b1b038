#include "commands/EditMenuUndo.h"

#include "colour/ShellServices.h"

namespace gly {

void MenuEditUndo() {
  Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false);
  Shell().SaveGetUndo(QStringLiteral("GET"), false, false);
}

}  // namespace gly
