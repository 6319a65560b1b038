/*
 * Builds the File menu from FileMenuItemAt's table and keeps its actions matched to that state: a
 * triggered action runs Menu_FileSelection_Click by index and re-reads its entry, opening the menu
 * runs Menu_File_Click and re-reads all, and the state's hook refreshes one entry and emits
 * itemChanged. ConnectFileMenu wires a window's own menu to the same commands without syncing.
 */
#include "commands/forms/FileMenuWidget.h"

#include <QMenuBar>
#include <exception>

#include "iconfile/SaveAs.h"
#include "iconfile/forms/DialogJpg.h"

namespace gly {

namespace {
// No exception leaves a menu event.
void RunCommand(int index) {
  // A command that throws is dropped here, so Qt's event loop never sees the exception.
  try {
    Menu_FileSelection_Click(static_cast<int16_t>(index));
  } catch (const std::exception&) {
  }
}
void OpenMenu() {
  try {
    Menu_File_Click();
  } catch (const std::exception&) {
  }
}
}  // namespace

FileMenuWidget::FileMenuWidget(QWidget* parent) : QMenu(QStringLiteral("&File"), parent) {
  setObjectName(QStringLiteral("Menu_File"));
  for (int i = 0; i < kFileMenuItems; ++i) {
    const FileMenuItem item = FileMenuItemAt(i);
    QAction* a = item.IsSeparator() ? addSeparator() : addAction(item.Caption);
    a->setObjectName(QStringLiteral("Menu_FileSelection_%1").arg(i));
    if (!item.IsSeparator()) {
      if (!item.Shortcut.isEmpty()) a->setShortcut(QKeySequence(item.Shortcut, QKeySequence::PortableText));
      // Only the ten entries from FileMenuSlotBase on are checkable; Sync sets their mark from the
      // state.
      a->setCheckable(i >= FileMenuSlotBase && i < FileMenuSlotBase + 10);
      connect(a, &QAction::triggered, this, [this, i] {
        RunCommand(i);
        Sync(i);  // a checkable entry toggles itself; the state decides
      });
    }
    actions_[static_cast<size_t>(i)] = a;
  }
  connect(this, &QMenu::aboutToShow, this, [this] {
    OpenMenu();
    Sync(-1);
  });
  SetFileMenuHook([this](int index) {
    Sync(index);
    Q_EMIT itemChanged(index);
  });
  Sync(-1);
}

// The hook is cleared so the File menu state stops calling into a destroyed widget.
FileMenuWidget::~FileMenuWidget() { SetFileMenuHook(nullptr); }

QAction* FileMenuWidget::Action(int index) const {
  if (index < 0 || index >= kFileMenuItems) return nullptr;
  return actions_[static_cast<size_t>(index)];
}

void FileMenuWidget::Sync(int index) {
  // Index -1 covers 0 to kFileMenuItems-1; index 3 covers only 3; an index past the table runs no
  // iteration.
  const int from = index < 0 ? 0 : index, to = index < 0 ? kFileMenuItems - 1 : index;
  for (int i = from; i <= to && i < kFileMenuItems; ++i) {
    QAction* a = actions_[static_cast<size_t>(i)];
    const FileMenuItem item = FileMenuItemAt(i);
    if (!a || item.IsSeparator()) continue;
    a->setText(item.Caption);
    a->setEnabled(item.Enabled);
    if (a->isCheckable()) a->setChecked(item.Checked);
  }
}

FileMenuWidget* AttachFileMenu(QMainWindow* window) {
  auto* menu = new FileMenuWidget(window);
  QMenuBar* bar = window->menuBar();
  QAction* before = nullptr;
  for (QAction* a : bar->actions()) {
    if (a->menu() && a->menu()->objectName() == QLatin1String("Menu_File")) {
      before = a;
      break;
    }
  }
  const auto existing = bar->actions();
  // With no window File menu the new menu goes before the first menu, or is added to an empty bar.
  if (!before && !existing.isEmpty()) before = existing.first();
  if (before) bar->insertMenu(before, menu);
  else bar->addMenu(menu);
  if (before && before->menu() && before->menu()->objectName() == QLatin1String("Menu_File")) {
    // The window's own File menu gives way, with its shortcuts.
    before->setVisible(false);
    // Disabling the old actions as well keeps their shortcuts from firing while hidden.
    for (QAction* a : before->menu()->actions()) a->setEnabled(false);
    before->menu()->setEnabled(false);
  }
  SetDialogJpgRunner(RunDialogJpg);
  return menu;
}

void ConnectFileMenu(QMenu* menu, const std::map<int, QAction*>& items) {
  if (menu) QObject::connect(menu, &QMenu::aboutToShow, menu, [] { OpenMenu(); });
  for (const auto& [index, action] : items) {
    if (!action || action->isSeparator()) continue;
    const int i = index;
    QObject::connect(action, &QAction::triggered, action, [i] { RunCommand(i); });
  }
  SetDialogJpgRunner(RunDialogJpg);
}

}  // namespace gly
