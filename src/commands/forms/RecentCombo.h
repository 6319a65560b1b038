#pragma once
// ComboFileList: the main window's editable combo box of recent files.
// It shows the list that iconfile/RecentFiles.h keeps; choosing an entry,
// or typing a path and pressing Enter, opens that file.
#include <QComboBox>

namespace gly {

class ComboFileListBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboFileListBox(QWidget* parent = nullptr);
  ~ComboFileListBox() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void ShowList();
  bool updating_ = false;     // the list is being filled from code
  bool enterPressed_ = false; // Enter is down in the text field
  bool choosing_ = false;     // a click or key in the open list is being handled
};

// Builds the combo box for the main window's tool area; it connects itself
// to the recent-file list and shows it at once.
ComboFileListBox* MakeComboFileList(QWidget* parent);

}  // namespace gly
