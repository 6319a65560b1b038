#include "colour/ShellServices.h"

#include "app/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "platform/AppFolder.h"

namespace gly {

namespace {
ShellServices Defaults() {
  ShellServices s;
  s.RefreshRegion = [](int, int, int, int) { RefreshEditArea(false); };
  s.SaveGetUndo = [](const QString&, bool, bool) {};
  s.SaveGetUndoPalette = [](const QString&, const QString&) {};
  s.CurrentUndoLevel = [] { return 0; };
  s.SetPic_EditP = [](bool, bool freeze) {
    if (freeze) ResetXpTab();
  };
  return s;
}
ShellServices g_shell = Defaults();
}  // namespace

ShellServices& Shell() { return g_shell; }
void ResetShellServices() { g_shell = Defaults(); }

QString NewestUndoBase() {
  return AppFolder() + "/UndoTemp/" + QString::number(W().CurIndex) + "-" +
         QString::number(Shell().CurrentUndoLevel());
}

}  // namespace gly
