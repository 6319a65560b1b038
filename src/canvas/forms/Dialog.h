#pragma once
// Dialog, "Glyphora Editor Message": how to paste a clipboard picture that
// is larger than the icon (canvas/PasteSize.h holds the logic).
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace gly {

class Dialog : public QDialog {
  Q_OBJECT
 public:
  // Makes the form and runs its Form_Load.
  explicit Dialog(QWidget* parent = nullptr);
  ~Dialog() override;

  std::vector<QLabel*> LabelMsg;
  QGroupBox* Frame1 = nullptr;
  std::vector<QRadioButton*> OptionSel;
  QCheckBox* CheckTran = nullptr;
  std::vector<QPushButton*> OKButton;  // 0 OK, 1 Cancel
  QLabel* ImageHelp = nullptr;

  void OKButton_Click(int index);
  void ImageHelp_Click();

 protected:
  void closeEvent(class QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  bool answered_ = false;
};

// Installs Dialog as the paste-size runner (called once by the start-up).
void InstallCanvasForms();

}  // namespace gly
