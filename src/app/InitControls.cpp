#include "app/InitControls.h"

#include <algorithm>

#include "app/Background.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "document/ComboSizeColor.h"
#include "commands/ControlRefresh.h"

namespace gly {

void InitEditorControls(const std::function<void()>& window) {
  Workspace& w = W();
  EditorControls& c = Ctl();
  // The File menu's first slot entry is fixed (kFileMenuSlotBase, 12).
  w.EffectID = -1;
  w.GridLineColor = RGB(190, 190, 190);
  w.GridDotColor = RGB(160, 160, 160);
  DefaultBackColor = RGB(20, 60, 120);
  c.Slider_Zoom.SmallChange = 32;
  for (int s = 0; s < kSlots; ++s) w.OpenFiles[s].FileName = QStringLiteral("Untitled");
  if (window) Step(window);
  // The lists' click handlers do nothing while IsLoading is set.
  Step([] {
    Combos().ComboColorIndex = 2;
    Combos().ComboSizeIndex = 1;
    NotifyComboSelection(ComboSelection{1, 2});
  });
  // The current record holds no size yet: a small change of 0 is not taken.
  const int side = std::max(w.Icon().Width, w.Icon().Height);
  if (side > 0) c.Slider_Zoom.SmallChange = side;
  for (int s = 0; s < kSlots; ++s) {
    IconRecord& r = w.IconInfo[s + 1];
    r.Width = 32;
    r.Height = 32;
    r.BitCount = 24;
  }
}

}  // namespace gly
