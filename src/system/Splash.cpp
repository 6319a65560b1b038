/*
 * Keeps the splash window's state in one file-local value and calls a single change hook after
 * every change; the window reads the state back through GlyphoraSplashState. Loading sets
 * ModalFormOpen in the workspace and unloading clears it. The label setters change nothing until a
 * load has happened.
 */
#include "system/Splash.h"

#include "document/Caption.h"
#include "document/Workspace.h"

namespace gly {

namespace {
SplashState g_splash;
std::function<void()> g_hook;

void Changed() {
  if (g_hook) g_hook();
}
}  // namespace

const SplashState& GlyphoraSplashState() { return g_splash; }

void SplashFormLoad() {
  g_splash.Loaded = true;
  g_splash.LabelVer = kVersionText;
  g_splash.LabelBuild = BuildText();
  W().ModalFormOpen = true;
  Changed();
}

void SplashFormUnload() {
  if (!g_splash.Loaded) return;
  // Resetting to a default state also clears Loaded, so a second unload returns at once and leaves
  // ModalFormOpen alone.
  g_splash = SplashState{};
  W().ModalFormOpen = false;
  Changed();
}

void SetSplashVersionLabel(const QString& text) {
  if (!g_splash.Loaded) return;
  g_splash.LabelVer = text;
  Changed();
}

void SetSplashBuildLabel(const QString& text) {
  if (!g_splash.Loaded) return;
  g_splash.LabelBuild = text;
  Changed();
}

void SetSplashHook(std::function<void()> changed) { g_hook = std::move(changed); }

}  // namespace gly
