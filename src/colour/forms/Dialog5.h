#pragma once
// Dialog5: the channel conversion shown when a 32-bit icon goes to a lower
// depth.  The chosen channel's view becomes the icon's colour picture when
// the dialog unloads, however it is closed.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstdint>
#include <vector>

namespace gly {

class Dialog5 : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit Dialog5(QWidget* parent = nullptr);
  ~Dialog5() override;

  QLabel* Label1 = nullptr;
  std::vector<QRadioButton*> Option1;  // 0 colour, 1 alpha, 2 composite
  QPushButton* OKButton = nullptr;
  QLabel* ImageHelp = nullptr;

  uint8_t ChosenChannel() const { return chosen_; }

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

  uint8_t chosen_ = 0;
  bool unloaded_ = false;
};

}  // namespace gly
