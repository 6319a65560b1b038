#include "app/ViewBackground.h"

#include "app/EditorControls.h"

namespace gly {

namespace {
ViewSettingsRecord g_view;
Picture g_backTile;
}  // namespace

ViewSettingsRecord& ViewSettings() { return g_view; }

void ResetViewSettings() {
  g_view = ViewSettingsRecord{};
  g_backTile.Clear();
}

void Setback() {
  const ViewSettingsRecord& v = g_view;
  if (v.BackColorOn && !v.BackPictureOn) SetBackColor(v.BackColor);
  else SetBackColor(RGB(180, 180, 180));
}

void SetBackColor(Rgb color) {
  g_view.BackPictureOn = 0;
  g_view.BackColorOn = -1;
  g_view.BackColor = color;
  Ctl().ViewportBackColor = color;
  Hooks().ViewportChanged();
}

Picture& BackTile() { return g_backTile; }

}  // namespace gly
