// The recent-file list: Recentlyused.src record by record, the order kept
// in memory until the exit, the 25-entry limit, the start-up load, opening
// the chosen or typed path, and the combo box that shows the list.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ProgramRun.h"
#include "animation/LoadAnimation.h"
#include "document/CanvasFreeze.h"
#include "iconfile/IconWriter.h"
#include "commands/forms/RecentCombo.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// One on-disk record: the path converted by ToAnsi, the "//" marker, then spaces up to 200 bytes.
// leftJustified does not cut, so a longer path gives a longer result.
QByteArray Record(const QString& path) { return ToAnsi(path + "//").leftJustified(200, ' '); }

// Each test starts the program and resets its state afterwards. The prompter is declared before
// its scope, so it exists for the scope's whole life.
class RecentFiles : public ::testing::Test {
 protected:
  void SetUp() override { StartProgram(); }
  void TearDown() override { ResetProgramState(); }
  // The whole recent-files file as it is on disk now.
  static QByteArray Disk() { return WholeFile(RecentFilesPath()); }
  static QString P(int k) { return QString("/icons/file-%1.ico").arg(k); }

  ScriptedPrompter prompter;
  PrompterScope scope{prompter};
};

// A first argument of false and a third of false add one path. The file lists records newest first
// and is rewritten by the same call.
TEST_F(RecentFiles, ANewPathGoesToTheTopAndTheFileIsWrittenAtOnce) {
  SetFileList(false, P(1), false);
  SetFileList(false, P(2), false);
  SetFileList(false, P(3), false);
  EXPECT_EQ(ComboFileList().Items, QStringList({P(3), P(2), P(1)}));
  EXPECT_EQ(ComboFileList().Text, P(3));
  EXPECT_EQ(Disk(), Record(P(3)) + Record(P(2)) + Record(P(1)));
}

TEST_F(RecentFiles, MovingAListedPathToTheTopStaysInMemoryUntilTheExit) {
  for (int k = 0; k < 6; ++k) SetFileList(false, P(k), false);
  const QByteArray written = Disk();
  // P(0) is already the sixth entry (index 5). Moving it to the top changes only memory, so the
  // file stays as it was.
  SetFileList(false, P(0), false);  // entry 5
  EXPECT_EQ(ComboFileList().Items, QStringList({P(0), P(5), P(4), P(3), P(2), P(1)}));
  EXPECT_EQ(ComboFileList().Text, P(0));
  EXPECT_EQ(Disk(), written);
  // A third argument of true is the exit call, which writes the order kept in memory; only the
  // first two records are compared.
  SetFileList(false, QString(), true);
  EXPECT_EQ(Disk().left(400), Record(P(0)) + Record(P(5)));
}

TEST_F(RecentFiles, TheTwentySixthPathDropsTheOldest) {
  // After 26 adds the oldest, P(1), is gone. The file holds exactly 25 records of 200 bytes.
  for (int k = 1; k <= 26; ++k) SetFileList(false, P(k), false);
  ASSERT_EQ(ComboFileList().Items.size(), 25);
  EXPECT_EQ(ComboFileList().Items.front(), P(26));
  EXPECT_EQ(ComboFileList().Items.back(), P(2));
  const QByteArray disk = Disk();
  ASSERT_EQ(disk.size(), 25 * 200);
  EXPECT_EQ(disk.left(200), Record(P(26)));
  EXPECT_EQ(disk.right(200), Record(P(2)));
}

TEST_F(RecentFiles, PathsAreComparedWithLetterCase) {
  // Paths differing only in letter case are both kept.
  SetFileList(false, "/x/A.ico", false);
  SetFileList(false, "/x/a.ico", false);
  EXPECT_EQ(ComboFileList().Items, QStringList({"/x/a.ico", "/x/A.ico"}));
}

TEST_F(RecentFiles, PathsAddedWhileTheProgramStartsDoNotReorderTheList) {
  SetFileList(false, P(1), false);
  // While IsLoading is set, the added path is not listed at all.
  W().IsLoading = true;
  SetFileList(false, P(2), false);
  W().IsLoading = false;
  EXPECT_EQ(ComboFileList().Items, QStringList({P(1)}));
}

TEST_F(RecentFiles, LoadingTakesEveryRecordWithItsMarkerAndNothingElse) {
  // A valid record, a blank one, a valid one, one of NUL bytes, and a short last record with text
  // after its marker. Only the three paths with markers load, and text after a marker is ignored.
  QByteArray file = Record(P(0)) + QByteArray(200, ' ') + Record(P(2)) + QByteArray(200, '\0') +
                    ToAnsi(P(4) + "//-cut-");  // the last record ends early
  WriteFileBytes(RecentFilesPath(), file);
  SetFileList(true, QString(), false);
  EXPECT_EQ(ComboFileList().Items, QStringList({P(0), P(2), P(4)}));
  EXPECT_EQ(ComboFileList().Text, P(0));
  EXPECT_EQ(Disk(), file) << "loading writes nothing";
}

TEST_F(RecentFiles, WithoutAFileTheListComesFromTheSlotEntries) {
  const QString one = Home() + "/one.ico", four = Home() + "/four.cur";
  WriteFileBytes(one, "x");
  WriteFileBytes(four, "x");
  // The list is built from SlotListPath in slot order. Empty entries, " Untitled" and paths of
  // missing files are skipped.
  SlotListPath[0] = one;
  SlotListPath[3] = four;
  SlotListPath[5] = "";
  SlotListPath[6] = " Untitled";
  SlotListPath[7] = Home() + "/gone.ico";
  SetFileList(true, QString(), false);
  EXPECT_EQ(ComboFileList().Items, QStringList({one, four})) << "\" Untitled\", empty and missing files left out";
  EXPECT_EQ(ComboFileList().Text, one);
}

TEST_F(RecentFiles, ATypedPathThatDoesNotOpenNeverEntersTheList) {
  SetFileList(false, P(1), false);
  std::vector<bool> frozen;
  // The hook records each freeze argument. The failed open must freeze the canvas and then
  // unfreeze it, in that order.
  SetPic_EditPHook([&](bool, bool freeze) { frozen.push_back(freeze); });
  SetComboFileListText(Home() + "/missing.ico");
  OpenFileList();
  SetPic_EditPHook(nullptr);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "File not found.");
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompter.shown[0].title, ApplicationTitle());
  EXPECT_EQ(frozen, (std::vector<bool>{true, false}));
  EXPECT_EQ(ComboFileList().Items, QStringList({P(1)}));

  // A picture that exists but is no icon does not open either.
  WriteFileBytes(Home() + "/pic.png", "x");
  SetComboFileListText(Home() + "/pic.png");
  OpenFileList();
  // After the exit write only P(1) is on disk, so neither failed open entered the list.
  SetFileList(false, QString(), true);  // the exit
  EXPECT_EQ(Disk(), Record(P(1))) << "the newest entry is not replaced by the text field";
}

TEST_F(RecentFiles, APathThatDoesNotFitItsRecordIsNotCutAndNoOldRecordComesBack) {
  // Record 0 of an earlier run holds no marker; records 1 and 2 come back.
  WriteFileBytes(RecentFilesPath(), QByteArray(200, 'x') + Record(P(1)) + Record(P(2)));
  SetFileList(true, QString(), false);
  ASSERT_EQ(ComboFileList().Items, QStringList({P(1), P(2)}));
  // 198 bytes plus "//" fill a record exactly. A 199-byte path has no record that fits.
  const QString longPath = "/" + QString(197, 'l');  // 198 bytes fit with "//", 199 do not
  SetFileList(false, longPath + "x", false);
  EXPECT_EQ(ComboFileList().Items.front(), longPath + "x") << "shown for the run";
  // The 199-byte path gets no record: the file holds the two earlier records and a blank 200-byte
  // one, and nothing is cut.
  EXPECT_EQ(Disk(), Record(P(1)) + Record(P(2)) + QByteArray(200, ' '));
  SetFileList(false, longPath, false);
  // The 198-byte path fits and takes record 0.
  EXPECT_EQ(Disk().left(200), Record(longPath));
  // Reloading skips the blank record and lists every path once.
  SetFileList(true, QString(), false);
  EXPECT_EQ(ComboFileList().Items, QStringList({longPath, P(1), P(2)})) << "no entry twice";
}

TEST_F(RecentFiles, TheChosenPathOpensAsAnIconOrAnAnimation) {
  Workspace& w = W();
  // Builds and saves a 16x16 icon from slot 9 and marks it unchanged, then opens it into slot 2
  // from the combo text.
  w.CurIndex = 9;
  EditCurrentSlot(4, 16, 16, 24);
  const QString ico = Home() + "/chosen.ico";
  ASSERT_TRUE(SaveIconFile(ico));
  w.OpenFiles[9].Changed = kFalse;
  w.CurIndex = 2;
  SetFileList(false, P(1), false);
  SetComboFileListText(ico);
  OpenFileList();
  // The opened path is split into a file name and a folder that ends in "/".
  EXPECT_EQ(w.File().FileName, "chosen.ico");
  EXPECT_EQ(w.File().FilePath, Home() + "/");
  EXPECT_EQ(w.Icon().Width, 16);
  EXPECT_EQ(ComboFileList().Items, QStringList({ico, P(1)}));
  // Slot 2's menu entry, numbered 3, now lists the full path.
  EXPECT_TRUE(SlotMenu(3).Listed);
  EXPECT_TRUE(SlotMenu(3).Caption.startsWith("&3 - "));
  EXPECT_TRUE(SlotMenu(3).Caption.endsWith("/chosen.ico"));

  // A ".ANI" path goes to the animation loader instead of the icon reader.
  WriteFileBytes(Home() + "/walk.ANI", "RIFF");
  SetComboFileListText(Home() + "/walk.ANI");
  OpenFileList();
  EXPECT_EQ(LastAnimationRequest(), Home() + "/walk.ANI");
}

TEST_F(RecentFiles, TheComboBoxShowsTheListAndOpensWhatTheUserChoosesOrTypes) {
  SetFileList(false, P(1), false);
  SetFileList(false, P(2), false);
  ComboFileListBox* box = MakeComboFileList(nullptr);
  EXPECT_EQ(box->objectName(), "ComboFileList");
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0), P(2));
  EXPECT_EQ(box->currentText(), P(2));
  SetFileList(false, P(3), false);
  // The box follows changes to the list while it exists.
  EXPECT_EQ(box->count(), 3) << "follows the list";
  EXPECT_EQ(box->currentText(), P(3));

  // The user chooses P(1), which does not exist, with a click in the open
  // list.
  box->show();
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(list->isVisible());
  // Row 2 is P(1), which does not exist. Choosing it prompts and leaves it as the text.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualRect(list->model()->index(2, 0)).center());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "File not found.");
  EXPECT_EQ(ComboFileList().Text, P(1));

  // Sets the text, emits textEdited as real typing would, then sends a Return press and release to
  // the box.
  auto typeAndEnter = [&](const QString& text) {
    box->lineEdit()->setText(text);
    Q_EMIT box->lineEdit()->textEdited(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
  };
  typeAndEnter("/typed/path.ico");
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(ComboFileList().Text, "/typed/path.ico");
  EXPECT_EQ(box->count(), 3) << "a typed path is not inserted";
  // The text equals a listed entry. Enter must still open only once, not a second time for the
  // matching selection.
  typeAndEnter(P(2));  // the text of a listed entry
  EXPECT_EQ(prompter.shown.size(), 3u) << "Enter opens once";
  delete box;
  // With the box deleted, updating the list still works and has nothing to show.
  SetFileList(false, P(4), false);  // no box any more: nothing to show
}

}  // namespace
}  // namespace gly
