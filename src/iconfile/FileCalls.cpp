/*
 * Holds the one FileCalls table in a function-local static, started from defaults that do nothing
 * except confirm the effects dialog. ResetFileCalls reassigns those defaults, and
 * ConfirmEffectsDialogIfShown calls through the table only while the dialog is visible.
 */
#include "iconfile/FileCalls.h"

#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"

namespace gly {

namespace {

FileCalls Defaults() {
  FileCalls c;
  c.ClikTool = [](const QString&) {};
  c.SetSettleOnMove = [](bool) {};
  c.UnloadMainWindow = [] {};
  // The effect shown is kept (OK), then the dialog goes.
  c.ConfirmEffectsDialog = [] {
    OKButton_Click(0);
    Dialog2_Unload();
  };
  return c;
}

FileCalls& Storage() {
  static FileCalls calls = Defaults();
  return calls;
}

}  // namespace

FileCalls& Calls() { return Storage(); }

void ConfirmEffectsDialogIfShown() {
  if (EffectsDialogVisible()) Calls().ConfirmEffectsDialog();
}

void ResetFileCalls() { Storage() = Defaults(); }

}  // namespace gly
