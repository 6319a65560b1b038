#pragma once
// Dialog2: the modeless effects window beside the real-size preview.  It
// shows the state of effects/EffectsState.h at the controls' pixel places
// and reports the user's gestures to the handlers of effects/EffectsDialog.h:
// a slider's drag as Scroll (the thumb's place), its new value as Change,
// its release as MouseUp; typed values, Enter, the check boxes, the colour
// swatches, the buttons, the help picture and the close box.  Esc is Cancel
// ("Quit" for the colour pair) and Enter is OK ("Apply"): neither only hides
// the window with its effect still pending.
#include <QDialog>
#include <array>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace gly {

class Dialog2Window : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog2Window(QWidget* owner);
  // Shows the state again.
  void Apply();

  std::array<QSlider*, 3> Slider1{};
  std::array<QLineEdit*, 3> Text1{};
  std::array<QLabel*, 10> Label1{};
  std::array<QLabel*, 3> Label2{};
  std::array<QPushButton*, 3> OKButton{};
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* ImageHelp = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool applying_ = false;
};

// The window of the effects dialog while it exists, else null.
Dialog2Window* EffectsWindow();
// The effects dialog's calls to its window (EffectsDialogHooks), and back.
void ConnectEffectsWindow();
void ReleaseEffectsWindow();

}  // namespace gly
