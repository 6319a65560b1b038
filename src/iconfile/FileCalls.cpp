#include "iconfile/FileCalls.h"

#include "app/Workspace.h"

namespace gly {

namespace {

FileCalls Defaults() {
  FileCalls c;
  c.ClikTool = [](const QString&) {};
  c.Commit_Selection = [](bool) {};
  c.SetEditMenuState = [](bool, bool) {};
  c.Pic_Edit_Paint = [] {};
  c.SetSettleOnMove = [](bool) {};
  // Without the window: the slot switch only makes the slot current.
  c.Pic_Icons_MouseDown = [](int index, int, int, int, int) {
    if (index >= 0 && index < kSlots) W().CurIndex = static_cast<int16_t>(index);
  };
  c.SetCaption = [] {};
  c.UnloadMainWindow = [] {};
  c.ConfirmEffectsDialog = [] {};
  c.ShowNewIconDialog = [] {};
  c.ChangeIconSize = [](int, int, int, bool) {};
  c.SlotListPath = [](int) { return QString(); };
  c.GetMenuAndList = [](const QString&, int, bool) {};
  c.GetViewBackground = [] { return ViewBackground{}; };
  c.SetViewBackground = [](const ViewBackground&) {};
  return c;
}

FileCalls& Storage() {
  static FileCalls calls = Defaults();
  return calls;
}

}  // namespace

FileCalls& Calls() { return Storage(); }

void ResetFileCalls() { Storage() = Defaults(); }

}  // namespace gly
