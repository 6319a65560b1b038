/*
 * A settable hook, so that callers need not know the Open dialog's window.
 */
#include "import/CloseOpenPreview.h"

namespace gly {

namespace {
std::function<void()> g_hook;
}  // namespace

void CloseOpenPreview() {
  if (g_hook) g_hook();
}

void SetCloseOpenPreviewHook(std::function<void()> hook) { g_hook = std::move(hook); }

}  // namespace gly
