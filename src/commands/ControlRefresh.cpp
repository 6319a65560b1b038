/*
 * Keeps the size and depth list selection and passes it, along with full control refreshes, to
 * callbacks that the window build installs. With no callback installed the state is still kept,
 * but nothing is shown.
 */
#include "commands/ControlRefresh.h"

#include "document/ResumeNext.h"
#include "colour/ShellServices.h"
#include "document/Workspace.h"
#include "colour/Alpha.h"
#include "colour/RgbSliders.h"
#include "document/ComboSizeColor.h"
#include "effects/EffectsDialogState.h"
#include "iconfile/ImportFlags.h"

namespace gly {

namespace {
ComboSelection g_combo;
std::function<void(const ComboSelection&)> g_comboHook;
std::function<void(bool)> g_refreshHook;
std::function<bool()> g_dialogOpen;
}  // namespace

ComboSelection ComboSelectionFor(int width, int height, int bitCount) {
  ComboSelection c;
  c.size = 8;
  // A non-square size keeps 8, and a depth not in ColorDepthList keeps -1.
  if (width == height)
    for (int i = 0; i < 8; ++i)
      if (width == IconSizeList[static_cast<size_t>(i)]) c.size = i;
  c.color = -1;
  for (size_t i = 0; i < ColorDepthList.size(); ++i)
    if (bitCount == ColorDepthList[i]) c.color = static_cast<int>(i);
  return c;
}

void SetComboSizeColor() {
  const IconRecord& ic = W().Icon();
  ComboSelection sel = ComboSelectionFor(ic.Width, ic.Height, ic.BitCount);
  // A depth outside the list leaves the list as it is.
  if (sel.color < 0) sel.color = Combos().ComboColorIndex;
  Combos().ComboSizeIndex = sel.size;
  Combos().ComboColorIndex = sel.color;
  NotifyComboSelection(sel);
  ShowXpControls();
}

void NotifyComboSelection(const ComboSelection& selection) {
  // The selection is stored before the hook runs, so CurrentComboSelection already returns it
  // inside the hook.
  g_combo = selection;
  if (g_comboHook) g_comboHook(g_combo);
}

const ComboSelection& CurrentComboSelection() { return g_combo; }

void SetComboSizeColorHook(std::function<void(const ComboSelection&)> hook) { g_comboHook = std::move(hook); }

void RefreshAllControls(bool force) {
  if (EffectsDialogVisible()) return;
  Workspace& w = W();
  // Unforced calls do work only while a modal form or an import is in progress.
  if (!force && !w.ModalFormOpen && !ImportDialogOn()) return;
  const IconRecord& ic = w.Icon();
  // Each step runs under Step, so a failure in the redraw does not stop the hook from running.
  if (!force && !SliderGroup().SliderDragging && ic.BitCount == 32 && ic.Channel != 0)
    Step([&] { Shell().RefreshRegion(0, 0, ic.Width - 1, ic.Height - 1); });
  if (g_refreshHook) Step([&] { g_refreshHook(force); });
  // While a dialog is still open, ModalFormOpen stays set, so the next unforced call refreshes
  // again.
  if (g_dialogOpen && g_dialogOpen()) return;
  w.ModalFormOpen = false;
}

void SetRefreshAllControlsHook(std::function<void(bool)> hook) { g_refreshHook = std::move(hook); }

void SetDialogOpenQuery(std::function<bool()> query) { g_dialogOpen = std::move(query); }

}  // namespace gly
