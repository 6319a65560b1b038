#pragma once
// Dialog6, "File Associations": the check boxes of the file types, the
// custom extension, Update and Quit, and the info frame that shows which
// program opens a type while the pointer rests on it.  The work is done by
// AssociationDialog (system/Associate.h); the widgets follow it.
#include <QDialog>
#include <functional>
#include <vector>

#include "system/Associate.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace gly {

class Dialog6 : public QDialog {
 public:
  explicit Dialog6(QWidget* parent = nullptr);
  ~Dialog6() override;

  void Form_Load();
  void Unload();

  AssociationDialog Logic;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Image1 = nullptr;
  std::vector<QFrame*> Frame1;
  std::vector<QCheckBox*> Check1;
  QLineEdit* Text1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QFrame* FrameDisp = nullptr;
  QLabel* LabelDisp[2] = {nullptr, nullptr};
  QTimer* Timer1 = nullptr;

  // The widgets take the state of Logic.
  void Follow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void done(int r) override;

 private:
  void CheckClicked(int slot);
  bool following_ = false;
};

// Shows a loaded Dialog6 modally; without a runner it is not shown.  The
// program's runner (InstallSystemForms) calls exec(); tests install one
// that works the dialog instead.
std::function<void(Dialog6&)>& Dialog6Runner();
// The Options menu's "File Associations": the dialog over the frozen canvas.
void ShowFileAssociations();

}  // namespace gly
