#include "colour/ColourPanelCalls.h"

#include "app/Workspace.h"

namespace gly {

namespace {
std::function<void(bool, bool)> g_paletteHook;
int g_layouts = 0;
}  // namespace

void SetColorPalette(bool first, bool second) {
  ++g_layouts;
  if (g_paletteHook) g_paletteHook(first, second);
}

void SetColorPaletteHook(std::function<void(bool, bool)> hook) { g_paletteHook = std::move(hook); }

int ColorPaletteLayouts() { return g_layouts; }

void StoreXpPictures(bool storeImage, bool storeMask, bool restoreImage, bool restoreMask) {
  Workspace& w = W();
  if (w.Icon().BitCount != 32) return;
  const int s = w.CurIndex;
  if (storeImage) w.ImageImageTemp[s].Assign(w.Pic_Image.Image());
  if (storeMask) w.ImageMaskTemp[s].Assign(w.Pic_Mask.Image());
  if (restoreImage) w.Pic_Image.Assign(w.ImageImageTemp[s].Image());
  if (restoreMask) w.Pic_Mask.Assign(w.ImageMaskTemp[s].Image());
}

}  // namespace gly
