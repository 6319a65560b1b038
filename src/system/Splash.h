#pragma once
// The splash window GlyphoraSplash as the rest of the program sees it: its
// two labels and whether it is loaded.  The window itself (system/forms/
// GlyphoraSplash) follows this state.
#include <QString>
#include <functional>

namespace gly {

struct SplashState {
  bool Loaded = false;
  QString LabelVer;    // the version text
  QString LabelBuild;  // the build text
};
const SplashState& GlyphoraSplashState();

// The splash window's load: its labels take the version and build texts and
// a dialog counts as open (ModalFormOpen).
void SplashFormLoad();
// Its unload: ModalFormOpen is cleared.  Nothing when it is not loaded.
void SplashFormUnload();
// Sets the version label of a loaded splash window; nothing otherwise.
void SetSplashVersionLabel(const QString& text);
void SetSplashBuildLabel(const QString& text);
// The window follows the state through this hook (called after every change).
void SetSplashHook(std::function<void()> changed);

}  // namespace gly
