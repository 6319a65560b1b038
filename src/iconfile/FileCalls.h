#pragma once
// Procedures of other areas that the File menu calls and that are completed
// with those areas: the window build points these at the real procedures;
// until then each has a default that keeps the file commands working on
// their own (tests replace them to see what was called).
#include <QString>
#include <functional>

namespace gly {

struct FileCalls {
  // ClikTool(key): stops a running capture, settles a floating block.
  std::function<void(const QString&)> ClikTool;
  // The canvas flag SettleOnMove (set by Save before it writes).
  std::function<void(bool)> SetSettleOnMove;
  // Unloads the main window (File > Exit); its unload decides whether the
  // program ends.
  std::function<void()> UnloadMainWindow;
  // The effects dialog Dialog2, confirmed as by its OK button (index 0) and
  // unloaded; only called while it is shown.
  std::function<void()> ConfirmEffectsDialog;
};

FileCalls& Calls();
// Confirms the effects dialog (ConfirmEffectsDialog) when it is shown.
void ConfirmEffectsDialogIfShown();
// Puts every call back to its default.
void ResetFileCalls();

}  // namespace gly
