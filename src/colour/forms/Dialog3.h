#pragma once
// Dialog3, "Too Many Colors...": asks what to do when an edit or a depth
// change brings more colours than the palette holds.  Modal; the answer is
// left in the slot's TooManyChoice (and TooManyNoAsk) when it unloads, as
// the too-many-colours handling expects.  Closing the window counts as
// Cancel.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace gly {

class Dialog3 : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit Dialog3(QWidget* parent = nullptr);
  ~Dialog3() override;

  QLabel* Label1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  std::vector<QRadioButton*> Option1;  // 0..3
  QCheckBox* Check1 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* OKButton = nullptr;
  QLabel* ImageHelp = nullptr;

  void Option1_Click(int index);
  void OKButton_Click();
  void ImageHelp_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  int SelectedOption() const;

  bool answerDue_ = false;
  bool okPressed_ = false;
  bool unloaded_ = false;
};

}  // namespace gly
