// The Colors, View, Send and Help menus through the real main window:
// their states when they open, the favourite colours' sources, the work
// area's background, Send to Desktop (checked with icotool and Pillow) and
// the help window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolButton>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "app/Background.h"
#include "app/ViewMenu.h"
#include "app/forms/SendOptionsMenus.h"
#include "canvas/StopGrasp.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/FavouriteColours.h"
#include "colour/Palettes.h"
#include "commands/ColorsMenu.h"
#include "document/HelpTopics.h"
#include "document/HelpWindow.h"
#include "document/MenuState.h"
#include "commands/forms/HelpViewer.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"
#include "import/OpenDialog.h"
#include "commands/FileMenu.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveAs.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/UserFolders.h"
#include "platform/UrlOpener.h"
#include "platform/forms/QtAdapters.h"
#include "system/forms/LinkWindows.h"

namespace gly {
namespace {

using namespace gly::test;

class MenusWindow : public testing::Test {
 protected:
  // The Desktop folder is created before the override so that Send to Desktop has a real place to
  // write under the test home; the second path becomes the root folder the program sees.
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    QDir().mkpath(Home() + "/Desktop");
    OverrideUserFolders(Home() + "/Desktop", Home() + "/root");
  }
  void TearDown() override {
    // Empty paths lift the override, so a later test that needs the real XDG lookup (or its own
    // HOME) gets it.
    OverrideUserFolders(QString(), QString());
    LinkWindowRunner() = nullptr;
    // The help window outlives the main window; it does not lie over the
    // windows of later tests.
    if (HelpViewer* viewer = TheHelpViewer()) viewer->close();
    // The check lets a test end the window itself (as the help test does) without ending it twice
    // here.
    if (editor) EndMainWindow(editor);
  }
  // Looks an item up by its menu array name and index, the same keys the window's own handlers
  // use.
  QAction* Item(const QString& array, int index) { return editor->Action(array, index); }
  // Emitting aboutToShow runs the menu's enable and check update without popping the menu up; the
  // event pass lets any queued work from that update finish before the states are read.
  void Open(const QString& menu) {
    Q_EMIT editor->Menus.at(menu)->aboutToShow();
    QApplication::processEvents();
  }
  // Pairs with Open so that a menu's hide-time reset runs before an item is triggered as a
  // shortcut would trigger it.
  void Close(const QString& menu) { Q_EMIT editor->Menus.at(menu)->aboutToHide(); }
  // QComboBox::setCurrentIndex does not emit activated, which is the signal for a user's pick, so
  // it is emitted by hand to run the depth change the window does on a real choice.
  void Depth(int entry) {
    editor->ComboColor->setCurrentIndex(entry);
    Q_EMIT editor->ComboColor->activated(entry);
    QApplication::processEvents();
  }
  // One pixel with the pencil, as a person draws it.
  void DrawPixel(int x, int y) {
    editor->ImageDrawtool.at(kToolPencil)->click();
    // The click lands on the centre of the zoomed cell: with a zoom of 8, pixel (3, 4) is hit at
    // (28, 36).
    const int z = W().ZoomFactor;
    const QPointF at(x * z + z / 2.0, y * z + z / 2.0);
    QWidget* c = editor->Pic_Edit;
    // A press followed by a release, with no buttons held at the release, is what the pencil needs
    // to lay down one pixel and end the stroke.
    QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(c, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, c->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(c, &release);
    QApplication::processEvents();
  }
  // The favourite colours file's whole bytes, so tests can compare it before and after a command.
  QByteArray Favourites() const { return WholeFile(FavoriteColorsPath()); }

  // Each scope is declared right after the object it installs; members are built in declaration
  // order and torn down in reverse, so every scope ends while its scripted object still exists.
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  RecordingUrlOpener urls;
  UrlOpenerScope urlsScope{urls};
  std::unique_ptr<Editor> editor;
};

// ---- Colors ----

TEST_F(MenusWindow, ColorsMenuFollowsTheDepth) {
  // For each entry of the depth list, the Colors menu item 0 and the palette items 3, 5 and 7 must
  // follow the depth, items 9 to 14 stay on, and in the depth submenu only the current depth is
  // greyed.
  const QString colors = QStringLiteral("Menu_ColorSelection"), depth = QStringLiteral("mnChangeColor");
  const struct {
    int entry;  // of the depth list
    bool current, palette;
  } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}, {3, true, false}, {4, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    Depth(c.entry);
    Open(QStringLiteral("Menu_Color"));
    EXPECT_EQ(Item(colors, 0)->isEnabled(), c.current);
    for (int k : {3, 5, 7}) EXPECT_EQ(Item(colors, k)->isEnabled(), c.palette) << k;
    for (int k : {9, 10, 11, 12, 14}) EXPECT_TRUE(Item(colors, k)->isEnabled()) << k;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Item(depth, k)->isEnabled(), k != c.entry) << k;
  }
  // A depth item converts the icon and the list follows.
  Item(depth, 2)->trigger();
  EXPECT_EQ(W().Icon().BitCount, 8);
  EXPECT_EQ(editor->ComboColor->currentIndex(), 2);
}

// Choosing the favourites file itself as the new favourites, under any spelling, must neither ask
// anything nor change a byte.
TEST_F(MenusWindow, FavouritesFileChosenUnderAnyNameLosesNothing) {
  // Item 2 of that submenu loads a sample palette, so there are favourites on disk to lose.
  Item(QStringLiteral("mnXP"), 2)->trigger();  // some favourites to keep
  const QByteArray before = Favourites();
  // The test expects exactly this file size from that sample palette before going on.
  ASSERT_EQ(before.size(), 1098);
  QFile::link(FavoriteColorsPath(), Home() + "/link.pal");
  // Four paths to one file: the plain path, one with a "/./" step, one that leaves the folder and
  // comes back by its own name, and the symlink made just above.
  const QString spellings[] = {FavoriteColorsPath(), AppFolder() + "/./favocolor.pal",
                               AppFolder() + "/../" + QFileInfo(AppFolder()).fileName() + "/favocolor.pal",
                               Home() + "/link.pal"};
  for (const QString& path : spellings) {
    SCOPED_TRACE(path.toStdString());
    prompter.shown.clear();
    dialogs.files.push_back(FileDialogResult{path, 1});
    Item(QStringLiteral("Menu_ColorSelection"), 11)->trigger();
    EXPECT_TRUE(prompter.shown.empty()) << "nothing to keep or replace";
    EXPECT_EQ(Favourites(), before);
    // The favourites panel must still be shown after each pick.
    EXPECT_TRUE(editor->Pic_FavColor->isVisible());
  }
}

// A pick that cannot be read as a file must leave the favourites as they were and show no message.
TEST_F(MenusWindow, FavouritesStayWhenTheNewFileCannotBeRead) {
  Item(QStringLiteral("mnXP"), 0)->trigger();
  const QByteArray before = Favourites();
  // A folder under a .pal name exists on disk but has no bytes to copy.
  QDir().mkpath(Home() + "/folder.pal");  // exists, but no file to copy
  prompter.shown.clear();
  dialogs.files.push_back(FileDialogResult{Home() + "/folder.pal", 1});
  Item(QStringLiteral("Menu_ColorSelection"), 11)->trigger();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(Favourites(), before);
  // Another palette file replaces them, the old ones kept when asked.
  QFile::copy(DataFolder() + "/XPFoldercolors.pal", Home() + "/mine.pal");
  // The Yes answers the question whether to keep the old favourites.
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/mine.pal", 1});
  Item(QStringLiteral("Menu_ColorSelection"), 11)->trigger();
  EXPECT_EQ(Favourites(), WholeFile(Home() + "/mine.pal"));
  // The old favourites are kept under the first numbered backup name, and no temporary ".new" file
  // is left behind.
  EXPECT_EQ(WholeFile(AppFolder() + "/favocolor_001.pal"), before);
  EXPECT_FALSE(QFile::exists(FavoriteColorsPath() + ".new"));
}

TEST_F(MenusWindow, SamplePalettesAreShippedAndOfferToKeepTheOldOnes) {
  // Every sample palette the program names must be in the data folder, decode, and hold more than
  // 16 colours.
  for (int k = 0; k < kSamplePalettes; ++k) {
    const auto file = DecodePaletteFile(WholeFile(DataFolder() + "/" + SamplePaletteOf(k).file));
    ASSERT_TRUE(file.has_value()) << SamplePaletteOf(k).file;
    EXPECT_GT(file->count, 16) << SamplePaletteOf(k).file;
  }
  Item(QStringLiteral("mnXP"), 0)->trigger();  // favourites to keep
  // Loading the same sample twice over existing favourites asks each time; with Yes both times,
  // two backups are made, numbered 001 and 002.
  for (int round = 0; round < 2; ++round) {
    prompter.shown.clear();
    // Yes keeps the old ones; Ok answers the message that follows.
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    Item(QStringLiteral("mnXP"), 5)->trigger();
  }
  EXPECT_TRUE(prompter.shown.size() >= 1 && prompter.shown[0].text.startsWith("Favorite Colors exist."));
  EXPECT_TRUE(QFile::exists(AppFolder() + "/favocolor_001.pal"));
  EXPECT_TRUE(QFile::exists(AppFolder() + "/favocolor_002.pal"));
  EXPECT_EQ(editor->Pic_FavColor->toolTip(), QStringLiteral("Favorite Colors - Windows XP Welcome Screen Colors"));
  // A missing sample palette changes nothing.
  QFile::remove(DataFolder() + "/XPFoldercolors.pal");
  const QByteArray before = Favourites();
  prompter.shown.clear();
  Item(QStringLiteral("mnXP"), 6)->trigger();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(Favourites(), before);
}

// ---- View ----

TEST_F(MenusWindow, ViewItemsEndWithTheEditStates) {
  // The hidden items toggle their marks; Show All sets them again.
  Menu_ViewSelection_Click(2);
  EXPECT_FALSE(ViewItem(2).Checked);
  // Item 4 is Show All: it marks items 0 to 3 again.
  Menu_ViewSelection_Click(4);
  for (int k = 0; k <= 3; ++k) EXPECT_TRUE(ViewItem(k).Checked) << k;
  // Even an index without a command applies the Edit states anew.
  W().SelActive = kTrue;
  for (int item : {3, 4, 7}) Ctl().Item(QStringLiteral("Menu_EditSelection"), item).Enabled = false;
  // Index 9 has no View command of its own, yet the click must still reapply the Edit states.
  Menu_ViewSelection_Click(9);
  for (int item : {3, 4, 7}) EXPECT_TRUE(Ctl().Item(QStringLiteral("Menu_EditSelection"), item).Enabled) << item;
}

TEST_F(MenusWindow, CancelledBackgroundDialogsChangeNothing) {
  dialogs.colours.push_back(RGB(9, 9, 9));
  Item(QStringLiteral("Menu_ViewSelection"), 17)->trigger();
  // The View record is taken after the first, answered change, so the comparison sees only what
  // the two cancelled dialogs did.
  const QByteArray record = ViewRecord().ToBytes();
  Item(QStringLiteral("Menu_ViewSelection"), 17)->trigger();  // cancelled
  Item(QStringLiteral("Menu_ViewSelection"), 18)->trigger();  // cancelled
  EXPECT_EQ(ViewRecord().ToBytes(), record);
  EXPECT_EQ(PictureEdit00().BackColor, RGB(9, 9, 9));
  // The first file request comes from item 18, the picture dialog, and must carry this title.
  EXPECT_EQ(dialogs.fileRequests.at(0).title, QStringLiteral("Change Background Picture"));
}

TEST_F(MenusWindow, BackgroundPictureOnALongPathSurvivesARestart) {
  // The folder name is repeated until the path passes 100 characters; with the file name, which
  // holds spaces, the full path is at least 120.
  QString folder = Home() + "/";
  while (folder.size() < 100) folder += QStringLiteral("a-rather-long-folder-name/");
  QDir().mkpath(folder);
  const QString path = folder + "my background picture.bmp";
  ASSERT_GE(path.size(), 120);
  QImage picture(6, 6, QImage::Format_RGB32);
  picture.fill(QColor(250, 100, 0));
  // A 6x6 orange picture saved as BMP gives a colour that can be checked at pixel (0, 0) before
  // and after the restart.
  ASSERT_TRUE(picture.save(path));
  dialogs.files.push_back(FileDialogResult{path, 1});
  Item(QStringLiteral("Menu_ViewSelection"), 18)->trigger();
  ASSERT_FALSE(PictureEdit00().Picture.isNull());
  EXPECT_EQ(PictureEdit00().Picture.pixel(0, 0), QColor(250, 100, 0).rgb());
  // The chosen file is deleted before the restart, so a picture after reloading can only come from
  // a copy the program kept.
  QFile::remove(path);  // the kept copy serves from now on
  EndMainWindow(editor);
  editor = LoadMainWindow();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(ViewRecord().BackPictureOn);
  ASSERT_FALSE(PictureEdit00().Picture.isNull());
  EXPECT_EQ(PictureEdit00().Picture.pixel(0, 0), QColor(250, 100, 0).rgb());
  // The default background takes it away.
  Item(QStringLiteral("Menu_ViewSelection"), 20)->trigger();
  EXPECT_TRUE(PictureEdit00().Picture.isNull());
  EXPECT_EQ(PictureEdit00().BackColor, RGB(20, 60, 120));
}

// ---- Options ----

TEST_F(MenusWindow, HotSpotRefusesOtherIconsAfterStoppingACapture) {
  // Both cases must stop the grasp timer and show exactly one message: a 48-pixel icon with
  // drawing gets the notice that only 32x32 cursors are served, and an undrawn 32-pixel one gets
  // the warning that nothing is in the editing area.
  const struct {
    int side;
    bool drawn;
    QString text;
    MsgIcon icon;
  } cases[] = {
      {48, true, QStringLiteral("This function is only for 32x32 cursors."), MsgIcon::Information},
      {32, false,
       QStringLiteral("This function is used for test cursor's Hot Spot, but there is no cursor/icon in editing area."),
       MsgIcon::Exclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    // The icon size and the changed flag are set directly, without drawing, to reach each branch
    // of the Options item 0 handler.
    W().Icon().Width = W().Icon().Height = static_cast<int16_t>(c.side);
    SetIconChanged(c.drawn);
    TimerGraspEnabled = true;
    prompter.shown.clear();
    mOptions_Click(0);
    EXPECT_FALSE(TimerGraspEnabled);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.text);
    EXPECT_EQ(prompter.shown[0].icon, c.icon);
  }
}

// ---- Send ----

TEST_F(MenusWindow, SendWaitsForSomethingToSend) {
  const QString send = QStringLiteral("mnSend");
  // A fresh window has an untitled, undrawn icon, so the Send items 0, 3 and 5 must be greyed.
  ASSERT_EQ(W().File().FileName, QStringLiteral("Untitled"));
  Open(QStringLiteral("mSend"));
  for (int k : {0, 3, 5}) EXPECT_FALSE(Item(send, k)->isEnabled()) << k;
  Close(QStringLiteral("mSend"));
  // F9 without the menu: the same rule, nothing written.
  Item(send, 5)->trigger();
  EXPECT_TRUE(QDir(Home() + "/Desktop").isEmpty());
  DrawPixel(3, 4);
  Open(QStringLiteral("mSend"));
  for (int k : {0, 3, 5}) EXPECT_TRUE(Item(send, k)->isEnabled()) << k;
  Close(QStringLiteral("mSend"));
  Item(send, 5)->trigger();
  // An untitled icon is sent under the upper-case name UNTITLED.ico.
  const QString sent = Home() + "/Desktop/UNTITLED.ico";
  ASSERT_TRUE(QFile::exists(sent));
  EXPECT_TRUE(prompter.shown.empty());
  // The rest of the test needs the outside tools and is skipped where they are not installed.
  REQUIRE_OUTSIDE(Outside::Icotool, Outside::Pillow);
  QString list;
  EXPECT_EQ(RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), sent}, &list), 0);
  EXPECT_TRUE(list.contains(QStringLiteral("--width=%1").arg(W().Icon().Width))) << list.toStdString();
  QString pixels;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), sent, &pixels), 0) << pixels.toStdString();
  const QStringList rows = pixels.split('\n');
  // The pen's low byte is written first, as red, then green and blue, with an opaque alpha; for
  // RGB(200, 10, 10) that gives "c80a0aff".
  const Rgb pen = W().CurrentColors[0];
  const QString expected = QStringLiteral("%1%2%3ff").arg(pen & 0xFF, 2, 16, QLatin1Char('0'))
                               .arg((pen >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                               .arg((pen >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
  // The first output line is a header, so row 1 + 4 is pixel row 4, and field 3 is the pixel at x
  // = 3, the one drawn above.
  EXPECT_EQ(rows.value(1 + 4).split(' ').value(3), expected);
}

TEST_F(MenusWindow, SendToDesktopWritesAnIconUnderTheBaseName) {
  DrawPixel(1, 1);
  // The file name's extension is swapped, so "pic.png" is sent as "pic.ico" and the picture file
  // of that name is never touched.
  W().File().FileName = QStringLiteral("pic.png");
  const QString desktop = Home() + "/Desktop/";
  WriteFileBytes(desktop + "pic.png", "a picture of its own");
  WriteFileBytes(desktop + "pic.ico", "an older icon");
  // The first send is answered No: the question must default to No (button 1) and leave the older
  // icon as it was.
  prompter.answers = {MsgResult::No};
  Item(QStringLiteral("mnSend"), 5)->trigger();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("pic.ico already exists on the desktop. Replace it?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[0].defaultButton, 1);  // No
  EXPECT_EQ(WholeFile(desktop + "pic.ico"), QByteArray("an older icon"));
  // Answered Yes, the second send replaces the old icon with the same bytes the program would
  // write for the slot.
  prompter.answers = {MsgResult::Yes};
  Item(QStringLiteral("mnSend"), 5)->trigger();
  EXPECT_EQ(WholeFile(desktop + "pic.ico"), BuildIconFileBytes());
  EXPECT_EQ(WholeFile(desktop + "pic.png"), QByteArray("a picture of its own"));
}

// The desktop is the folder the user's XDG folders name (as xdg-user-dir
// finds it); when it is missing, the message names it and nothing is made.
TEST_F(MenusWindow, SendToDesktopWritesIntoTheUsersDesktopFolder) {
  REQUIRE_OUTSIDE(Outside::XdgUserDir, Outside::Pillow);
  // Clearing the override lets the program ask the user's XDG folders, which are set up here in a
  // new HOME.
  OverrideUserFolders(QString(), QString());
  const QString home = Home() + "/home";
  const QByteArray homeBytes = QFile::encodeName(home);
  EnvScope homeScope("HOME", &homeBytes);
  QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
  WriteFileBytes(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs",
                 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  const QString desktop = home + "/Schreibtisch";
  QString out;
  // xdg-user-dir must name the same folder before the program's answer is compared with it.
  ASSERT_EQ(RunProgram(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")}, &out), 0);
  ASSERT_EQ(out.trimmed().toStdString(), desktop.toStdString());
  DrawPixel(1, 1);

  Item(QStringLiteral("mnSend"), 5)->trigger();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Can't save the icon!\r\rThe desktop folder was not found: " + desktop);
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  // Neither the named folder nor a plain Desktop folder may be made when the named one is missing.
  EXPECT_FALSE(QFileInfo::exists(desktop));
  EXPECT_FALSE(QFileInfo::exists(home + "/Desktop"));

  QDir().mkpath(desktop);
  prompter.shown.clear();
  Item(QStringLiteral("mnSend"), 5)->trigger();
  EXPECT_TRUE(prompter.shown.empty());
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), desktop + "/UNTITLED.ico", &out), 0) << out.toStdString();
  // Pillow's first output line is the size; the sent icon must be 32 by 32.
  EXPECT_TRUE(out.startsWith(QStringLiteral("32 32\n"))) << out.left(20).toStdString();
}

// As on a first run: no folder used yet, no file dropped.
void AsOnAFirstRun() {
  LastOpenFolder.clear();
  LastSaveFolder.clear();
  SaveAsFolder.clear();
  LastOpenPath.clear();
  OpenDlg().InitDir.clear();
  DropOpenOn = 0;
}

// A first run's Open and Save as start in the user's pictures folder, not in
// the program's own folder.
TEST_F(MenusWindow, FirstOpenAndSaveAsStartInTheUsersPictures) {
  AsOnAFirstRun();
  const QString home = Home() + "/home";
  const QByteArray homeBytes = QFile::encodeName(home);
  EnvScope homeScope("HOME", &homeBytes);
  QDir().mkpath(home + "/Pictures");
  Item(QStringLiteral("Menu_FileSelection"), 1)->trigger();  // Open
  Item(QStringLiteral("Menu_FileSelection"), 3)->trigger();  // Save as
  Item(QStringLiteral("Menu_FileSelection"), 7)->trigger();  // Import (its Open dialog, cancelled)
  // Open and Save as go through the plain file dialog, while Import opens the preview dialog, so
  // there are two file requests and one preview request.
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  for (const FileDialogRequest& r : dialogs.fileRequests)
    EXPECT_EQ(r.initDir, home + "/Pictures") << r.title.toStdString();
  ASSERT_EQ(dialogs.previewRequests.size(), 1u);
  EXPECT_EQ(dialogs.previewRequests[0].initDir, home + "/Pictures");
}

// What the modal dialog that `open` brings up shows: its title, its folder
// and its file-type list (a file dialog); it is closed unanswered.
struct ModalSeen {
  QString title, folder;
  QStringList types;
};
ModalSeen SeeModal(const std::function<void()>& open) {
  // An earlier test's Exit may have asked the application to end, which
  // ends every modal loop at once until the application's own loop has run:
  // it runs here, briefly.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  ModalSeen seen;
  // The timer polls every 5 ms because open() does not return while its dialog's modal loop runs;
  // the check has to run from inside that loop.
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    // The timer is stopped first, so a later tick cannot read a second dialog while this one
    // closes.
    look.stop();
    seen.title = d->windowTitle();
    if (auto* files = qobject_cast<QFileDialog*>(d)) seen.folder = files->directory().absolutePath();
    // Only a file dialog has the type combo by that object name; for the others, types stays
    // empty.
    if (auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      for (int i = 0; i < combo->count(); ++i) seen.types << combo->itemText(i);
    // Rejecting closes the dialog unanswered, which ends its modal loop and lets open() return.
    d->reject();
  });
  look.start();
  open();
  return seen;
}

// The real dialogs as the window opens them: Open starts in the user's
// pictures and lists each file type once; the colour and font dialogs carry
// their titles.
TEST_F(MenusWindow, TheRealDialogsTitlesFoldersAndTypeList) {
  AsOnAFirstRun();
  const QString home = Home() + "/home";
  const QByteArray homeBytes = QFile::encodeName(home);
  EnvScope homeScope("HOME", &homeBytes);
  QDir().mkpath(home + "/Pictures");
  // The real Qt dialogs replace the scripted ones for the three calls and are swapped back before
  // any check, so a failed check cannot leave real dialogs for the fixture's tear-down.
  QtDialogs real;
  Dialogs::Install(&real);
  const ModalSeen open = SeeModal([&] { Item(QStringLiteral("Menu_FileSelection"), 1)->trigger(); });
  const ModalSeen colour = SeeModal([&] { Item(QStringLiteral("Menu_ColorSelection"), 0)->trigger(); });
  const ModalSeen font = SeeModal([&] { Item(QStringLiteral("mOptions"), 1)->trigger(); });
  Dialogs::Install(&dialogs);
  EXPECT_EQ(open.title, "Open File");
  EXPECT_EQ(open.folder, home + "/Pictures");
  // Fifteen entries, each file type listed once, from "All Supported Files" first to "All Files"
  // last.
  ASSERT_EQ(open.types.size(), 15);
  EXPECT_EQ(open.types[0], "All Supported Files (*.*)");
  EXPECT_EQ(open.types[4], "Icon Libraries (*.icl, *.il, *.nil)");
  EXPECT_EQ(open.types[14], "All Files (*.*)");
  EXPECT_EQ(colour.title, "Colour Palette");
  EXPECT_EQ(font.title, "Select Font");
}

// Sending leaves the canvas: a pasted block that floats lands first, and the
// icon on the desktop holds it as the canvas shows it.
TEST_F(MenusWindow, SendToDesktopLandsAFloatingBlockFirst) {
  // A pixel drawn far from the paste area makes the icon count as changed, so Send is allowed.
  DrawPixel(20, 20);
  W().File().FileName = QStringLiteral("block.ico");
  QImage block(6, 6, QImage::Format_RGB32);
  block.fill(qRgb(200, 30, 30));
  Clipboard::SetImage(block);
  // Edit item 5 pastes the clipboard block, which floats until something lands it.
  Item(QStringLiteral("Menu_EditSelection"), 5)->trigger();
  ASSERT_TRUE(W().PasteOn);
  Item(QStringLiteral("mnSend"), 5)->trigger();
  EXPECT_FALSE(W().PasteOn || W().SelMoving);
  // The file is read back with Qt's own ICO reader, not the program's.
  const QImage sent(Home() + "/Desktop/block.ico", "ICO");
  ASSERT_EQ(sent.size(), QSize(32, 32));
  int n = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) n += (sent.pixel(x, y) & 0xFFFFFF) == 0xC81E1Eu;
  EXPECT_EQ(n, 36);
  // The block was landed onto the icon itself, not only written to the file.
  EXPECT_EQ(W().Pic_Image.Point(2, 2), RGB(200, 30, 30));
}

TEST_F(MenusWindow, F6SendsAFortyEightPixelIconToTheFolderPicked) {
  // Depth entry 3 and size entry 3 make a 48 by 48 icon at that depth.
  Depth(3);
  editor->ComboSize->setCurrentIndex(3);  // 48 x 48
  Q_EMIT editor->ComboSize->activated(3);
  DrawPixel(2, 2);
  ASSERT_EQ(W().Icon().Width, 48);
  const QString folder = Home() + "/mfp";
  QDir().mkpath(folder);
  WriteFileBytes(folder + "/MyFriendPics.exe", "");
  dialogs.folders = {folder};
  QAction* f6 = Item(QStringLiteral("mnSend"), 3);
  EXPECT_EQ(f6->shortcut(), QKeySequence(Qt::Key_F6));
  f6->trigger();
  // The icon is written under this fixed name in the picked folder, with the same bytes the
  // program builds for the slot.
  EXPECT_EQ(WholeFile(folder + "/FromVovovozuRoredo.ico"), BuildIconFileBytes());
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Send to My Friend Pics successfully."));
}

// ---- Help ----

TEST_F(MenusWindow, F1OpensTheHelpPage) {
  // The flag is cleared first so that only this trigger can set it.
  HelpOpened = false;
  QAction* help = Item(QStringLiteral("Menu_HelpSelection"), 1);
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  help->trigger();
  EXPECT_TRUE(HelpOpened);
  HelpViewer* viewer = TheHelpViewer();
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->Contents->source().fileName(), QStringLiteral("1-1.htm"));
  EXPECT_EQ(viewer->Page->source().fileName(), QStringLiteral("2-1.htm"));
  // A page opened without an anchor starts at the top.
  EXPECT_EQ(viewer->Page->verticalScrollBar()->value(), 0);
  // The newsletter page is handed to the desktop.
  Item(QStringLiteral("Menu_HelpSelection"), 10)->trigger();
  ASSERT_EQ(urls.opened.size(), 1u);
  // Item 10 hands an https link ending in /subscribe.html to the URL opener, which records it
  // instead of opening it.
  EXPECT_TRUE(urls.opened[0].startsWith("https://") && urls.opened[0].endsWith("/subscribe.html"));
  // The help window goes with the main window: none is left standing alone.
  EndMainWindow(editor);
  // Ending the main window must also take the help window away.
  EXPECT_FALSE(TheHelpViewer());
}

TEST_F(MenusWindow, TopicsScrollToTheirAnchorsAndMissingOnesShowTheContents) {
  // An anchor lower on the page scrolls the view past the top.
  RunHtmlHelp(QStringLiteral("2-1.htm#gradient"));
  HelpViewer* viewer = TheHelpViewer();
  ASSERT_TRUE(viewer);
  QApplication::processEvents();
  EXPECT_EQ(viewer->Page->source().fileName(), QStringLiteral("2-1.htm"));
  EXPECT_GT(viewer->Page->verticalScrollBar()->value(), 0);
  // A missing anchor, a missing page and a path that leaves the help folder all fall back to the
  // contents page.
  for (const char* topic : {"2-1.htm#nosuchanchor", "9-9.htm", "../IconFileList.src"}) {
    RunHtmlHelp(QString::fromLatin1(topic));
    EXPECT_EQ(viewer->Page->source().fileName(), QStringLiteral("1-1.htm")) << topic;
  }
  // Each topic reuses the same viewer instead of opening a new window.
  EXPECT_EQ(TheHelpViewer(), viewer) << "one window for the run";
}

TEST_F(MenusWindow, HelpOpenedFromAModalDialogBelongsToIt) {
  // An application-modal dialog over the main window stands for any dialog with its own help
  // button.
  QDialog dialog(editor.get());
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  RunHtmlHelp(QStringLiteral("2-1.htm#paste"));
  HelpViewer* viewer = TheHelpViewer();
  ASSERT_TRUE(viewer);
  // Help opened while the dialog is modal is parented to the dialog, so it can be used while the
  // dialog is open.
  EXPECT_EQ(viewer->parentWidget(), &dialog);
  dialog.close();
  QApplication::processEvents();
  // Once the dialog closes, the viewer moves back to the main window and stays visible.
  EXPECT_EQ(viewer->parentWidget(), editor.get());
  EXPECT_TRUE(viewer->isVisible());
}

TEST(HelpPages, EveryTopicTheWindowsAskForIsThere) {
  StartRun();
  const QStringList anchors = HelpAnchors(HelpFolder() + "/2-1.htm");
  // Each anchor the windows open in the main help page must exist there.
  for (const char* a : {"paste", "manycolors", "channeltab", "import", "gradient", "3d", "txtop", "ani", "options",
                        "e2", "e3", "e4", "co1", "co2", "co3", "ou1", "ou2", "di1", "di2", "di3", "st1", "st2", "st3",
                        "bu1", "bu2", "ot1"})
    EXPECT_TRUE(anchors.contains(QString::fromLatin1(a))) << a;
  QByteArray page;
  ASSERT_TRUE(ReadWholeFile(HelpFolder() + "/2-1.htm", page));
  EXPECT_TRUE(page.contains("Questions and Answers"));
  EXPECT_TRUE(page.contains("How do I save Favorite Colors when I edit 24bit/32bit icons?"));
  // Every link of the contents leads to a page and anchor that exist.
  QByteArray contents;
  ASSERT_TRUE(ReadWholeFile(HelpFolder() + "/1-1.htm", contents));
  int links = 0;
  // Each pass finds the next `href="` after the last one, and the increment step counts it after
  // the check, so links ends as the number of links found.
  for (int at = contents.indexOf("href=\""); at >= 0; at = contents.indexOf("href=\"", at + 1), ++links) {
    // Six characters skip `href="`, and the link runs to the next quote: `href="2-1.htm#paste"`
    // gives "2-1.htm#paste".
    const QByteArray link = contents.mid(at + 6, contents.indexOf('"', at + 6) - at - 6);
    EXPECT_TRUE(ResolveHelpTopic(QString::fromLatin1(link)).found) << link.constData();
  }
  // More than 20 links guards against a contents page that parses but has lost most of its
  // entries.
  EXPECT_GT(links, 20);
}

// The topics the windows open say what the program does: the alpha view
// shows opaque pixels black, the hot spot is typed in and applied (no click
// on the picture sets it), each eraser button erases its own colour.
TEST(HelpPages, TopicsSayWhatTheProgramDoes) {
  StartRun();
  QByteArray page;
  ASSERT_TRUE(ReadWholeFile(HelpFolder() + "/2-1.htm", page));
  // Whitespace is collapsed, so phrases match even where the page breaks them across lines.
  const QString text = QString::fromUtf8(page).simplified();
  auto section = [&](const char* anchor) {
    // A section runs from the anchor's name attribute up to the next heading; a missing anchor
    // gives an empty string, which the check below fails.
    const qsizetype from = text.indexOf(QStringLiteral("name=\"%1\"").arg(QLatin1String(anchor)));
    return from < 0 ? QString() : text.mid(from, text.indexOf(QLatin1String("<h2>"), from) - from);
  };
  struct Case {
    const char* anchor;
    std::vector<const char*> says, never;
  };
  const Case cases[] = {
      {"channeltab", {"black is opaque", "Alpha value"}, {"white is opaque", "draw with greys"}},
      {"options", {"Set Hot Spot", "Apply"}, {"click the pixel"}},
      {"tools", {"the right color with the right button"}, {"only removes pixels of the left color"}},
  };
  for (const Case& c : cases) {
    const QString s = section(c.anchor);
    ASSERT_FALSE(s.isEmpty()) << c.anchor;
    for (const char* t : c.says) EXPECT_TRUE(s.contains(QLatin1String(t))) << c.anchor << ": " << t;
    for (const char* t : c.never) EXPECT_FALSE(s.contains(QLatin1String(t))) << c.anchor << ": " << t;
  }
}

}  // namespace
}  // namespace gly
