#pragma once
// The File menu as a QMenu: built from the File menu's table and kept in step
// with its state.  Choosing an item runs Menu_FileSelection_Click with its
// index; opening the menu runs Menu_File_Click first and shows the items as
// they are then (the slot entries' captions and marks included).
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <array>
#include <map>

#include "commands/FileMenu.h"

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
  // After the enabled state of an item changed (-1: all items).
  void itemChanged(int index);

 private:
  std::array<QAction*, kFileMenuItems> actions_{};
};

// Puts a File menu of its own first in the window's menu bar (in place of a
// "Menu_File" menu the window built) and lets the JPEG export show DialogJpg.
FileMenuWidget* AttachFileMenu(QMainWindow* window);

// Or: runs the commands from a File menu the window built itself, whose items
// are given by index (Menu_FileSelection), and lets the JPEG export show
// DialogJpg.  The window keeps showing the states.
void ConnectFileMenu(QMenu* menu, const std::map<int, QAction*>& items);

}  // namespace gly
