#include "app/SlotSwitch.h"

#include <exception>

#include "app/Caption.h"
#include "app/Refresh.h"
#include "app/SharedProcs.h"
#include "app/Undo.h"
#include "app/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "colour/ColourPanelCalls.h"
#include "commands/ControlRefresh.h"
#include "commands/MenuState.h"

namespace gly {

namespace {
// Each step goes on when one before it failed.
template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}
}  // namespace

void ActivateIconSlot(bool /*fromFile*/, const QString& /*path*/) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.SlotLoading = kTrue;
  Step([&] { SetPicSize(QStringLiteral("1")); });
  w.SelActive = w.SelMoving = w.PasteOn = kFalse;
  Step([&] {
    w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
    w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  });
  Step([&] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
  Step([&] {
    int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
    if (!w.LoadAllBusy) RefreshRegion(x1, y1, x2, y2);
  });
  Step([&] { SetWindowCaption(CaptionFor(w.CurIndex)); });
  Step([&] { UpdatePreview(true, false); });
  Step([&] { UpdateIconImageThumb(); });
  Step([&] {
    if (!w.LoadAllBusy) SetComboSizeColor();
  });
  Step([&] {
    if (!w.IsLoading) ResetUndoLevels(false, false);
  });
  w.SlotLoading = kFalse;
  Step([&] { SetIconChanged(w.File().Changed != 0); });
  Step([&] { SaveGetAlphaFile(QStringLiteral("GET"), false); });
  Step([&] { ShowChannel(w.Icon().Channel, false); });
  SetBusyPointer(false);
}

void Pic_Icons_MouseDown(int16_t index, int16_t button, int16_t, float, float) {
  Workspace& w = W();
  if (index < 0 || index >= kSlots) return;
  if (button == 1 && index != w.CurIndex) {
    w.PasteOn = w.SelMoving = kFalse;
    Step([&] { SaveGetAlphaFile(QStringLiteral("SAVE"), false); });
    w.CurIndex = index;
    ActivateIconSlot(false, QString());
  }
  Step([&] { SetColorPalette(false, false); });
  Step([&] { UpdatePreview(true, false); });
}

}  // namespace gly
