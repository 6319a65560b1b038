#include "canvas/PreviewVisible.h"

#include "canvas/Preview.h"

namespace gly {

namespace {
bool g_shown = false;
std::function<bool()> g_visible;
std::function<void()> g_show;
}  // namespace

bool PreviewWindowVisible() { return g_visible ? g_visible() : g_shown; }

void ShowPreviewWindow() {
  g_shown = true;
  // The window's own state says shown too, or its next layout hides it again.
  PreviewWindowState().Visible = true;
  if (g_show) g_show();
}

void ResetPreviewWindowState() { g_shown = false; }

void SetPreviewWindowHooks(std::function<bool()> visible, std::function<void()> show) {
  g_visible = std::move(visible);
  g_show = std::move(show);
}

}  // namespace gly
