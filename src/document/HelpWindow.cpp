/*
 * Passes the close request to whatever the help window registered; with no hook connected, the
 * call does nothing.
 */
#include "document/HelpWindow.h"

namespace gly {

namespace {
std::function<void()> g_hook;
}  // namespace

void CloseHelpWindow() {
  if (g_hook) g_hook();
}

void SetCloseHelpWindowHook(std::function<void()> hook) { g_hook = std::move(hook); }

}  // namespace gly
