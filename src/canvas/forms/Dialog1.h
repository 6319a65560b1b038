#pragma once
// Dialog1: the real-size preview window beside the main window.  It shows
// what canvas/Preview.h keeps: its title, place and size, Picture1 with the
// icon at one screen pixel per icon pixel inside a single border, and the
// label "Preview" under it.
#include <QWidget>

class QLabel;

namespace gly {

class Dialog1 : public QWidget {
  Q_OBJECT
 public:
  explicit Dialog1(QWidget* owner);
  // Shows the state kept in PreviewWindowState(), shown only once the main
  // window that owns it is on the screen.
  void Apply();
  QWidget* Picture1 = nullptr;
  QWidget* Picture0 = nullptr;
  QLabel* Label1_0 = nullptr;  // "Original"
  QLabel* Label1_1 = nullptr;  // "Preview"

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The user moved the window: it stays where it was put.
  void moveEvent(QMoveEvent* event) override;

 private:
  // The main window that owns it is on the screen (or it has none).
  bool OwnerShown() const;
  bool applying_ = false;
};

}  // namespace gly
