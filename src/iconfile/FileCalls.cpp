#include "iconfile/FileCalls.h"

#include "effects/EffectsState.h"

namespace gly {

namespace {

FileCalls Defaults() {
  FileCalls c;
  c.ClikTool = [](const QString&) {};
  c.SetSettleOnMove = [](bool) {};
  c.UnloadMainWindow = [] {};
  c.ConfirmEffectsDialog = [] { Dialog2().Visible = false; };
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
