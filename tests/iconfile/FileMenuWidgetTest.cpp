// The File menu as a widget: built from the table, kept in step, and running
// the handler.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "FileTestKit.h"
#include "app/Settings.h"
#include "commands/forms/FileMenuWidget.h"

namespace gly {
namespace {

using namespace gly::test;

TEST(FileMenuWidget, BuiltFromTheTableAndKeptInStep) {
  StartFileRun();
  QMainWindow window;
  QMenuBar* bar = window.menuBar();
  // An Edit menu is added first, so the check below shows that the File menu is placed ahead of
  // existing menus.
  bar->addMenu(QStringLiteral("&Edit"));
  FileMenuWidget* menu = AttachFileMenu(&window);
  ASSERT_EQ(bar->actions().first()->menu(), menu) << "the File menu comes first";
  EXPECT_EQ(menu->title(), "&File");
  EXPECT_EQ(menu->actions().size(), kFileMenuItems);
  for (int i = 0; i < kFileMenuItems; ++i) {
    const FileMenuItem& item = FileMenuItemAt(i);
    QAction* a = menu->Action(i);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->isSeparator(), item.IsSeparator()) << i;
    if (item.IsSeparator()) continue;
    EXPECT_EQ(a->text(), item.Caption) << i;
    // PortableText gives strings such as "Ctrl+N", the form the table uses.
    EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), item.Shortcut) << i;
    EXPECT_EQ(a->isEnabled(), item.Enabled) << i;
  }
  EXPECT_EQ(menu->Action(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(menu->Action(3)->shortcut(), QKeySequence(Qt::Key_F2));

  std::vector<int> changed;
  QObject::connect(menu, &FileMenuWidget::itemChanged, [&](int index) { changed.push_back(index); });
  SetFileItemEnabled(2, false);
  EXPECT_FALSE(menu->Action(2)->isEnabled());
  // One change to the table sends one itemChanged signal carrying that row's index.
  EXPECT_EQ(changed, std::vector<int>{2});
  // A slot entry listed by the settings shows when the menu opens.
  GetMenuAndList(QStringLiteral("/icons/star.ico"), 1, false);
  Q_EMIT menu->aboutToShow();
  EXPECT_EQ(menu->Action(FileMenuSlotBase)->text(), "&1 - /icons/star.ico");
  EXPECT_TRUE(menu->Action(FileMenuSlotBase)->isChecked());
}

TEST(FileMenuWidget, ChoosingAnItemRunsItsCommand) {
  StartFileRun();
  QMainWindow window;
  FileMenuWidget* menu = AttachFileMenu(&window);
  int unloads = 0;
  // The unload hook is counted, so the test can show that Exit (row 29) calls it exactly once.
  Calls().UnloadMainWindow = [&] { ++unloads; };
  menu->Action(29)->trigger();
  EXPECT_EQ(unloads, 1);

  // A slot entry's check mark belongs to the state, not to the click.
  SetSlotMenuListed(3, true);
  menu->Action(FileMenuSlotBase + 2)->trigger();
  EXPECT_EQ(W().CurIndex, 2) << "the marked entry switches to its slot";
  // The check mark comes from the slot state: the marked entry stays checked, and triggering an
  // unmarked entry does not check it.
  EXPECT_TRUE(menu->Action(FileMenuSlotBase + 2)->isChecked());
  menu->Action(FileMenuSlotBase + 4)->trigger();
  EXPECT_FALSE(menu->Action(FileMenuSlotBase + 4)->isChecked());

  // Opening the menu asks the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  SetFileItemEnabled(8, true);
  Q_EMIT menu->aboutToShow();
  // Showing the menu checks the clipboard again. Plain text turns Import from System Clipboard off
  // even though it was just enabled.
  EXPECT_FALSE(menu->Action(8)->isEnabled());
}

TEST(FileMenuWidget, TheWindowsOwnFileMenuCanRunTheCommands) {
  StartFileRun();
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("Menu_File"));
  std::map<int, QAction*> items;
  items[1] = file->addAction(QStringLiteral("&Open..."));
  items[6] = file->addSeparator();
  items[29] = file->addAction(QStringLiteral("E&xit"));
  int unloads = 0;
  Calls().UnloadMainWindow = [&] { ++unloads; };
  // The map keys are table row indexes, so the window's own actions run the same commands as the
  // table rows.
  ConnectFileMenu(file, items);
  items[29]->trigger();
  EXPECT_EQ(unloads, 1);

  // Or the File menu of its own takes the place of the window's.
  FileMenuWidget* own = AttachFileMenu(&window);
  EXPECT_EQ(window.menuBar()->actions().first()->menu(), own);
  // Attaching the built menu hides the window's own File menu and disables its actions, so their
  // shortcuts no longer fire.
  EXPECT_FALSE(file->menuAction()->isVisible());
  EXPECT_FALSE(items[29]->isEnabled()) << "its shortcuts give way too";
}

}  // namespace
}  // namespace gly
