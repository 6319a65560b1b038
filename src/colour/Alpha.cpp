#include "colour/Alpha.h"

#include "app/Workspace.h"

namespace gly {

void SyncXpCopy(int mode) {
  Workspace& w = W();
  if (w.Icon().BitCount != 32) return;
  if (mode == 2) w.Imag_XpCopy[1] = w.Pic_TempXP;
  else if (mode == 1 && !w.Imag_XpCopy[1].IsEmpty()) w.Pic_TempXP.Assign(w.Imag_XpCopy[1].Image());
}

}  // namespace gly

namespace gly {

// Completed with the alpha channel and its views.
void SaveGetAlphaFile(const QString&, bool) {}
void ShowChannel(uint8_t, bool) {}

}  // namespace gly
