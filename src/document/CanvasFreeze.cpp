/*
 * Records each freeze or release and passes the call to the hook when one is set; CanvasFrozen
 * returns the last freeze value recorded.
 */
#include "document/CanvasFreeze.h"

namespace gly {

namespace {
std::function<void(bool, bool)> g_hook;
bool g_frozen = false;
}  // namespace

void NoteCanvasFreeze(bool place, bool freeze) {
  g_frozen = freeze;
  if (g_hook) g_hook(place, freeze);
}

void SetPic_EditPHook(std::function<void(bool, bool)> hook) { g_hook = std::move(hook); }

bool CanvasFrozen() { return g_frozen; }

}  // namespace gly
