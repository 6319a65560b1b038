// The exit: the refusal after the effects dialog, the second copy, the quit
// question, the undo data kept or discarded, the recent list and the view
// record written, the working files deleted and the end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "ProgramRun.h"
#include "canvas/Preview.h"
#include "platform/ScreenMetrics.h"
#include "UndoTestKit.h"
#include "animation/RemoveAniTemp.h"
#include "document/CanvasFreeze.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// Exit fixture: SetUp starts the program and swaps the exit's window calls, the help close and the
// canvas hook for recorders. Each test then reads from `calls` which of those steps ran, and in
// what order.
class Exit : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgram();
    ExitWindows windows;
    windows.UnloadSplash = [this] { calls.push_back("splash"); };
    windows.UnloadPreview = [this] { calls.push_back("preview"); };
    windows.PlacePreviewHome = [this] {
      // Records whether PreviewPlaceHome was already set when the preview was sent home, so an
      // expected "home" also proves the flag came first.
      calls.push_back(PreviewPlaceHome ? "home" : "home without flag");
    };
    windows.UnloadEffectsDialog = [this] { calls.push_back("effects"); };
    windows.EndProgram = [this] { calls.push_back("end"); };
    SetExitWindows(windows);
    SetCloseHelpWindowHook([this] { calls.push_back("help"); });
    // Only the hook's second argument is recorded: "freeze" or "release".
    SetPic_EditPHook([this](bool, bool freeze) { calls.push_back(freeze ? "freeze" : "release"); });
  }
  void TearDown() override {
    // The canvas hook captures `this`, so it is cleared before the fixture is destroyed.
    SetPic_EditPHook(nullptr);
    ResetProgramState();
  }

  // Runs Form_Unload as the window's close would, and returns its cancel flag. True means the exit
  // was refused and the program keeps running.
  bool Close() {
    bool cancel = false;
    Form_Unload(cancel);
    return cancel;
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  // IconInfo is indexed one above the slot, so slot 0 uses IconInfo[1]. The quit-question cases
  // show kind 0 worded as "Icon" and kinds 1 and 2 as "Cursor".
  static void Changed(int slot, const QString& name, uint8_t kind) {
    W().OpenFiles[slot].FileName = name;
    W().OpenFiles[slot].Changed = kTrue;
    W().IconInfo[slot + 1].Kind = kind;
  }
  // Lists hidden and system files too, sorted by name, so two listings of an unchanged folder
  // compare equal.
  static QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }

  // The scope is declared after the prompter, so it is built after it and destroyed before it.
  ScriptedPrompter prompter;
  PrompterScope scope{prompter};
  std::vector<std::string> calls;
};

// With CloseRefused set, the first close is cancelled. It beeps once, clears the flag and only
// sends the preview home, so the next close goes through.
TEST_F(Exit, ACloseRightAfterTheEffectsDialogOnlyBeepsAndTheNextOneWorks) {
  CloseRefused = true;
  EXPECT_TRUE(Close());
  EXPECT_EQ(prompter.beeps, 1);
  EXPECT_FALSE(CloseRefused);
  EXPECT_FALSE(Exiting);
  EXPECT_EQ(calls, std::vector<std::string>{"home"});
  EXPECT_TRUE(IconFileList().IsOpen()) << "nothing closed";

  calls.clear();
  EXPECT_FALSE(Close());
  EXPECT_TRUE(Exiting);
  EXPECT_TRUE(Has(calls, "end"));
  EXPECT_FALSE(IconFileList().IsOpen());
}

// With QuitNow set, a changed slot still raises no question. Openfile.src and the icon-file-list
// record are left exactly as they were.
TEST_F(Exit, ASecondCopyEndsAtOnceAndTouchesNothing) {
  WriteFileBytes(AppFolder() + "/Openfile.src", "/x.ico/////");
  const QByteArray record = WholeFile(IconFileListPath());
  Changed(0, "a.ico", 0);
  QuitNow = true;
  EXPECT_FALSE(Close());
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(QFileInfo::exists(AppFolder() + "/Openfile.src")) << "the running copy reads it";
  EXPECT_EQ(WholeFile(IconFileListPath()), record);
}

// The wording follows the kinds. All icons give "icons", cursors alone (kinds 1 and 2) give
// "cursors", and a mix gives "icons & cursors". Each line is "Icon No." or "Cursor No." with
// slot+1 and the name, so slot 9 prints No.10. The lines are joined by CR, with a blank line
// before the question.
TEST_F(Exit, QuitQuestionListsTheUnsavedSlotsByKind) {
  struct Case {
    std::vector<std::tuple<int, QString, uint8_t>> changed;
    QString text;
  };
  const QChar cr(13);
  const Case cases[] = {
      {{{0, "star.ico", 0}},
       QString("Icon No.1 star.ico") + cr + cr + "The icons listed have not been saved.  Quit anyway?"},
      {{{2, "Untitled", 1}, {9, "a.ani", 2}},
       QString("Cursor No.3 Untitled") + cr + "Cursor No.10 a.ani" + cr + cr +
           "The cursors listed have not been saved.  Quit anyway?"},
      {{{0, "star.ico", 0}, {2, "Untitled", 1}},
       QString("Icon No.1 star.ico") + cr + "Cursor No.3 Untitled" + cr + cr +
           "The icons & cursors listed have not been saved.  Quit anyway?"},
  };
  for (const Case& c : cases) {
    // All ten slots are cleared so one case's marks do not carry into the next.
    for (int s = 0; s < 10; ++s) W().OpenFiles[s].Changed = kFalse;
    for (const auto& [slot, name, kind] : c.changed) Changed(slot, name, kind);
    prompter.shown.clear();
    calls.clear();
    prompter.answers = {MsgResult::No};
    EXPECT_TRUE(Close());
    ASSERT_EQ(prompter.shown.size(), 1u);
    const MsgRequest& q = prompter.shown[0];
    EXPECT_EQ(q.text, c.text);
    EXPECT_EQ(q.title, "Icons have changed");
    EXPECT_EQ(q.icon, MsgIcon::Information);
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.defaultButton, 1) << "No preselected";
    // Even after No, the splash and preview are unloaded and a freeze/release pair runs before the
    // preview goes home. Exiting stays false.
    EXPECT_EQ(calls, (std::vector<std::string>{"splash", "preview", "freeze", "release", "home"}));
    EXPECT_FALSE(Exiting);
  }
}

// No must leave the slot pictures, the undo files, the settings record, the working file and the
// open list file all untouched.
TEST_F(Exit, AnsweringNoKeepsEverySlotFileAndUndoLevel) {
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  EditCurrentSlot(1, 16, 16, 24);
  EditCurrentSlot(2, 16, 16, 24);
  const Snap before = TakeSnap();
  const QStringList undoFiles = Files(UndoFolder());
  const QByteArray settings = WholeFile(IconFileListPath());
  WriteFileBytes(AppFolder() + "/Xptemp.ico", "x");
  prompter.answers = {MsgResult::No};
  EXPECT_TRUE(Close());
  EXPECT_TRUE(SameSnap(before, TakeSnap()));
  EXPECT_EQ(Files(UndoFolder()), undoFiles);
  EXPECT_EQ(WholeFile(IconFileListPath()), settings);
  EXPECT_TRUE(QFileInfo::exists(AppFolder() + "/Xptemp.ico"));
  EXPECT_TRUE(IconFileList().IsOpen());
  EXPECT_FALSE(Has(calls, "end"));
}

// With nothing changed, no question is asked and the view record is written closed properly.
TEST_F(Exit, WithNoChangedSlotNothingIsAskedAndTheRunIsMarkedClosedProperly) {
  EXPECT_FALSE(Close());
  EXPECT_TRUE(prompter.shown.empty()) << "no quit question, no undo files";
  EXPECT_EQ(ViewRecord().ClosedProperly, kTrue);
  EXPECT_EQ(ViewRecord().RunInProgress, kFalse);
  // kViewRecordPos is one-based, hence the -1 for QByteArray::mid. The four bytes at offset 118
  // are compared raw.
  const QByteArray v = WholeFile(IconFileListPath()).mid(kViewRecordPos - 1, kViewRecordBytes);
  EXPECT_EQ(v.mid(118, 4), QByteArray("\xFF\xFF\x00\x00", 4));
  EXPECT_TRUE(W().ModalFormOpen);
  EXPECT_EQ(calls.back(), "end");
  EXPECT_FALSE(Has(calls, "help")) << "the help window was not opened";
}

// After two edits per slot, the exit's kept level is expected at 3. It must hold each slot's
// pictures after its second edit, not the current slot's.
TEST_F(Exit, KeptUndoDataTakesEachSlotsLevelFromItsOwnPictures) {
  // Slot 2 (32-bit, not current at the exit) and slot 5 hold edits made
  // after their last level; slot 0 is current with its own picture.
  std::map<int, Snap> want;
  for (int slot : {2, 5, 0}) {
    Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
    EditCurrentSlot(slot + 1, 12 + slot, 10 + slot, slot == 2 ? 32 : 24);
    EditCurrentSlot(slot + 50, 12 + slot, 10 + slot, slot == 2 ? 32 : 24);
    // Slot 2 is 32-bit, so its alpha is written to the slot's alpha file as leaving the slot
    // would.
    if (slot == 2) WriteBmp24(AlphaFileName(2), W().Pic_TempXP);  // as leaving the slot keeps it
    want[slot] = TakeSnap();
  }
  ASSERT_EQ(W().CurIndex, 0);
  AutoSaveUndo = true;
  prompter.answers = {MsgResult::Yes};  // the quit question
  EXPECT_FALSE(Close());
  ASSERT_EQ(prompter.shown.size(), 1u) << "no undo question with AutoSaveUndo";

  for (int slot : {2, 5, 0}) {
    SCOPED_TRACE(slot);
    const int level = UndoState[slot].CurLevel;
    ASSERT_EQ(level, 3);
    const QString base = UndoBaseName(slot, level);
    EXPECT_TRUE(ReadBmp(base + "-Img.bmp").value_or(QImage()) == want[slot].img);
    EXPECT_TRUE(ReadBmp(base + "-Msk.bmp").value_or(QImage()) == want[slot].msk);
    if (slot == 2) EXPECT_TRUE(ReadBmp(base + "-Alp.bmp").value_or(QImage()) == want[slot].alp);
    EXPECT_EQ(UndoLevel[level][slot].Width, want[slot].Width);
    EXPECT_EQ(UndoLevel[level][slot].BitCount, want[slot].BitCount);
  }
  // The index was written whole: the next start finds every slot's levels.
  ResetUndoStore();
  OpenIconFileList();
  EXPECT_EQ(IconFileList().ReadBytes(kUndoMarkerPos, 4), "SAVE");
  UndoIndexFile("Get", 0, 9);
  EXPECT_EQ(UndoState[2].TopLevel, 3);
  EXPECT_EQ(UndoLevel[3][5].Height, 15);
  CloseIconFileList();
}

TEST_F(Exit, DiscardedUndoDataLeavesUndoTempEmptyAndTheNextStartsAskNothing) {
  Pic_Icons_MouseDown(3, 1, 0, 0, 0);
  EditCurrentSlot(1, 16, 16, 24);
  EditCurrentSlot(2, 16, 16, 24);
  // Slot 3's mark is cleared so the only prompt is the undo question.
  W().OpenFiles[3].Changed = kFalse;
  AutoSaveUndo = false;
  prompter.answers = {MsgResult::No};  // "Save all the Undo Data?"
  EXPECT_FALSE(Close());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Save all the Undo Data?");
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[0].title, ApplicationTitle());
  EXPECT_TRUE(Files(UndoFolder()).isEmpty());
  EXPECT_TRUE(QDir(UndoFolder()).exists());

  // A run that then ends without its exit: the marker still reads "KILL".
  prompter.shown.clear();
  // After the discard, a run killed without its exit must still find nothing to offer, so slot 3
  // starts with no levels.
  StartProgram();
  EndWithoutExit();
  StartProgram();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(UndoState[3].TopLevel, 0);
}

// With no undo files to keep, the four marker bytes written here must survive the exit unchanged.
TEST_F(Exit, WithAnEmptyUndoFolderTheIndexIsNotRewritten) {
  ASSERT_TRUE(Files(UndoFolder()).isEmpty());
  IconFileList().WriteBytes(kUndoMarkerPos, "ABCD");
  AutoSaveUndo = false;
  EXPECT_FALSE(Close());
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(WholeFile(IconFileListPath()).mid(kUndoMarkerPos - 1, 4), "ABCD");
}

// Working names match regardless of case (XPTEMP.BMP, Alpha-9.BMP, OPENFILE.SRC). Names that
// merely contain one, like myxptemp.ico or alphabet.bmp, stay. IconTempPriv is emptied but kept,
// the animation temp folder is removed, and the undo folder stays.
TEST_F(Exit, NoWorkingFileIsLeftAndTheWorkingFoldersStay) {
  const QString app = AppFolder();
  const QStringList working = {"Xptemp.ico",        "XPTEMP.BMP",        "alpha-0.bmp",     "Alpha-9.BMP",
                               "pic_image_temp.bmp", "CurtoIcontemp.ICO", "tempcopyalpha.bmp", "OPENFILE.SRC",
                               "FromMyFriendPics00.ico"};
  for (const QString& f : working) WriteFileBytes(app + "/" + f, "x");
  const QStringList kept = {"Options.cfg", "star.ico", "alphabet.bmp", "myxptemp.ico"};
  for (const QString& f : kept) WriteFileBytes(app + "/" + f, "x");
  QDir().mkpath(app + "/IconTempPriv");
  WriteFileBytes(app + "/IconTempPriv/1.ico", "x");
  WriteFileBytes(app + "/IconTempPriv/ExtAddLong.dat", "x");
  QDir().mkpath(AniTempFolder() + "/3");
  WriteFileBytes(AniTempFolder() + "/3/1.ico", "x");

  EXPECT_FALSE(Close());
  for (const QString& f : working) EXPECT_FALSE(QFileInfo::exists(app + "/" + f)) << f.toStdString();
  for (const QString& f : kept) EXPECT_TRUE(QFileInfo::exists(app + "/" + f)) << f.toStdString();
  EXPECT_TRUE(QDir(app + "/IconTempPriv").exists());
  EXPECT_TRUE(Files(app + "/IconTempPriv").isEmpty());
  EXPECT_FALSE(QDir(AniTempFolder()).exists());
  EXPECT_TRUE(QDir(UndoFolder()).exists());
}

// Four edits, two undos, then a new edit make the levels above the new top unreachable; the exit
// deletes their files.
TEST_F(Exit, LevelsAboveEachSlotsTopAreDeleted) {
  Pic_Icons_MouseDown(6, 1, 0, 0, 0);
  for (int k = 1; k <= 4; ++k) EditCurrentSlot(k, 8, 8, 24);
  EditUndo();
  EditUndo();
  EditTo(9);  // a new level at 3 makes 3 the top; level 4 is out of reach
  // Level 5's file is confirmed first, so the checks below see a deletion, not a file that never
  // existed.
  ASSERT_TRUE(QFileInfo::exists(UndoBaseName(6, 5) + "-Img.bmp"));
  W().OpenFiles[6].Changed = kFalse;
  EXPECT_FALSE(Close());
  const int top = UndoState[6].TopLevel;
  EXPECT_TRUE(QFileInfo::exists(UndoBaseName(6, top) + "-Img.bmp"));
  for (int k = top + 1; k <= 6; ++k) EXPECT_FALSE(QFileInfo::exists(UndoBaseName(6, k) + "-Img.bmp")) << k;
}

// With HelpOpened set, "help" is recorded before "effects" and the run still ends with "end".
TEST_F(Exit, TheHelpWindowIsClosedOnlyWhenTheProgramOpenedIt) {
  HelpOpened = true;
  EXPECT_FALSE(Close());
  const auto help = std::find(calls.begin(), calls.end(), "help");
  ASSERT_NE(help, calls.end());
  EXPECT_EQ(calls.back(), "end");
  EXPECT_TRUE(std::find(help, calls.end(), "effects") != calls.end()) << "then the other windows go";
}

// The third call moves a.ico to the top in memory only. The file still starts with b.ico until the
// exit writes the list.
TEST_F(Exit, TheRecentListIsWrittenAtTheExit) {
  const QString a = Home() + "/a.ico", b = Home() + "/b.ico";
  SetFileList(false, a, false);
  SetFileList(false, b, false);
  SetFileList(false, a, false);  // to the top in memory only
  EXPECT_TRUE(WholeFile(RecentFilesPath()).startsWith((b + "//").toLatin1()));
  EXPECT_FALSE(Close());
  EXPECT_TRUE(WholeFile(RecentFilesPath()).startsWith((a + "//").toLatin1()));
}

// The home point is screen width in twips, minus the window width, minus 145 pixels in twips; y is
// 80 pixels in twips. At 15 twips per pixel: 19200 − 3000 − 2175 = 14025, and 1200. At 12: 15360 −
// 1200 − 1740 = 12420, and 960.
TEST_F(Exit, ThePreviewWindowsHomeIsMeasuredFromTheScreensTopRight) {
  ScreenMetrics m;
  m.widthPx = 1280;
  m.heightPx = 1024;
  EXPECT_EQ(PreviewHomePosition(m, 3000), QPoint(1280 * 15 - 3000 - 145 * 15, 80 * 15));
  m.twipsPerPixelX = m.twipsPerPixelY = 12;
  EXPECT_EQ(PreviewHomePosition(m, 1200), QPoint(1280 * 12 - 1200 - 145 * 12, 80 * 12));
}

}  // namespace
}  // namespace gly
