/*
 * Asks the hooks set by SetPreviewWindowHooks whether Dialog1 is shown and to show it; with no
 * hooks it reports hidden and does nothing.
 */
#include "canvas/PreviewWindow.h"

namespace gly {

namespace {
std::function<bool()> g_shown;
std::function<void()> g_show;
}  // namespace

bool PreviewWindowShown() { return g_shown ? g_shown() : false; }

void ShowPreviewWindow() {
  if (g_show) g_show();
}

void SetPreviewWindowHooks(std::function<bool()> shown, std::function<void()> show) {
  g_shown = std::move(shown);
  g_show = std::move(show);
}

}  // namespace gly
