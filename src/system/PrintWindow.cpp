/*
 * Keeps one static set of hooks through which the print window is shown and placed; the window
 * fills them, and each function here does nothing while its hook is empty. ShowPrintWindow repeats
 * the showing for as long as each showing returns true.
 */
#include "system/PrintWindow.h"

#include "document/CanvasFreeze.h"
#include "platform/ScreenMetrics.h"

namespace gly {

PrintWindowHooks& PrintWindowHooksRef() {
  static PrintWindowHooks hooks;
  return hooks;
}

QPoint FitFormTempPlace() {
  const ScreenMetrics m = ScreenMetrics::Current();
  // A zero or negative reading falls back to 15, so the division below never divides by zero.
  const int tpp = m.twipsPerPixelX > 0 ? m.twipsPerPixelX : 15;
  // With a 1024x768 screen at 15: Left = (1024 - 565) / 2 - 400 / 15 = 229 - 26 = 203, Top = (768
  // - 345) / 2 = 211.
  return QPoint((m.widthPx - 565) / 2 - 400 / tpp, (m.heightPx - 345) / 2);
}

void FitFormTempToScreen() {
  if (PrintWindowHooksRef().fit) PrintWindowHooksRef().fit(FitFormTempPlace());
}

void ShowPrintWindow() {
  auto& show = PrintWindowHooksRef().show;
  if (!show) return;
  bool again = show();
  while (again) {
    // The canvas is frozen only around the repeat showings; the first showing runs without the
    // freeze.
    SetPic_EditP(false, true);  // frozen while the new window is up
    again = show();
    SetPic_EditP(false, false);
  }
}

}  // namespace gly
