#include "effects/UnloadEffectsDialog.h"

#include "effects/EffectsState.h"

namespace gly {

namespace {
std::function<void()> g_hook;
}

void UnloadEffectsDialog() {
  if (g_hook) g_hook();
  Dialog2().Visible = false;
}

void SetUnloadEffectsDialogHook(std::function<void()> hook) { g_hook = std::move(hook); }

}  // namespace gly
