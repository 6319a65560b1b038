/*
 * Keeps the colour code's shell services in one shared record, filled with defaults that forward
 * to the real redraw, undo and alpha reset; tests may replace any of them, and ResetShellServices
 * restores the defaults.
 */
#include "colour/ShellServices.h"

#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "platform/AppFolder.h"

namespace gly {

namespace {
ShellServices Defaults() {
  ShellServices s;
  s.RefreshRegion = [](int x1, int y1, int x2, int y2) { gly::RefreshRegion(x1, y1, x2, y2); };
  s.SaveGetUndo = [](const QString& mode, bool direction, bool flag) { gly::SaveGetUndo(mode, direction, flag); };
  s.SaveGetUndoPalette = [](const QString& base, const QString& mode) { gly::SaveGetUndoPalette(base, mode); };
  s.CurrentUndoLevel = [] { return static_cast<int>(UndoState[W().CurIndex].CurLevel); };
  // The first argument is ignored; only a freeze does anything.
  s.SetPic_EditP = [](bool, bool freeze) {
    if (freeze) ResetXpTab();
  };
  return s;
}
ShellServices g_shell = Defaults();
}  // namespace

ShellServices& Shell() { return g_shell; }
void ResetShellServices() { g_shell = Defaults(); }

// Goes through Shell(), so a replaced level service shapes the name: slot 2 at level 5 gives
// AppFolder + "/UndoTemp/2-5".
QString NewestUndoBase() {
  return AppFolder() + "/UndoTemp/" + QString::number(W().CurIndex) + "-" +
         QString::number(Shell().CurrentUndoLevel());
}

}  // namespace gly
