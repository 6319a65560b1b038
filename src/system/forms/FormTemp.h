#pragma once
// FormTemp, the print window "Print Icons...": check boxes for the slots, a
// picture of the printer's page on which the chosen icons are laid out and
// dragged, the zoom, and the buttons Print, Setup and Quit.  The state and
// the procedures are system/PrintSheet; this window shows them.
#include <QDialog>
#include <functional>
#include <vector>

#include "system/PrintSheet.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace gly {

class FormTemp;

// The sheet PicturePaper: white, with the icons' rectangles and labels on it;
// its mouse events go to the window.
class PaperPicture : public QWidget {
 public:
  PaperPicture(FormTemp* form, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  FormTemp* form_;
};

class FormTemp : public QDialog {
 public:
  explicit FormTemp(QWidget* parent = nullptr);

  // The opening, in the order of its steps.
  void Form_Load();
  void CommandSetup_Click(int index);
  void SliderChange();
  void TextZoom_Change(const QString& text);
  void CheckIcon_Click(int index);
  void PicturePaper_MouseDown(int button, double x, double y);
  void PicturePaper_MouseMove(double x, double y);
  void PicturePaper_MouseUp();
  // Public for the window's tests: the layout and the page as shown.
  const PrintSheet& Sheet() const { return sheet_; }
  // True when the window closed for a new showing (Setup).
  bool SetupAsked() const { return setupAsked_; }

  std::vector<QPushButton*> CommandSetup;
  QGroupBox* Frame1 = nullptr;
  std::vector<QCheckBox*> CheckIcon;
  PaperPicture* PicturePaper = nullptr;
  std::vector<QFrame*> ShapeIcon;
  std::vector<QLabel*> LabelIconN;
  std::vector<QFrame*> Shape1;
  QLabel* LabelSize = nullptr;
  QSlider* Slider1 = nullptr;
  QLineEdit* TextZoom = nullptr;
  QLabel* LabelZoom = nullptr;
  QLabel* LabelNote = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ApplySheet();
  void CentreZoomLabel();
  void Unload();

  PrintSheet sheet_;
  bool setupAsked_ = false;
  bool unloaded_ = false;
};

// How a loaded window is shown modally: exec() in the program; tests set a
// scripted stand-in that works the window's controls.
std::function<void(FormTemp&)>& FormTempShowModal();
// Connects ShowPrintWindow and FitFormTempToScreen to this window.
void InstallPrintWindow();

}  // namespace gly
