#pragma once
// DialogHtml: the current colour of the RGB value boxes as an HTML colour
// value "#RRGGBB", copied to the clipboard as text or typed in to become the
// boxes' values.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace gly {

class DialogHtml : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit DialogHtml(QWidget* parent = nullptr);
  ~DialogHtml() override;

  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // "Copy"
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  void Command1_Click();
  void OKButton_Click();
  void CancelButton_Click();

 private:
  void Form_Load();
};

}  // namespace gly
