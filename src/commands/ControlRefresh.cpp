#include "commands/ControlRefresh.h"

#include "document/Workspace.h"

namespace gly {

namespace {
ComboSelection g_combo;
std::function<void(const ComboSelection&)> g_comboHook;
std::function<void(bool)> g_refreshHook;
}  // namespace

ComboSelection ComboSelectionFor(int width, int height, int bitCount) {
  ComboSelection c;
  c.size = 8;
  if (width == height) {
    static const int kSides[7] = {16, 32, 40, 48, 64, 72, 80};
    for (int i = 0; i < 7; ++i)
      if (width == kSides[i]) c.size = i;
    if (width == 256) c.size = 7;
  }
  static const int kDepths[5] = {1, 4, 8, 24, 32};
  c.color = -1;
  for (int i = 0; i < 5; ++i)
    if (bitCount == kDepths[i]) c.color = i;
  return c;
}

void NotifyComboSelection(const ComboSelection& selection) {
  g_combo = selection;
  if (g_comboHook) g_comboHook(g_combo);
}

const ComboSelection& CurrentComboSelection() { return g_combo; }

void SetComboSizeColorHook(std::function<void(const ComboSelection&)> hook) { g_comboHook = std::move(hook); }

void RefreshAllControls(bool force) {
  W().ModalFormOpen = false;
  if (g_refreshHook) g_refreshHook(force);
}

void SetRefreshAllControlsHook(std::function<void(bool)> hook) { g_refreshHook = std::move(hook); }

}  // namespace gly
