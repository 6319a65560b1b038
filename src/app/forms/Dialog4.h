#pragma once
// Dialog4: the undo options ("Options"): what happens at the 100-level limit
// and at exit.  Modal; OK writes the choice to Options.cfg at once, any other
// way of closing changes nothing.
#include <QDialog>
#include <QGroupBox>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <array>
#include <functional>

#include "platform/ScreenMetrics.h"

namespace gly {

class Dialog4 : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog4(QWidget* parent = nullptr);
  ~Dialog4() override;

  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 2> Option1{};  // 0: AutoDeleteUndo True, 1: False
  std::array<QRadioButton*, 2> Option2{};  // 0: AutoSaveUndo True, 1: False
  QPushButton* OKButton = nullptr;

  // Takes the choice, writes Options.cfg and closes the dialog.
  void OKButton_Click();

  void done(int result) override;

 private:
  void Form_Load();
  void Form_Unload();
  bool unloaded_ = false;
};

// Shows Dialog4 modally: exec() in the program; tests act on the dialog.
std::function<void(Dialog4&)>& Dialog4Runner();

// Where the dialog goes, in pixels: 400 twips left of the screen's horizontal
// centre, centred vertically.
QPoint Dialog4Position(const ScreenMetrics& screen, QSize dialogPx);

}  // namespace gly
