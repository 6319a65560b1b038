#pragma once
// DialogJpg: "Save as JPG options", shown before a JPEG export.  OK keeps the
// quality and the two choices for the run; closing it any other way keeps the
// previous options.  It has no Cancel button.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace gly {

class DialogJpg : public QDialog {
  Q_OBJECT
 public:
  explicit DialogJpg(QWidget* parent = nullptr);
  ~DialogJpg() override;

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QSlider* Slider1 = nullptr;
  QCheckBox* Check1 = nullptr;  // "Progressive encoding"
  QCheckBox* Check2 = nullptr;  // "Save as grayscale image"
  QPushButton* OKButton = nullptr;

  // Takes the options and closes the dialog.
  void OKButton_Click();
  void done(int result) override;

 private:
  void Form_Load();
  void Form_Unload();
  bool unloaded_ = false;
};

// Shows the dialog modally over the main window.
void RunDialogJpg();

}  // namespace gly
