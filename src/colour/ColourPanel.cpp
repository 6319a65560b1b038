#include "colour/ColourPanel.h"

#include "document/Workspace.h"
#include "colour/MouseColours.h"
#include "colour/TooManyColours.h"

namespace gly {

namespace {
std::function<void(bool, bool)> g_paletteHook;
int g_layouts = 0;
}  // namespace

void SetColorPaletteHook(std::function<void(bool, bool)> hook) { g_paletteHook = std::move(hook); }
int ColorPaletteLayouts() { return g_layouts; }

void SetColorPalette(bool showCommon, bool useDefaults) {
  ++g_layouts;
  Workspace& w = W();
  // Row 0 and IconInfo(0) hold the defaults: the panel shows them for true
  // colour slots (CurIndex -1 points the slot accessors at them).
  struct KeepSlot {
    int16_t kept = W().CurIndex;
    ~KeepSlot() { W().CurIndex = kept; }
  } keep;
  if (useDefaults || w.Icon().BitCount >= 24) w.CurIndex = -1;
  SetFirstBlackColor(false);
  w.CurIndex = keep.kept;
  ShowMouseColors();
  if (g_paletteHook) g_paletteHook(showCommon, useDefaults);
}

void ClearColorPalette() {}

}  // namespace gly
