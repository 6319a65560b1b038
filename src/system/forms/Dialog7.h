#pragma once
// Dialog7 "Live Update": asks the maker's server (over HTTPS, through
// HttpFetch) whether a newer version exists and shows its release notes.
// No command of the main window opens it; ShowLiveUpdate is its one way in.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace gly {

class Dialog7 : public QDialog {
 public:
  explicit Dialog7(QWidget* parent = nullptr);
  ~Dialog7() override;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* OKButton = nullptr;      // "Check Now"
  QPushButton* CancelButton = nullptr;  // "Quit"
  QGroupBox* Frame2 = nullptr;
  QLabel* LabelInfo = nullptr;
  QPlainTextEdit* TextInfo = nullptr;
  QPushButton* CommandMore = nullptr;      // "More Details"
  QPushButton* CommandDownload = nullptr;  // "Get Update"

  QString MoreDetailsAddress;
  bool CheckBusy = false;
  bool UpdateFound = false;

  // One check; found is its result.  A page that is not fetched asks to
  // try again; No ends the check with false and leaves the controls.
  void CheckUpdate(bool& found);
  void Check1_Click();
  void CommandMore_Click();
  void CommandDownload_Click();
  // Unloads the dialog unless a fetch is running.
  void Unload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool loading_ = true;
};

// Shows Dialog7 modally (exec() in the program; tests act on the dialog).
std::function<void(Dialog7&)>& Dialog7Runner();
// Opens the Live Update dialog over the main window.
void ShowLiveUpdate();

}  // namespace gly
