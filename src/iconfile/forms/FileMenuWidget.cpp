/*
 * Builds the File menu's QActions from the FileMenuItemAt table, one per index, and keeps them in
 * step through Sync. A hook set on the menu's state re-syncs one item and emits itemChanged, and
 * the destructor removes that hook again.
 */
#include "iconfile/forms/FileMenuWidget.h"

#include <QMenuBar>
#include <exception>

#include "iconfile/SaveAs.h"
#include "iconfile/forms/DialogJpg.h"

namespace gly {

FileMenuWidget::FileMenuWidget(QWidget* parent) : QMenu(QStringLiteral("&File"), parent) {
  setObjectName(QStringLiteral("Menu_File"));
  // Separators get an action as well, so actions_ and the table share indices with
  // Menu_FileSelection_Click.
  for (int i = 0; i < kFileMenuItems; ++i) {
    const FileMenuItem& item = FileMenuItemAt(i);
    QAction* a = item.IsSeparator() ? addSeparator() : addAction(item.Caption);
    a->setObjectName(QStringLiteral("Menu_FileSelection_%1").arg(i));
    if (!item.IsSeparator()) {
      if (!item.Shortcut.isEmpty()) a->setShortcut(QKeySequence(item.Shortcut, QKeySequence::PortableText));
      // Only the ten entries from FileMenuSlotBase onward carry a check mark.
      a->setCheckable(i >= FileMenuSlotBase && i < FileMenuSlotBase + 10);
      connect(a, &QAction::triggered, this, [this, i] {
        // A thrown exception is swallowed so that the action is re-synced from the state whatever
        // the handler did.
        try {
          Menu_FileSelection_Click(static_cast<int16_t>(i));
        } catch (const std::exception&) {
        }
        Sync(i);  // a checkable entry toggles itself; the state decides
      });
    }
    actions_[static_cast<size_t>(i)] = a;
  }
  connect(this, &QMenu::aboutToShow, this, [] { Menu_File_Click(); });
  // Later state changes reach only the item concerned; the destructor clears this hook so it never
  // calls a deleted menu.
  SetFileMenuHook([this](int index) {
    Sync(index);
    Q_EMIT itemChanged(index);
  });
  Sync(-1);
}

FileMenuWidget::~FileMenuWidget() { SetFileMenuHook(nullptr); }

QAction* FileMenuWidget::Action(int index) const {
  if (index < 0 || index >= kFileMenuItems) return nullptr;
  return actions_[static_cast<size_t>(index)];
}

void FileMenuWidget::Sync(int index) {
  // -1 walks the whole table; an index such as 5 walks only 5 to 5; an index past the end walks
  // nothing.
  const int from = index < 0 ? 0 : index, to = index < 0 ? kFileMenuItems - 1 : index;
  for (int i = from; i <= to && i < kFileMenuItems; ++i) {
    QAction* a = actions_[static_cast<size_t>(i)];
    const FileMenuItem& item = FileMenuItemAt(i);
    if (!a || item.IsSeparator()) continue;
    a->setText(item.Caption);
    a->setEnabled(item.Enabled);
    if (a->isCheckable()) a->setChecked(item.Checked);
  }
}

FileMenuWidget* AttachFileMenu(QMainWindow* window) {
  auto* menu = new FileMenuWidget(window);
  QMenuBar* bar = window->menuBar();
  const auto existing = bar->actions();
  // Inserted before the first existing menu, which makes File the leftmost.
  if (existing.isEmpty()) bar->addMenu(menu);
  else bar->insertMenu(existing.first(), menu);
  // Lets ShowDialogJpg show the real dialog.
  SetDialogJpgRunner(RunDialogJpg);
  return menu;
}

}  // namespace gly
