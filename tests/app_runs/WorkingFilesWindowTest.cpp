// The real main window with a program folder that cannot keep its working
// files (the disk is full, the folder read-only): an edit that cannot be
// kept as an undo level is not counted as one, the user is told once which
// folder and why, the edit stays on the canvas and Undo does not throw it
// away; once there is room the levels go on.  The records kept for a
// restore are told the same way and are written once they can be.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <cerrno>
#include <map>

#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "app/SlotSwitch.h"
#include "app/forms/Dialog4.h"
#include "commands/RecentFiles.h"
#include "document/ShownSlots.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/WorkingFile.h"

namespace gly {
namespace {

using namespace gly::test;

const char kCannotKeep[] =
    "The Undo levels and the records kept for a restore after a crash cannot be written in ";

class FolderThatCannotKeep : public MainWindowRuns {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    SetScratchFault(nullptr);
    MainWindowRuns::TearDown();
  }
  // Every working file under `folder` of the program folder fails with `error`.
  static void Fail(const QString& folder, int error) {
    const QString under = AppFolder() + folder;
    SetScratchFault([under, error](const QString& path) { return path.startsWith(under) ? error : 0; });
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  QString UndoCounter() const { return editor_->LabelUndo[0]->text(); }
  // The rows of the canvas that a pencil stroke crosses.
  static std::vector<int> Strokes() {
    std::vector<int> rows;
    for (int row : {2, 4, 6, 8})
      if (W().Pic_Image.Point(5, row) == W().CurrentColors[0]) rows.push_back(row);
    return rows;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& m : prompter_.shown) out.push_back(m.text.left(100).toStdString());
    return out;
  }
};

// The whole program folder full or read-only after one level: two more
// strokes take no level and the counter does not count them, one message
// says so, Undo leaves them on the canvas (and says it again); with room
// again the next stroke takes a level and Undo and Redo go on.
TEST_F(FolderThatCannotKeep, AnEditThatNoLevelCanKeepIsSaidOnceAndStays) {
  struct Case {
    int error;
    const char* why;
  };
  for (const Case& c : {Case{ENOSPC, "the disk is full."}, Case{EROFS, "the folder is read-only."}}) {
    SCOPED_TRACE(c.why);
    const std::vector<int> before = Strokes();
    PencilStroke(*editor_, 2);
    QApplication::processEvents();
    ASSERT_EQ(UndoCounter(), "Undo: 01");

    Fail(QString(), c.error);
    PencilStroke(*editor_, 4);
    PencilStroke(*editor_, 6);
    ASSERT_TRUE(TurnUntil([&] { return !prompter_.shown.empty(); }));
    QApplication::processEvents();
    ASSERT_EQ(prompter_.shown.size(), 1u) << "said more than once";
    const QString text = prompter_.shown[0].text;
    EXPECT_TRUE(text.startsWith(kCannotKeep + AppFolder() + "/UndoTemp: " + c.why)) << text.toStdString();
    EXPECT_EQ(UndoCounter(), "Undo: 01") << "a level that was never written is counted";
    Edit(0);
    EXPECT_EQ(Strokes(), (std::vector<int>{2, 4, 6})) << "Undo threw away what no level keeps";
    ASSERT_EQ(Texts().size(), 2u) << "Undo did not say why it does nothing";
    EXPECT_TRUE(prompter_.shown[1].text.startsWith(kCannotKeep)) << Texts()[1];

    SetScratchFault(nullptr);
    PencilStroke(*editor_, 8);
    EXPECT_EQ(UndoCounter(), "Undo: 02");
    Edit(0);
    EXPECT_EQ(Strokes(), (std::vector<int>{2, 4, 6}));
    Edit(0);
    EXPECT_EQ(Strokes(), before) << "not the level before the failure";
    Edit(1);
    Edit(1);
    EXPECT_EQ(Strokes(), (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(Texts().size(), 2u);

    // The next case in a new slot of its own.
    prompter_.shown.clear();
    Pic_Icons_MouseDown(1, 1, 0, 0, 0);
    QApplication::processEvents();
  }
}

// A level that could not be written, then room again: the counter
// promises every step Undo takes, the edit no level kept included (Undo
// keeps it first now), and Undo reaches every earlier picture.  An Undo
// that cannot keep the canvas leaves the slot's flag as it was.
TEST_F(FolderThatCannotKeep, OnceThereIsRoomAgainUndoTakesEveryStepTheCounterPromises) {
  const std::vector<int> before = Strokes();
  PencilStroke(*editor_, 2);
  PencilStroke(*editor_, 4);
  Fail("/UndoTemp", ENOSPC);
  PencilStroke(*editor_, 6);
  PencilStroke(*editor_, 8);
  ASSERT_TRUE(TurnUntil([&] { return !prompter_.shown.empty(); }));
  W().File().Changed = kFalse;  // as after a save
  Edit(0);
  EXPECT_EQ(Strokes(), (std::vector<int>{2, 4, 6, 8}));
  EXPECT_FALSE(W().File().Changed) << "an Undo that did nothing marked the slot changed";

  // Room again: the icon is saved as a file, the slot stays.
  SetScratchFault(nullptr);
  dialogs_.files.push_back(FileDialogResult{Home() + "/kept.ico", 1});
  File(3);
  ASSERT_TRUE(QFileInfo::exists(Home() + "/kept.ico"));
  const int promised = UndoCounter().mid(6).toInt();
  ASSERT_GT(promised, 0);
  for (int k = 0; k < promised; ++k) Edit(0);
  EXPECT_EQ(UndoCounter(), "Undo: 00") << promised << " promised";
  EXPECT_EQ(Strokes(), before) << "an earlier picture was never reached";
  EXPECT_EQ(Texts().size(), 2u) << testing::PrintToString(Texts());
}

// Only the records kept for a restore cannot be written: the same message,
// once, naming their folder; the slot's record is not taken as written and
// goes to disk with the next look at the slots once there is room.
TEST_F(FolderThatCannotKeep, ARecordThatCouldNotBeWrittenIsWrittenOnceItCan) {
  Fail("/LastShown", ENOSPC);
  PencilStroke(*editor_, 2);
  ASSERT_TRUE(TurnUntil([&] { return !prompter_.shown.empty(); }));
  PencilStroke(*editor_, 4);
  QApplication::processEvents();
  ASSERT_EQ(Texts().size(), 1u) << testing::PrintToString(Texts());
  EXPECT_TRUE(prompter_.shown[0].text.startsWith(kCannotKeep + AppFolder() + "/LastShown: the disk is full."))
      << prompter_.shown[0].text.toStdString();
  const auto changed = [] {
    const std::optional<ShownSlot> kept = ReadShownSlot(0);
    return kept && kept->Pictures && kept->Record.File.Changed;
  };
  EXPECT_FALSE(changed()) << "the record of the start was written over";

  SetScratchFault(nullptr);
  // Another slot shown: slot 1's record is as it was at the failure.
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  ASSERT_TRUE(TurnUntil(changed)) << "the record was never tried again";
  const auto image = ReadBmp(ShownPicture(0, *ReadShownSlot(0), ShownPart::Image));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(5, 4) & 0xFFFFFF, W().ImageImageTemp[0].Image().pixel(5, 4) & 0xFFFFFF);
  EXPECT_EQ(prompter_.shown.size(), 1u);
}

// The start opens an animation named on the command line.
class AnimationThatCannotBeKept : public FolderThatCannotKeep {
 protected:
  void SetUp() override {}
  bool Said(const QString& start) const {
    for (const auto& m : prompter_.shown)
      if (m.text.startsWith(start)) return true;
    return false;
  }
};

// The animation's frames cannot be written (at the start), or cannot take
// the place of the slot's frames (File > Open): the open says which folder
// and why, every time, and leaves the slot as it was, free and unchanged,
// with no frames left behind; once there is room it opens.
TEST_F(AnimationThatCannotBeKept, TheOpenSaysSoAndLeavesTheSlotAsItWas) {
  const QString walk = Home() + "/walk.ani";
  WriteFileBytes(walk, BuildAniFile({WholeFile(WriteOneColourIcon("red.ico", RGB(200, 0, 0))),
                                     WholeFile(WriteOneColourIcon("green.ico", RGB(0, 200, 0)))},
                                    {10, 10}, 3, 4));
  const auto asBefore = [] {
    const Workspace& w = W();
    EXPECT_EQ(w.CurIndex, 0);
    EXPECT_EQ(w.OpenFiles[0].FileName, "Untitled");
    EXPECT_FALSE(w.OpenFiles[0].Changed) << "the slot the open left counts as changed";
    EXPECT_EQ(w.IconInfo[1].Kind, 0);
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/AniTemp/scratch"));
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/AniTemp/0"));
  };
  Fail("/AniTemp/scratch", ENOSPC);
  Start({walk});
  EXPECT_TRUE(Said(kCannotKeep + AppFolder() + "/AniTemp/scratch: the disk is full.")) << testing::PrintToString(Texts());
  asBefore();

  prompter_.shown.clear();
  Fail("/AniTemp/0", EIO);
  Open(walk);
  EXPECT_TRUE(Said(kCannotKeep + AppFolder() + "/AniTemp/0: Input/output error.")) << testing::PrintToString(Texts());
  asBefore();

  SetScratchFault(nullptr);
  prompter_.shown.clear();
  Open(walk);
  EXPECT_EQ(W().OpenFiles[0].FileName, "walk.ani");
  EXPECT_EQ(W().IconInfo[1].AniFrames, 2);
  EXPECT_TRUE(QFileInfo::exists(AppFolder() + "/AniTemp/0/Frames.dat"));
  EXPECT_FALSE(Said(kCannotKeep));
}

// The recent-file list and the undo options go to a new file that takes
// the old one's place once whole and flushed: a write that fails leaves the
// old list and the old choice as they were, never part of the new ones
// (the list [a, c, b], then d opened, gave [d, c, b] when written in
// place); a file system that cannot flush takes them as it takes a save.
class SettingsWrittenWhole : public MainWindowRuns {
 protected:
  void SetUp() override {
    for (const char* name : {"a.ico", "b.ico", "c.ico", "d.ico", "e.ico"}) icons_[name] = WriteOneColourIcon(name, RGB(9, 9, 9));
    Start();
  }
  void TearDown() override {
    SetScratchFault(nullptr);
    Dialog4Runner() = nullptr;
    MainWindowRuns::TearDown();
  }
  // The flush of `name`'s new file answers `error`.
  static void FlushAnswers(const char* name, int error) {
    const QString fresh = AppFolder() + "/" + name + kScratchSuffix;
    SetScratchFault([fresh, error](const QString& path) { return path == fresh ? error : 0; });
  }
  // The paths the list file holds, in order.
  static QStringList Listed() {
    const QByteArray b = WholeFile(RecentFilesPath());
    QStringList out;
    for (int at = 0; at < b.size(); at += 200) {
      const qsizetype end = b.indexOf("//", at);
      if (end >= at && end < at + 200) out << QString::fromLocal8Bit(b.mid(at, end - at));
    }
    return out;
  }
  // Options > Undo Options: the other choice in each frame, then OK.
  void ChooseOptions(bool autoDelete, bool autoSave) {
    Dialog4Runner() = [=](Dialog4& d) {
      d.Option1[autoDelete ? 0 : 1]->setChecked(true);
      d.Option2[autoSave ? 0 : 1]->setChecked(true);
      d.OKButton->click();
    };
    editor_->Action(QStringLiteral("mOptions"), 3)->trigger();
    QApplication::processEvents();
  }
  std::map<std::string, QString> icons_;
};

TEST_F(SettingsWrittenWhole, TheRecentListAndTheOptionsAreReplacedWholeOrNotAtAll) {
  for (const char* name : {"b.ico", "c.ico", "a.ico"}) Open(icons_[name]);
  ASSERT_EQ(Listed(), (QStringList{icons_["a.ico"], icons_["c.ico"], icons_["b.ico"]}));
  const QByteArray list = WholeFile(RecentFilesPath());
  FlushAnswers("Recentlyused.src", ENOSPC);
  Open(icons_["d.ico"]);
  EXPECT_EQ(WholeFile(RecentFilesPath()), list) << "a list that could not be written changed";
  FlushAnswers("Recentlyused.src", EINVAL);
  Open(icons_["e.ico"]);
  EXPECT_EQ(Listed(),
            (QStringList{icons_["e.ico"], icons_["d.ico"], icons_["a.ico"], icons_["c.ico"], icons_["b.ico"]}));

  SetScratchFault(nullptr);
  ChooseOptions(false, true);
  const QByteArray options = WholeFile(AppFolder() + "/Options.cfg");
  ASSERT_EQ(options, QByteArray("\x00\x00\xFF\xFF", 4));
  FlushAnswers("Options.cfg", ENOSPC);
  ChooseOptions(true, false);
  EXPECT_EQ(WholeFile(AppFolder() + "/Options.cfg"), options) << "options that could not be written changed";
  FlushAnswers("Options.cfg", EINVAL);
  ChooseOptions(true, false);
  EXPECT_EQ(WholeFile(AppFolder() + "/Options.cfg"), QByteArray("\xFF\xFF\x00\x00", 4));
}

}  // namespace
}  // namespace gly
