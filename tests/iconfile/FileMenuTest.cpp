// The File menu: its table and enabling, and the commands of
// Menu_FileSelection_Click.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "FileTestKit.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "document/AniEditState.h"
#include "animation/FrameStore.h"
#include <QDir>
#include "document/Undo.h"
#include "colour/NewIcon.h"
#include "colour/forms/FormNewIcon.h"
#include "document/MenuState.h"
#include "effects/EffectsState.h"
#include "iconfile/IconWriter.h"
#include "iconfile/ImportForm.h"
#include "platform/AppFolder.h"

namespace gly {
namespace {

using namespace gly::test;

// Compares every row of the File menu table with its expected caption, shortcut, help ID and
// enabled flag right after ResetFileMenu. A "-" caption marks a separator row. The ten slot
// entries at rows 12 to 21 are numbered &1 to &9 and then &0, so each slot gets one digit key.
// Save Back is the only row that starts disabled.
TEST(FileMenuTable, CaptionsShortcutsHelpAndEnabling) {
  ResetFileMenu();
  struct Row {
    int index;
    const char* caption;
    const char* shortcut;
    int help;
    bool enabled;
  };
  const Row rows[] = {
      {0, "&New", "Ctrl+N", 1101, true},
      {1, "&Open...", "Ctrl+O", 1102, true},
      {2, "&Save", "Ctrl+S", 1103, true},
      {3, "Save &as...", "F2", 1104, true},
      {4, "Sa&ve all", "F3", 0, true},
      {5, "Save all as Multi-Format Icon...", "F4", 0, true},
      {6, "-", "", 0, true},
      {7, "&Import from Files...", "", 0, true},
      {8, "Import from System &Clipboard...", "", 0, true},
      {9, "-", "", 0, true},
      {10, "Sav&e Back...", "", 0, false},
      {11, "-", "", 0, true},
      {12, "&1 - Untitled", "", 0, true},
      {13, "&2 - Untitled", "", 0, true},
      {14, "&3 - Untitled", "", 0, true},
      {15, "&4 - Untitled", "", 0, true},
      {16, "&5 - Untitled", "", 0, true},
      {17, "&6 - Untitled", "", 0, true},
      {18, "&7 - Untitled", "", 0, true},
      {19, "&8 - Untitled", "", 0, true},
      {20, "&9 - Untitled", "", 0, true},
      {21, "&0 - Untitled", "", 0, true},
      {22, "-", "", 0, true},
      {23, "&Load All Icons Listed", "F7", 0, true},
      {24, "&Reload Current Icon", "F8", 0, true},
      {25, "-", "", 0, true},
      {26, "&Print", "", 0, true},
      {27, "Prin&ter Setup", "", 0, true},
      {28, "-", "", 0, true},
      {29, "E&xit", "Ctrl+Q", 1105, true},
  };
  // The table and kFileMenuItems must agree: a menu row added without a row here stops the test
  // before the loop reads past either list.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kFileMenuItems));
  for (const Row& r : rows) {
    const FileMenuItem& item = FileMenuItemAt(r.index);
    EXPECT_EQ(item.Caption, r.caption) << r.index;
    EXPECT_EQ(item.Shortcut, r.shortcut) << r.index;
    EXPECT_EQ(item.HelpContextID, r.help) << r.index;
    EXPECT_EQ(item.Enabled, r.enabled) << r.index;
    // After a reset only the first slot entry, row 12, is checked, because the current slot is
    // slot 0.
    EXPECT_EQ(item.Checked, r.index == FileMenuSlotBase) << r.index << ": the check mark is the current slot's";
  }
  EXPECT_EQ(FileMenuSlotBase, 12);
  // The items' own help IDs, 1101 to 1105, follow this menu-level context of 1100.
  EXPECT_EQ(kFileMenuHelpContext, 1100);
}

TEST(FileMenuTable, SaveItemsFollowTheChangedFlags) {
  StartFileRun();
  Workspace& w = W();
  struct Step {
    int slot;
    bool changed;
    bool save, saveAll;
  };
  // The current slot's flag drives Save; Save all stays on while any slot is
  // changed.
  const Step steps[] = {
      {0, true, true, true},    // slot 0 changed
      {3, true, true, true},    // slot 3 changed too
      {3, false, false, true},  // slot 3 saved, slot 0 still changed
      {0, false, false, false}, // nothing changed any more
  };
  // Save as and Save all as Multi-Format are switched off first. The checks below then show that
  // changing the flags turns both back on.
  SetFileItemEnabled(3, false);
  SetFileItemEnabled(5, false);
  for (const Step& s : steps) {
    // CurIndex picks the slot whose Changed flag SetIconChanged writes and whose file W().File()
    // returns.
    w.CurIndex = static_cast<int16_t>(s.slot);
    SetIconChanged(s.changed);
    EXPECT_EQ(w.File().Changed != 0, s.changed);
    // Save follows only the current slot. At step three slot 3 is clean, so Save is off, while
    // slot 0 is still changed and keeps Save all on.
    EXPECT_EQ(FileMenuItemAt(2).Enabled, s.save) << s.slot << s.changed;
    EXPECT_TRUE(FileMenuItemAt(3).Enabled);
    EXPECT_EQ(FileMenuItemAt(4).Enabled, s.saveAll) << s.slot << s.changed;
  }
  EXPECT_TRUE(FileMenuItemAt(5).Enabled);
}

TEST(FileMenuTable, ImportFromClipboardFollowsAPictureOnTheClipboard) {
  ResetFileMenu();
  QClipboard* cb = QGuiApplication::clipboard();
  cb->setText(QStringLiteral("some text"));
  // Menu_File_Click is the menu-open handler that checks the clipboard again. Text alone leaves
  // Import from System Clipboard (row 8) off.
  Menu_File_Click();
  EXPECT_FALSE(FileMenuItemAt(8).Enabled);
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  cb->setImage(img);
  Menu_File_Click();
  EXPECT_TRUE(FileMenuItemAt(8).Enabled);
  // The clipboard is cleared so that the picture does not reach later tests.
  cb->clear();
}

class FileMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    StartFileRun();
    // The real new-icon dialog, answered with Cancel.
    FormNewIconRunner() = [this] {
      FormNewIcon d;
      log.push_back(d.windowTitle());
      d.Command1_Click(1);
    };
    // A caption change is logged only as "SetCaption"; the caption text itself is ignored.
    SetWindowCaptionHooks(nullptr, [this](const QString&) { log.push_back("SetCaption"); });
  }
  void TearDown() override {
    // Both hooks capture this, which ends with the fixture, so they are removed before the next
    // test runs.
    FormNewIconRunner() = nullptr;
    // SlotEntries leaves the effects dialog visible. Hiding it here keeps that state from carrying
    // into the next test.
    Dialog2().Visible = false;
    SetWindowCaptionHooks(nullptr, nullptr);
  }

  // Runs a File command; the log shows whether its closing steps ran (they
  // end with the Edit menu's state, which disables Cut without a selection).
  void Click(int index) {
    // Cut (Edit item 3) is switched on before each command. If it is off afterwards, the command
    // reached its closing steps, because those steps update the Edit menu.
    Ctl().Item(QStringLiteral("Menu_EditSelection"), 3).Enabled = true;
    Menu_FileSelection_Click(static_cast<int16_t>(index));
    if (!Ctl().Item(QStringLiteral("Menu_EditSelection"), 3).Enabled) log.push_back("SetEditMenuState");
  }
  // Writes a test icon of the given size as a file and starts over (a new
  // workspace: take W() afterwards).
  QString IconFile(const QString& name, int size) {
    // The icon is 24-bit and is written from the current slot.
    MakeTestIcon(size, 24);
    const QString path = Home() + "/" + name;
    EXPECT_TRUE(SaveIconFile(path));
    // Restarting empties the workspace, so the test opens the file into a fresh slot. SetUp puts
    // the dialog and caption hooks back after the reset.
    StartFileRun();
    SetUp();
    return path;
  }
  bool Logged(const QString& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

  // Each scope is declared after the object it installs. It is therefore built after that object
  // and destroyed before it.
  ScriptedDialogs dialogs;
  DialogsScope scope{dialogs};
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  std::vector<QString> log;
};

TEST_F(FileMenuTest, ACancelledOpenOpensNothing) {
  Workspace& w = W();
  w.Icon().Kind = 2;  // an animated cursor stays one
  w.File().FileName = "run.ani";
  w.File().FilePath = "/a/";
  // The first answer is a cancelled dialog. The next four are wildcard patterns rather than files,
  // and none of them may open anything.
  dialogs.files.push_back(std::nullopt);
  for (const char* name : {"/d/*.*", "/d/*.ico", "/d/*.Cur", "/d/*.ANI"})
    dialogs.files.push_back(FileDialogResult{QString::fromLatin1(name), 1});
  // Each of the five clicks takes the next scripted answer in order.
  for (int k = 0; k < 5; ++k) {
    log.clear();
    Click(1);
    EXPECT_EQ(w.Icon().Kind, 2) << k;
    EXPECT_EQ(w.File().FileName, "run.ani");
    EXPECT_EQ(w.File().FilePath, "/a/");
    EXPECT_TRUE(LastImportRequest().isEmpty());
    EXPECT_TRUE(Logged("SetEditMenuState")) << "the closing steps run";
  }
  // Each click asks the file dialog once, and the first request carries the "Open File" title.
  EXPECT_EQ(dialogs.fileRequests.size(), 5u);
  EXPECT_EQ(dialogs.fileRequests[0].title, "Open File");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FileMenuTest, PicturesGoToTheImportWindow) {
  // The window gets the file's picture in memory; the slot stays as it was.
  const std::vector<std::pair<const char*, int>> cases = {{"pic.png", 4}, {"photo.jpg", 3}, {"photo.bmp", 3}};
  QImage seen;
  int kindSeen = -1;
  // The import window is replaced by a stub that keeps the picture and kind it is handed. PNG
  // arrives as kind 4, while JPEG and BMP arrive as kind 3.
  DialogImpRunner() = [&] {
    seen = ImportPicture();
    kindSeen = ImportKind;
  };
  for (const auto& [file, kind] : cases) {
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(250, 250, 250));
    ASSERT_TRUE(picture.save(Home() + "/" + file));
    // The recorded state is cleared on each pass, so each case checks only its own request.
    LastImportRequest().clear();
    dialogs.fileRequests.clear();
    prompter.shown.clear();
    seen = QImage();
    dialogs.files.push_back(FileDialogResult{Home() + "/" + file, 1});
    Click(1);
    EXPECT_EQ(LastImportRequest(), Home() + "/" + file);
    EXPECT_EQ(kindSeen, kind) << file;
    EXPECT_EQ(seen.size(), QSize(7, 5)) << file;
    EXPECT_EQ(dialogs.fileRequests.size(), 1u) << file;
    // Sending a picture to the import window leaves the slot untitled.
    EXPECT_EQ(W().File().FileName, "Untitled");
    EXPECT_TRUE(prompter.shown.empty()) << file;
  }
  DialogImpRunner() = nullptr;
}

TEST_F(FileMenuTest, OpenAnIconIntoTheCurrentSlot) {
  // IconFile restarts the run, so the slot is chosen only after it returns.
  const QString path = IconFile("star.ico", 16);
  W().CurIndex = 4;
  dialogs.files.push_back(FileDialogResult{path, 1});
  Click(1);
  // The workspace is fetched again after the click.
  Workspace& w = W();
  EXPECT_EQ(w.File().FileName, "star.ico");
  EXPECT_EQ(w.File().FilePath, Home() + "/");
  EXPECT_EQ(w.Icon().Width, 16);
  EXPECT_FALSE(w.File().Changed);
  // The remembered folder keeps its trailing slash. The copy in the settings file, read back
  // below, has no trailing slash.
  EXPECT_EQ(LastOpenFolder, Home() + "/");
  EXPECT_EQ(ReadMarkedField(kLastOpenFolderPos, kTextFieldBytes, kFieldMarker).value_or(QString()), Home());
}

TEST_F(FileMenuTest, ADroppedFileOpensWithoutADialog) {
  const QString path = IconFile("drop.ico", 16);
  // With a dropped file pending, Open takes its folder and name straight away. It is switched off
  // again at once so later clicks use the dialog.
  DropOpenOn = kTrue;
  DropFolder = Home() + "/";
  DropFile = "drop.ico";
  Click(1);
  DropOpenOn = kFalse;
  EXPECT_TRUE(dialogs.fileRequests.empty());
  EXPECT_EQ(W().File().FileName, "drop.ico");
}

TEST_F(FileMenuTest, NewOnAnAnimatedCursorAnsweredNoChangesNothing) {
  Workspace& w = W();
  w.Icon().Kind = 2;
  w.File().FileName = "run.ani";
  w.File().FilePath = "/a/";
  prompter.answers.push_back(MsgResult::No);
  Click(0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("You are editing an animation cursor.\r\rDo you want to close it?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
  // Default button 0 means Yes is preselected.
  EXPECT_EQ(prompter.shown[0].defaultButton, 0);
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.File().FileName, "run.ani");
  // Click logs nothing unless Cut was switched off, so an empty log shows the command returned
  // before its closing steps and before the new-icon dialog.
  EXPECT_TRUE(log.empty()) << "no new-icon dialog and no closing steps";
}

TEST_F(FileMenuTest, NewOnAnAnimatedCursorAnsweredYesClosesIt) {
  Workspace& w = W();
  w.Icon().Kind = 2;
  w.File().FileName = "run.ani";
  w.File().FilePath = "/a/";
  prompter.answers.push_back(MsgResult::Yes);
  Click(0);
  // Yes turns the slot back into an ordinary icon (kind 0) before the new-icon dialog opens.
  EXPECT_EQ(w.Icon().Kind, 0);
  EXPECT_EQ(w.File().FileName, "Untitled") << "the slot holds no file now";
  EXPECT_EQ(w.File().FilePath, "");
  EXPECT_TRUE(Logged("New Icon..."));
  EXPECT_TRUE(WindowCaption().endsWith(" - Untitled")) << "the animation is not put back";
}

TEST_F(FileMenuTest, NewAsksBeforeDiscardingChanges) {
  Workspace& w = W();
  w.File().Changed = kTrue;
  prompter.answers.push_back(MsgResult::No);
  Click(0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.endsWith("Discard changes?"));
  EXPECT_FALSE(Logged("New Icon..."));
  // Unlike the animated-cursor question, answering No here still runs the closing steps.
  EXPECT_TRUE(Logged("SetEditMenuState"));

  prompter.answers.push_back(MsgResult::Yes);
  Click(0);
  EXPECT_TRUE(Logged("New Icon..."));
}

TEST_F(FileMenuTest, NewFromThePreviewRebuildsTheSlotBlank) {
  Workspace& w = W();
  w.CurIndex = 1;
  w.Icon().Width = 48;
  w.Icon().Height = 48;
  w.Icon().BitCount = 8;
  w.File().FileName = "keep.ico";
  w.File().FilePath = "/k/";
  w.IconSource[1].Taken = kTrue;
  // Save Back and Reload are set to the opposite of what New from the preview leaves them, so both
  // changes become visible.
  SetFileItemEnabled(10, true);
  SetFileItemEnabled(24, false);
  NewFromPreview = kTrue;
  Click(0);
  NewFromPreview = kFalse;
  EXPECT_FALSE(Logged("New Icon..."));
  EXPECT_EQ(w.IconSource[1].Taken, 0);
  EXPECT_FALSE(FileMenuItemAt(10).Enabled);
  EXPECT_TRUE(FileMenuItemAt(24).Enabled);
  // A blank untitled icon of the same size and depth.
  EXPECT_EQ(w.File().FileName, "Untitled");
  EXPECT_EQ(w.Icon().Width, 48);
  EXPECT_EQ(w.Icon().BitCount, 8);
  // The blank mask is white at every tested point; MakeTestIcon uses that same value for
  // transparent pixels.
  EXPECT_EQ(w.Pic_Mask.Point(20, 20), RGB(255, 255, 255));
}

TEST_F(FileMenuTest, SaveDialogTitlesNameTheSlot) {
  Workspace& w = W();
  // Titles count slots from 1, so slot 9 appears as "No.10".
  w.CurIndex = 9;
  MakeTestIcon(16, 4);
  Click(2);
  Click(3);
  ASSERT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(dialogs.fileRequests[0].title, "Save : Untitled ( No.10 )");
  EXPECT_EQ(dialogs.fileRequests[1].title, "Save As : Untitled ( No.10 )");
}

TEST_F(FileMenuTest, SaveOfAnAnimatedCursorGoesThroughTheBuilder) {
  Workspace& w = W();
  w.Icon().Kind = 2;
  w.Icon().AniFrames = w.Icon().AniFrame = 1;
  w.File().FileName = "run.ani";
  w.File().FilePath = "/a/";
  QString folder, file;
  GetAniFramePath(folder, file, 0);
  QDir().mkpath(folder);
  // The slot's one frame in its store, as an open animation has it.
  AniStoreId[static_cast<size_t>(w.CurIndex)] = NewAniStoreId();
  const QString name = NewAniFrameFileName(w.CurIndex);
  ASSERT_TRUE(SaveIconFile(folder + "/" + name));
  ASSERT_TRUE(CommitAniFrames(w.CurIndex, {{NewAniStoreId(), name, 10}}));
  bool builderShown = false;
  // The stub records AniEditing at the moment the builder window is shown.
  AniBuilderWindow() = [&] { builderShown = AniEditing; };
  prompter.answers = {MsgResult::Yes};  // a frame of another size: continue anyway
  Click(2);
  AniBuilderWindow() = nullptr;
  // Save on a slot of kind 2 hands over to the animation builder and leaves the slot's kind, name
  // and folder as they were.
  EXPECT_TRUE(dialogs.fileRequests.empty()) << "the animated-cursor path runs, not the Save dialog";
  EXPECT_TRUE(builderShown);
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.File().FileName, "run.ani");
  EXPECT_EQ(w.File().FilePath, "/a/");
}

TEST_F(FileMenuTest, SlotEntries) {
  const QString path = IconFile("slot.ico", 16);
  Workspace& w = W();
  // A marked entry switches to its slot.
  SetSlotMenuListed(4, true);
  Click(FileMenuSlotBase + 3);
  EXPECT_EQ(w.CurIndex, 3);

  // An unmarked entry with a listed file opens that file into its slot.
  SlotListPath[6] = path;
  // Marking the effects dialog loaded and visible lets the test show that opening a file confirms
  // and unloads it.
  Dialog2().Loaded = Dialog2().Visible = true;
  Click(FileMenuSlotBase + 6);
  EXPECT_EQ(w.CurIndex, 6);
  EXPECT_EQ(w.File().FileName, "slot.ico");
  EXPECT_FALSE(Dialog2().Visible) << "the effects dialog is confirmed and unloaded";

  // An unmarked entry that lists nothing does nothing.
  Dialog2().Loaded = Dialog2().Visible = true;
  // Entry 8 has no listed path, so the slot stays 6 and the effects dialog stays visible.
  Click(FileMenuSlotBase + 8);
  EXPECT_EQ(w.CurIndex, 6);
  EXPECT_TRUE(Dialog2().Visible);
}

TEST_F(FileMenuTest, ReloadReopensTheListedFileAndNothingWithoutOne) {
  const QString path = IconFile("re.ico", 16);
  Workspace& w = W();
  // Reload with no listed path leaves the slot untitled.
  Click(24);
  EXPECT_EQ(w.File().FileName, "Untitled") << "no listed path";
  SlotListPath[0] = path;
  Click(24);
  EXPECT_EQ(w.File().FileName, "re.ico");
  EXPECT_EQ(w.Icon().Width, 16);
  // A listed path to a missing file changes nothing and shows no message.
  SlotListPath[0] = Home() + "/gone.ico";
  Click(24);
  EXPECT_EQ(w.File().FileName, "re.ico");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FileMenuTest, ASeparatorRunsTheFirstAndClosingStepsOnly) {
  Click(6);
  // Only the closing steps leave a trace: no dialog, no caption change and no message.
  EXPECT_EQ(log, std::vector<QString>{"SetEditMenuState"});
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FileMenuTest, SendtoClipboardNamesItsCopies) {
  Workspace& w = W();
  QDir().mkpath(AppFolder() + "/IconClipBoard");
  w.CurIndex = 3;
  MakeTestIcon(16, 4);
  w.File().FileName = "star.ico";
  SendtoClipboard();
  w.File().FileName = "arrow.cur";
  SendtoClipboard();
  w.CurIndex = 9;
  MakeTestIcon(16, 4);
  SendtoClipboard();
  SendtoClipboard();
  QStringList names = QDir(AppFolder() + "/IconClipBoard").entryList(QDir::Files);
  names.sort();
  // Slot 3 is tagged "4" and slot 9 "A". A named file keeps its name. The untitled slot, copied
  // twice, gets "-1" and "-2" plus ".ico".
  EXPECT_EQ(names, QStringList({"Editor-4-arrow.cur", "Editor-4-star.ico", "Editor-A-Untitled-1.ico",
                                "Editor-A-Untitled-2.ico"}));
  // The file starts with a zero reserved field and type 1, which is the icon type in the ICO
  // header, even though the file is named .cur.
  EXPECT_TRUE(FileBytes(AppFolder() + "/IconClipBoard/Editor-4-arrow.cur").startsWith(QByteArray("\0\0\1\0", 4)))
      << "icon data, whatever the name";

  // Without the folder the write fails with the writer's message.
  QDir(AppFolder() + "/IconClipBoard").removeRecursively();
  SendtoClipboard();
  ASSERT_EQ(prompter.shown.size(), 1u);
  // The message names the full target path, folder and "Editor-" prefix included.
  EXPECT_TRUE(prompter.shown[0].text.startsWith("The Folder does not Exist!\r\r" + AppFolder() + "/IconClipBoard/Editor-"))
      << prompter.shown[0].text.toStdString();
}

// The File menu of the real main window: its items reach the commands
// through the window's own wiring.
class FileMenuWindow : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
  }
  void TearDown() override {
    EndMainWindow(editor);
    // Exiting is set back to false so the next test starts without it.
    Exiting = false;
  }
  // The window's File menu actions are looked up by the same row index as the table.
  QAction* Item(int index) const { return editor->Action(QStringLiteral("Menu_FileSelection"), index); }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
};

TEST_F(FileMenuWindow, ExitGoesThroughTheWindowsClose) {
  SetIconChanged(true);
  prompter.answers = {MsgResult::No};
  Item(29)->trigger();
  // Pending events are processed before the window is checked.
  QApplication::processEvents();
  EXPECT_TRUE(editor->isVisible()) << "the quit question was answered No";
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, kQuitTitle);

  prompter.answers = {MsgResult::Yes};
  Item(29)->trigger();
  EXPECT_FALSE(editor->isVisible());
  // A Yes answer hides the window, and the view record marks the close as proper.
  EXPECT_TRUE(ViewRecord().ClosedProperly);
}

}  // namespace
}  // namespace gly
