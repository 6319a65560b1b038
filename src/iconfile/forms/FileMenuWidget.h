#pragma once
// The File menu as a QMenu: built from the File menu's table and kept in step
// with its state.  Choosing an item runs Menu_FileSelection_Click with its
// index; opening the menu runs Menu_File_Click first.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <array>

#include "iconfile/FileMenu.h"

namespace gly {

class FileMenuWidget : public QMenu {
  Q_OBJECT
 public:
  explicit FileMenuWidget(QWidget* parent = nullptr);
  ~FileMenuWidget() override;

  // Menu_FileSelection(index).
  QAction* Action(int index) const;
  // Takes item index's caption, enabled state and check mark (-1: all).
  void Sync(int index);

 Q_SIGNALS:
  // After the state of an item changed (the Save button follows item 2).
  void itemChanged(int index);

 private:
  std::array<QAction*, kFileMenuItems> actions_{};
};

// Puts the File menu first in the window's menu bar and lets the JPEG export
// show DialogJpg.
FileMenuWidget* AttachFileMenu(QMainWindow* window);

}  // namespace gly
