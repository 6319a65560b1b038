// The start after a run whose program folder stopped taking files (full,
// or read-only for good) while the user still saved: the records kept for
// a restore are older than the user's file.  The restore never shows the
// picture of such a record under the file's name: a slot whose record held
// nothing unsaved opens the file as it is now; one whose record held
// unsaved changes comes back "Untitled" and changed, with one message that
// names the file.  The file keeps what the user saved in it.
//
// And the start after a kill in the middle of a working file's write: the
// new file the write left beside the old one goes.
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BrokenFolderKit.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "iconfile/ImportFlow.h"
#include "platform/forms/MainWindow.h"

namespace gly {
namespace test {

namespace {

const Rgb kRectangle = RGB(0, 0, 160);
const Rgb kSecondPen = RGB(250, 200, 0);

QString ChangedSinceText(const QString& path) {
  return "The icon restored as Untitled came from " + path + ", which was changed since it was kept.";
}

}  // namespace

class BrokenFolderRestart : public BrokenProgramFolder {
 protected:
  // The files' times stand still, as within one second on a file system
  // that keeps whole seconds (FAT, small-inode ext4, many network shares):
  // a save that the records did not follow leaves its file's size and
  // times as the record knew them.
  void SetUp() override {
    BrokenProgramFolder::SetUp();
    if (way_.isEmpty()) return;
    ASSERT_TRUE(preload_.setCoarse) << "the fault preload is not loaded";
    preload_.setCoarse(QFile::encodeName(user_.path()).constData(), 1L << 40);
  }

  // a.ico with a dot, saved; with `unsaved` a second dot, not saved.  Then
  // the folder breaks; a filled rectangle is drawn (the message about the
  // folder answered OK) and Save writes a.ico, which File > Exit leaves
  // without a question.  The exit could not note its end: the next start
  // asks to restore.
  void SaveOnABrokenFolderAndExit(Broken how, bool unsaved) {
    Start();
    Open(a_);
    W().CurrentColors[0] = kPen;
    PencilStroke(*editor_, 5);
    File(2);
    ASSERT_FALSE(W().File().Changed);
    ASSERT_EQ(PillowPixel(a_, 5, 5), Hex(kPen));
    if (unsaved) {
      W().CurrentColors[0] = kSecondPen;
      PencilStroke(*editor_, 7);
      ASSERT_TRUE(W().File().Changed);
      // The records follow once the event is done.
      QApplication::processEvents();
    }
    Break(how);
    boxes_.shown.clear();
    W().CurrentColors[0] = kRectangle;
    editor_->ImageDrawtool.at(kToolFilledRectangle)->click();
    WindowSystemStroke(*editor_, boxes_, {10, 12}, {20, 20});
    ASSERT_TRUE(boxes_.Said(kCannotKeep)) << boxes_.shown.join('\n').toStdString();
    // A message at the press took the rest of the stroke: once more.
    if (W().Pic_Image.Point(15, 16) != kRectangle) WindowSystemStroke(*editor_, boxes_, {10, 12}, {20, 20});
    ASSERT_EQ(W().Pic_Image.Point(15, 16), kRectangle);
    File(2);
    ASSERT_FALSE(W().File().Changed);
    ASSERT_EQ(PillowPixel(a_, 15, 16), Hex(kRectangle));
    saved_ = WholeFile(a_);
    File(29);
    ASSERT_FALSE(editor_->isVisible()) << "File > Exit did not end: " << boxes_.shown.join('\n').toStdString();
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }

  // The folder takes files again.
  void Mend(Broken how) {
    if (way_ == QLatin1String("preload")) {
      preload_.pause(1);
    } else if (how == Broken::ReadOnly) {
      ASSERT_EQ(umount2(QFile::encodeName(folder_).constData(), MNT_DETACH), 0);
    } else {
      ASSERT_TRUE(QFile::remove(folder_ + "/filler"));
    }
  }

  // The next start, the restore question answered Yes.
  void RestartYes() {
    boxes_.shown.clear();
    boxes_.answers = {MsgResult::Yes};
    Start();
    ASSERT_FALSE(boxes_.shown.empty());
    ASSERT_EQ(boxes_.shown[0], kRestoreQuestion);
  }

  // The slot shows a.ico as Pillow reads it now: the rectangle the broken
  // folder's run saved, both dots, its name, nothing unsaved.
  void ExpectSlotShowsTheFileAsItIsNow() {
    EXPECT_EQ(W().CurIndex, 0);
    EXPECT_EQ(W().File().FileName.toStdString(), "a.ico");
    EXPECT_FALSE(W().File().Changed);
    EXPECT_EQ(W().Icon().Width, 32);
    EXPECT_EQ(W().Icon().Height, 32);
    for (const QPoint p : {QPoint(15, 16), QPoint(5, 5), QPoint(3, 3), QPoint(25, 25)})
      EXPECT_EQ(Hex(W().Pic_Image.Point(p.x(), p.y())).toStdString(), PillowPixel(a_, p.x(), p.y()).toStdString())
          << "at " << p.x() << "," << p.y() << ": the slot does not show a.ico";
    EXPECT_FALSE(boxes_.Said("The icon restored as Untitled")) << boxes_.shown.join('\n').toStdString();
    // Save writes nothing over the file: it holds what the slot shows.
    File(2);
    EXPECT_EQ(WholeFile(a_), saved_);
  }

  void OpensTheFileAsItIsNow(Broken how, bool mend) {
    SaveOnABrokenFolderAndExit(how, false);
    if (HasFatalFailure()) return;
    if (mend) Mend(how);
    RestartYes();
    if (HasFatalFailure()) return;
    ExpectSlotShowsTheFileAsItIsNow();
  }

  // The record's picture comes back untitled and changed (both dots, no
  // rectangle), with one message naming a.ico; Save asks for a name, and
  // a.ico keeps the rectangle.
  void UnsavedChangesComeBackUntitled(Broken how, bool mend) {
    SaveOnABrokenFolderAndExit(how, true);
    if (HasFatalFailure()) return;
    if (mend) Mend(how);
    RestartYes();
    if (HasFatalFailure()) return;
    EXPECT_EQ(W().CurIndex, 0);
    EXPECT_EQ(W().File().FileName.toStdString(), "Untitled");
    EXPECT_TRUE(W().File().Changed);
    EXPECT_EQ(editor_->windowTitle().toStdString(), "Glyphora Editor v6.10 : 1 - Untitled");
    EXPECT_EQ(W().Pic_Image.Point(5, 5), kPen);
    EXPECT_EQ(W().Pic_Image.Point(5, 7), kSecondPen);
    EXPECT_EQ(W().Pic_Image.Point(15, 16), kRed) << "the slot shows the file's rectangle";
    EXPECT_EQ(boxes_.shown.count(ChangedSinceText(a_)), 1) << boxes_.shown.join('\n').toStdString();
    dialogs_.files.push_back(std::nullopt);
    dialogs_.fileRequests.clear();
    File(2);
    EXPECT_EQ(dialogs_.fileRequests.size(), 1u) << "Save did not ask for a name";
    EXPECT_EQ(WholeFile(a_), saved_);
    EXPECT_EQ(PillowPixel(a_, 15, 16), Hex(kRectangle));
    EXPECT_EQ(PillowPixel(a_, 5, 7), Hex(kSecondPen));
  }

  RealBoxes boxes_;
  PrompterScope real_{boxes_};
  QByteArray saved_;
};

TEST_F(BrokenFolderRestart, ARecordWithNothingUnsavedOpensTheFileAsItIsNowOnAReadOnlyFolder) {
  if (RanInChild()) return;
  OpensTheFileAsItIsNow(Broken::ReadOnly, false);
}

TEST_F(BrokenFolderRestart, ARecordWithNothingUnsavedOpensTheFileAsItIsNowOnAFolderMendedSince) {
  if (RanInChild()) return;
  OpensTheFileAsItIsNow(Broken::Full, true);
}

TEST_F(BrokenFolderRestart, UnsavedChangesOfAFileChangedSinceComeBackUntitledOnAFullFolder) {
  if (RanInChild()) return;
  UnsavedChangesComeBackUntitled(Broken::Full, false);
}

TEST_F(BrokenFolderRestart, UnsavedChangesOfAFileChangedSinceComeBackUntitledOnAFolderMendedSince) {
  if (RanInChild()) return;
  UnsavedChangesComeBackUntitled(Broken::ReadOnly, true);
}

// A run that ended without its exit, with unsaved changes in an icon and a
// cursor whose files another program wrote since: both come back untitled
// and changed, with their changes, and one message names both files.
class KilledRunFilesWrittenSince : public MainWindowRuns {};

TEST_F(KilledRunFilesWrittenSince, EverySlotThatComesBackUntitledIsNamedInOneMessage) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a = WriteOneColourIcon("a.ico", kRed);
  QByteArray cursor = WholeFile(WriteOneColourIcon("b.ico", kRed));
  ASSERT_GE(cursor.size(), 22);
  cursor[2] = 2;
  const QString b = Home() + "/b.cur";
  WriteFileBytes(b, cursor);
  Start();
  Open(a);
  W().CurrentColors[0] = kPen;
  PencilStroke(*editor_, 5);
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  Open(b);
  ASSERT_EQ(W().Icon().Kind, 1);
  PencilStroke(*editor_, 5);
  QApplication::processEvents();
  EndMainWindow(editor_);  // no exit: the run ended as in a kill
  WriteOneColourIcon("a.ico", kSecondPen);  // another program
  cursor = WholeFile(WriteOneColourIcon("b.ico", kSecondPen));
  cursor[2] = 2;
  WriteFileBytes(b, cursor);

  prompter_.answers = {MsgResult::Yes};
  Start();
  QStringList said;
  for (const MsgRequest& m : prompter_.shown) said << m.text;
  const QString cr(QChar(13));
  EXPECT_EQ(said, (QStringList{kRestoreQuestion,
                               "The icons restored as Untitled came from these files, which were changed since they "
                               "were kept:" + cr + cr + "Icon No.1 " + a + cr + "Cursor No.2 " + b}));
  for (const int s : {0, 1}) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    EXPECT_EQ(W().File().FileName.toStdString(), "Untitled") << s;
    EXPECT_TRUE(W().File().Changed) << s;
    EXPECT_EQ(W().Pic_Image.Point(5, 5), kPen) << s;
    EXPECT_EQ(W().Pic_Image.Point(5, 9), kRed) << s;
  }
  EXPECT_EQ(PillowPixel(a, 5, 5), Hex(kSecondPen));
}

// Another program put a picture of the same size in the slot's file after
// the run ended and gave the file its old time back (cp -p, rsync -a, an
// archive restored): the file is changed since all the same.  Unsaved
// changes come back untitled, named in the message, and Save asks for a
// name; with nothing unsaved the slot opens the file as it is now.
TEST_F(KilledRunFilesWrittenSince, AFileReplacedWithItsSizeAndTimeIsChangedSince) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (const bool unsaved : {true, false}) {
    SCOPED_TRACE(unsaved ? "unsaved changes" : "nothing unsaved");
    const QString p = WriteOneColourIcon("p.ico", kRed);
    Start();
    Open(p);
    if (unsaved) {
      W().CurrentColors[0] = kRectangle;
      editor_->ImageDrawtool.at(kToolFilledRectangle)->click();
      SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 10, 12);
      SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 20, 20);
      SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 20, 20);
      ASSERT_EQ(W().Pic_Image.Point(15, 16), kRectangle);
    }
    QApplication::processEvents();
    EndMainWindow(editor_);  // no exit: the run ended as in a kill
    const QDateTime time = QFileInfo(p).lastModified();
    const qint64 size = QFileInfo(p).size();
    WriteOneColourIcon("p.ico", kSecondPen);  // another program
    QFile replaced(p);
    ASSERT_TRUE(replaced.open(QIODevice::ReadWrite));
    ASSERT_TRUE(replaced.setFileTime(time, QFileDevice::FileModificationTime));
    replaced.close();
    ASSERT_EQ(QFileInfo(p).lastModified(), time);
    ASSERT_EQ(QFileInfo(p).size(), size);
    const QByteArray theirs = WholeFile(p);

    prompter_.answers = {MsgResult::Yes};
    prompter_.shown.clear();
    Start();
    QStringList said;
    for (const MsgRequest& m : prompter_.shown) said << m.text;
    if (unsaved) {
      EXPECT_EQ(said, (QStringList{kRestoreQuestion, ChangedSinceText(p)}));
      EXPECT_EQ(W().File().FileName.toStdString(), "Untitled");
      EXPECT_TRUE(W().File().Changed);
      EXPECT_EQ(W().Pic_Image.Point(15, 16), kRectangle);
      dialogs_.files.push_back(std::nullopt);
      dialogs_.fileRequests.clear();
      File(2);
      EXPECT_EQ(dialogs_.fileRequests.size(), 1u) << "Save did not ask for a name";
    } else {
      EXPECT_EQ(said, (QStringList{kRestoreQuestion}));
      EXPECT_EQ(W().File().FileName.toStdString(), "p.ico");
      EXPECT_FALSE(W().File().Changed);
      EXPECT_EQ(W().Pic_Image.Point(15, 16), kSecondPen) << "the slot shows the picture from before the replacement";
    }
    EXPECT_EQ(WholeFile(p), theirs);
    EXPECT_EQ(PillowPixel(p, 15, 16), Hex(kSecondPen));
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

// Another program moved a cursor's hot spot and left its pictures as they
// were: the file does not hold the restored slot.  Nothing unsaved: the
// slot opens the file as it is now, with the new hot spot, and a Save
// keeps it; unsaved changes come back untitled.
TEST_F(KilledRunFilesWrittenSince, ACursorWhoseHotSpotMovedIsChangedSince) {
  REQUIRE_OUTSIDE(Outside::Icotool);
  const auto cursorWithHotSpot = [](int x, int y) {
    QByteArray cursor = WholeFile(WriteOneColourIcon("c.ico", kRed));
    cursor[2] = 2;
    cursor[10] = static_cast<char>(x);
    cursor[12] = static_cast<char>(y);
    return cursor;
  };
  for (const bool unsaved : {false, true}) {
    SCOPED_TRACE(unsaved ? "unsaved changes" : "nothing unsaved");
    const QString c = Home() + "/c.cur";
    WriteFileBytes(c, cursorWithHotSpot(3, 4));
    Start();
    Open(c);
    ASSERT_EQ(W().Icon().Kind, 1);
    ASSERT_EQ(W().Icon().HotSpotX, 3);
    ASSERT_EQ(W().Icon().HotSpotY, 4);
    if (unsaved) {
      W().CurrentColors[0] = kPen;
      PencilStroke(*editor_, 5);
    }
    QApplication::processEvents();
    EndMainWindow(editor_);  // no exit: the run ended as in a kill
    WriteFileBytes(c, cursorWithHotSpot(30, 25));  // another program
    const QByteArray theirs = WholeFile(c);

    prompter_.answers = {MsgResult::Yes};
    prompter_.shown.clear();
    Start();
    ASSERT_EQ(W().CurIndex, 0);
    if (unsaved) {
      EXPECT_EQ(W().File().FileName.toStdString(), "Untitled");
      EXPECT_TRUE(W().File().Changed);
      EXPECT_EQ(W().Pic_Image.Point(5, 5), kPen);
      EXPECT_EQ(prompter_.shown.size(), 2u);
      EXPECT_EQ(WholeFile(c), theirs);
    } else {
      EXPECT_EQ(W().File().FileName.toStdString(), "c.cur");
      EXPECT_EQ(W().Icon().HotSpotX, 30);
      EXPECT_EQ(W().Icon().HotSpotY, 25);
      W().CurrentColors[0] = kPen;
      PencilStroke(*editor_, 5);
      File(2);
      QString list;
      ASSERT_EQ(RunProgram("icotool", {"-l", c}, &list), 0);
      EXPECT_TRUE(list.contains("--hotspot-x=30 --hotspot-y=25")) << list.toStdString();
    }
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

// Nothing unsaved in a.ico, which another program then wrote with two
// icons in it: the start does not open it (that open would hand it to the
// import dialog); the slot's picture comes back untitled, and the message
// names the file.
TEST_F(KilledRunFilesWrittenSince, AFileThatNoLongerHoldsOneIconIsNotOpened) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a = WriteOneColourIcon("a.ico", kRed);
  Start();
  Open(a);
  ASSERT_FALSE(W().File().Changed);
  QApplication::processEvents();
  EndMainWindow(editor_);  // no exit: the run ended as in a kill
  ASSERT_TRUE(Pillow("Image.new('RGB', (32, 32), (0, 90, 0)).save('a.ico', sizes=[(16, 16), (32, 32)])\n"));
  const QByteArray written = WholeFile(a);

  prompter_.answers = {MsgResult::Yes};
  LastImportRequest().clear();
  Start();
  EXPECT_TRUE(LastImportRequest().isEmpty()) << "the start handed a.ico to the import dialog";
  QStringList said;
  for (const MsgRequest& m : prompter_.shown) said << m.text;
  EXPECT_EQ(said, (QStringList{kRestoreQuestion, "The icon restored as Untitled came from " + a +
                                                     ", which was changed since it was kept."}));
  EXPECT_EQ(W().File().FileName.toStdString(), "Untitled");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(W().Pic_Image.Point(5, 5), kRed);
  EXPECT_EQ(WholeFile(a), written);
}

// A file moved or deleted while the run that had unsaved changes in it was
// killed: the slot comes back untitled with its changes, and one message
// says why its name went, naming the file.
TEST_F(KilledRunFilesWrittenSince, AFileMovedOrDeletedSinceIsNamedInTheMessage) {
  for (const bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "moved" : "deleted");
    const QString m = WriteOneColourIcon("m.ico", kRed);
    Start();
    Open(m);
    W().CurrentColors[0] = kPen;
    PencilStroke(*editor_, 5);
    QApplication::processEvents();
    EndMainWindow(editor_);  // no exit: the run ended as in a kill
    if (moved) ASSERT_TRUE(QFile::rename(m, Home() + "/elsewhere.ico"));
    else ASSERT_TRUE(QFile::remove(m));

    prompter_.answers = {MsgResult::Yes};
    Start();
    QStringList said;
    for (const MsgRequest& r : prompter_.shown) said << r.text;
    EXPECT_EQ(said, (QStringList{kRestoreQuestion, "The icon restored as Untitled came from " + m +
                                                       ", which was moved or deleted since it was kept."}));
    EXPECT_EQ(W().File().FileName.toStdString(), "Untitled");
    EXPECT_TRUE(W().File().Changed);
    EXPECT_EQ(W().Pic_Image.Point(5, 5), kPen);
    EndMainWindow(editor_);
    ForgetEndOfProgram();
    QFile::remove(Home() + "/elsewhere.ico");
  }
}

// Another program rewrote the file while the run with unsaved changes in
// it was killed (the file opened by its own name, or through a link into
// another folder): the slot comes back untitled.  One Undo reaches a level
// of that file and gives the slot its name back, as every level keeps its
// file's name; but the slot never saw the file as it is now, so Save asks
// for a name (cancelled here) and the other program's file stays whole.
TEST_F(KilledRunFilesWrittenSince, UndoAfterAnUntitledRestoreNeverSavesOverTheFileUnasked) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  ASSERT_TRUE(QDir().mkpath(Home() + "/lib"));
  ASSERT_TRUE(QDir().mkpath(Home() + "/desk"));
  ASSERT_EQ(::symlink("../lib/real.ico", QFile::encodeName(Home() + "/desk/link.ico").constData()), 0);
  for (const char* opened : {"lib/real.ico", "desk/link.ico"}) {
    SCOPED_TRACE(opened);
    const QString real = WriteOneColourIcon("lib/real.ico", kRed);
    const QString name = Home() + "/" + opened;
    Start();
    Open(name);
    W().CurrentColors[0] = kPen;
    PencilStroke(*editor_, 5);
    File(2);
    ASSERT_EQ(PillowPixel(real, 4, 5), Hex(kPen));
    PencilStroke(*editor_, 7);
    QApplication::processEvents();
    EndMainWindow(editor_);  // no exit: the run ended as in a kill
    WriteOneColourIcon("lib/real.ico", kSecondPen);  // another program
    const QByteArray theirs = WholeFile(real);

    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_EQ(W().File().FileName.toStdString(), "Untitled");
    editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();  // Undo
    QApplication::processEvents();
    EXPECT_EQ(W().File().FilePath + W().File().FileName, name) << "Undo no longer gives the level's name back";
    dialogs_.fileRequests.clear();
    dialogs_.files = {std::nullopt};
    File(2);
    EXPECT_EQ(dialogs_.fileRequests.size(), 1u) << "Save did not ask for a name";
    dialogs_.files.clear();
    EXPECT_EQ(WholeFile(real), theirs) << "Save wrote an older picture over the other program's file";
    EXPECT_EQ(PillowPixel(real, 4, 5), Hex(kSecondPen));
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

// A save killed after its temporary file was written and before it took
// the file's place leaves that file beside the file (beside the file a
// link leads to); another program then rewrites or deletes the file.  The
// restore gives the slot back untitled, and the start still removes the
// leftover, and nothing else there.
TEST_F(KilledRunFilesWrittenSince, TheLeftoverOfAKilledSaveGoesAlsoWhenTheSlotComesBackUntitled) {
  ASSERT_TRUE(QDir().mkpath(Home() + "/lib"));
  ASSERT_TRUE(QDir().mkpath(Home() + "/desk"));
  ASSERT_EQ(::symlink("../lib/real.ico", QFile::encodeName(Home() + "/desk/link.ico").constData()), 0);
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "rewritten");
    const QString real = WriteOneColourIcon("lib/real.ico", kRed);
    Start();
    Open(Home() + "/desk/link.ico");
    W().CurrentColors[0] = kPen;
    PencilStroke(*editor_, 5);
    QApplication::processEvents();
    EndMainWindow(editor_);  // no exit: the run ended as in a kill
    const QString leftover = Home() + "/lib/.glyphora-save-Ab3xZ9";
    WriteFileBytes(leftover, "half a save");
    if (deleted) ASSERT_TRUE(QFile::remove(real));
    else WriteOneColourIcon("lib/real.ico", kSecondPen);  // another program

    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_EQ(W().File().FileName.toStdString(), "Untitled");
    EXPECT_FALSE(QFileInfo::exists(leftover)) << "the killed save's temporary file stayed";
    EXPECT_EQ(QFileInfo::exists(real), !deleted);
    EXPECT_TRUE(QFileInfo(Home() + "/desk/link.ico").isSymLink());
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

// A file whose name is too long for its entry in the File menu's list (so
// that the next run's list does not name it) is opened and drawn on; the
// run is killed with a leftover of a save beside the file, and another
// program rewrites the file.  The slot comes back untitled, and the start
// still looks beside the file the last run's slot named.
TEST_F(KilledRunFilesWrittenSince, TheLeftoverBesideAFileTheListCannotNameGoesAfterAnUntitledRestore) {
  const QString folder = Home() + "/" + QString(210, 'f');
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString red = WriteOneColourIcon("red.ico", kRed);
  const QString real = folder + "/real.ico";
  ASSERT_TRUE(QFile::copy(red, real));
  Start();
  Open(real);
  ASSERT_EQ(W().File().FilePath + W().File().FileName, real);
  W().CurrentColors[0] = kPen;
  PencilStroke(*editor_, 5);
  QApplication::processEvents();
  EndMainWindow(editor_);  // no exit: the run ended as in a kill
  const QString leftover = folder + "/.glyphora-save-Ab3xZ9";
  WriteFileBytes(leftover, "half a save");
  ASSERT_TRUE(QFile::remove(real));
  ASSERT_TRUE(QFile::copy(WriteOneColourIcon("other.ico", kSecondPen), real));  // another program

  prompter_.answers = {MsgResult::Yes};
  Start();
  ASSERT_EQ(W().File().FileName.toStdString(), "Untitled");
  for (int s = 0; s < kSlots; ++s) ASSERT_NE(SlotListPath[s], real) << "the list names the file after all";
  EXPECT_FALSE(QFileInfo::exists(leftover)) << "the killed save's temporary file stayed";
  EXPECT_EQ(PillowPixel(real, 4, 5), Hex(kSecondPen));
}

// A save killed after its temporary file was made, before it took the
// file's place: through a link into another folder, the link deleted
// since; and Save As (F2) into a folder of its own.  Whether the restore
// is taken or not, the next start removes the leftover: each save noted
// its folder before it began.
TEST_F(KilledRunFilesWrittenSince, TheLeftoverOfAKilledSaveGoesWhereverTheSaveWent) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  ASSERT_TRUE(QDir().mkpath(Home() + "/lib"));
  ASSERT_TRUE(QDir().mkpath(Home() + "/desk"));
  ASSERT_TRUE(QDir().mkpath(Home() + "/new"));
  // Made where no save of the program went.
  const QString red = WriteOneColourIcon("red.ico", kRed);
  const QString real = Home() + "/lib/real.ico", link = Home() + "/desk/link.ico";
  for (const bool saveAs : {false, true}) {
    for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
      SCOPED_TRACE(std::string(saveAs ? "Save As into another folder" : "a link deleted since") +
                   (answer == MsgResult::Yes ? ", restored" : ", not restored"));
      QFile::remove(real);
      ASSERT_TRUE(QFile::copy(red, real));
      QFile::remove(link);
      ASSERT_EQ(::symlink("../lib/real.ico", QFile::encodeName(link).constData()), 0);
      const QString folder = Home() + (saveAs ? "/new/" : "/lib/");
      Start();
      Open(saveAs ? real : link);
      W().CurrentColors[0] = kPen;
      PencilStroke(*editor_, 5);
      // The run is killed once the temporary file is written: what it
      // left stays (a name of the same pattern), the save goes no further.
      QString temp;
      SetSafeWriteTempMade([&](const QString& made) { temp = made; });
      SetSafeWriteFailure([&](const QString&) {
        EXPECT_EQ(QFileInfo(temp).path() + "/", folder);
        EXPECT_EQ(::link(QFile::encodeName(temp).constData(), QFile::encodeName(folder + ".glyphora-save-K1ll3d").constData()),
                  0);
        return EIO;
      });
      prompter_.answers = {MsgResult::Ok};
      if (saveAs) {
        dialogs_.files.push_back(FileDialogResult{Home() + "/new/x.ico", 1});
        File(3);
      } else {
        File(2);
      }
      SetSafeWriteFailure(nullptr);
      SetSafeWriteTempMade(nullptr);
      ASSERT_FALSE(temp.isEmpty()) << "no save began";
      ASSERT_TRUE(QFileInfo::exists(folder + ".glyphora-save-K1ll3d"));
      EndMainWindow(editor_);  // no exit: the run ended as in a kill
      if (!saveAs) ASSERT_TRUE(QFile::remove(link));

      prompter_.answers = {answer};
      Start();
      ASSERT_FALSE(prompter_.shown.empty());
      EXPECT_EQ(prompter_.shown.front().text, kRestoreQuestion);
      EXPECT_EQ(QDir(folder).entryList({".glyphora-save-*"}, QDir::Files | QDir::Hidden), QStringList())
          << "the killed save's temporary file stayed";
      EXPECT_EQ(PillowPixel(real, 4, 5), Hex(kRed)) << "the file the save did not reach changed";
      EXPECT_FALSE(QFileInfo::exists(Home() + "/new/x.ico"));
      EndMainWindow(editor_);
      ForgetEndOfProgram();
    }
  }
}

// The one message names a file changed since, a file gone since and a file
// that may have changed (its slot's record was lost), each for what
// happened to it.
TEST(RestoredUntitledMessage, SaysWhichFilesWentAndWhichChanged) {
  const QString cr(QChar(13));
  EXPECT_EQ(RestoredUntitledMessage({{4, 0, "/a.ico", false, true}}),
            "The icon restored as Untitled came from /a.ico, which may have changed since it was kept.");
  // A cursor, animated or not, is named a cursor.
  EXPECT_EQ(RestoredUntitledMessage({{1, 1, "/b.cur"}}),
            "The cursor restored as Untitled came from /b.cur, which was changed since it was kept.");
  EXPECT_EQ(RestoredUntitledMessage({{1, 2, "/w.ani", true}}),
            "The cursor restored as Untitled came from /w.ani, which was moved or deleted since it was kept.");
  EXPECT_EQ(RestoredUntitledMessage({{0, 0, "/a.ico", false, true}, {1, 1, "/b.cur", false, true}}),
            "The icons restored as Untitled came from these files, which may have changed since they were kept:" + cr +
                cr + "Icon No.1 /a.ico" + cr + "Cursor No.2 /b.cur");
  EXPECT_EQ(RestoredUntitledMessage({{0, 0, "/a.ico", false, true}, {1, 0, "/b.ico"}, {2, 1, "/c.cur", true}}),
            "The icons restored as Untitled came from these files, which were changed, moved or deleted since "
            "they were kept:" + cr + cr + "Icon No.1 /a.ico (may have changed)" + cr + "Icon No.2 /b.ico" + cr +
                "Cursor No.3 /c.cur (moved or deleted)");
  EXPECT_EQ(RestoredUntitledMessage({{0, 0, "/a.ico", false}, {2, 1, "/c.cur", true}}),
            "The icons restored as Untitled came from these files, which were changed, moved or deleted since "
            "they were kept:" + cr + cr + "Icon No.1 /a.ico" + cr + "Cursor No.3 /c.cur (moved or deleted)");
  EXPECT_EQ(RestoredUntitledMessage({{0, 0, "/a.ico", true}, {1, 0, "/b.ico", true}}),
            "The icons restored as Untitled came from these files, which were moved or deleted since they were kept:" +
                cr + cr + "Icon No.1 /a.ico" + cr + "Icon No.2 /b.ico");
}

// An animation with nothing unsaved that another program rewrote while the
// run was killed: the start opens it as it is now; its builder opens over
// the main window once that shows, as for an animation named on the
// command line, never on an empty screen before it.
TEST_F(KilledRunFilesWrittenSince, AnAnimationChangedSinceOpensItsBuilderOverTheShownWindow) {
  const QString walk = Home() + "/walk.ani";
  const auto animation = [](Rgb first) {
    return BuildAniFile({WholeFile(WriteOneColourIcon("f1.ico", first)), WholeFile(WriteOneColourIcon("f2.ico", kRed))},
                        {10, 10}, 3, 4);
  };
  WriteFileBytes(walk, animation(kPen));
  Start();
  Open(walk);
  ASSERT_EQ(W().Icon().Kind, 2);
  ASSERT_FALSE(W().File().Changed);
  QApplication::processEvents();
  EndMainWindow(editor_);  // no exit: the run ended as in a kill
  WriteFileBytes(walk, animation(kSecondPen));  // another program

  int builders = 0;
  bool windowShown = false;
  FormAniRunner() = [&](FormAni&) {
    ++builders;
    windowShown = MainWindow() && MainWindow()->isVisible();
  };
  prompter_.answers = {MsgResult::Yes};
  Start();
  FormAniRunner() = nullptr;
  QStringList said;
  for (const MsgRequest& r : prompter_.shown) said << r.text;
  EXPECT_EQ(said, (QStringList{kRestoreQuestion}));
  EXPECT_EQ(builders, 1);
  EXPECT_TRUE(windowShown) << "the builder opened before the main window showed";
  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName.toStdString(), "walk.ani");
  EXPECT_FALSE(W().File().Changed);
  EXPECT_EQ(W().Pic_Image.Point(20, 20), kSecondPen) << "the slot does not show the animation as it is now";
}

// A kill during a start or during a write of the recent list leaves the new
// file of each write it stopped (its name and ".partial") in the program
// folder and its working folders.  The next start removes those of the
// program's own names, in any case of letters, and nothing else: not a
// name that only looks like one, not a link of such a name nor what it
// points to, not a folder, not a file of another user, nothing outside the
// program folder.
class KilledRunLeftovers : public MainWindowRuns {};

TEST_F(KilledRunLeftovers, TheStartRemovesOnlyTheProgramsOwnPartialFilesInItsFolder) {
  const QString home = Home();
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QStringList ours = {"Options.cfg.partial",
                            "Recentlyused.src.partial",
                            "IconFileList.src.partial",
                            "HandOver.queue.partial",
                            "Alpha-0.bmp.partial",
                            "alpha-4.BMP.PARTIAL",
                            "UndoTemp/3-1-Img.bmp.partial",
                            "UndoTemp/0-100.pal.partial",
                            "UndoTemp/9-12-Src.dat.partial",
                            "LastShown/0.dat.partial",
                            "LastShown/2-17-Msk.bmp.partial",
                            "AniTemp/1/Frames.dat.partial",
                            "AniTemp/1/Frame-3.ico.partial",
                            "UndoTemp/0-Seen.dat.partial",
                            "UndoTemp/9-seen.DAT.partial",
                            "TempCopyAlpha.bmp.partial",
                            "TestHotSpot.cur.partial",
                            "TestHotSpot.ani.partial",
                            "IconTempPriv/1.ico.partial",
                            "IconTempPriv/12.cur.partial",
                            "IconTempPriv/ExtAddLong.dat.partial"};
  const QStringList others = {"Options.cfg.partial.bak",
                              "MyOptions.cfg.partial",
                              "Alpha-10.bmp.partial",
                              "notes.partial",
                              "Options.cfg.part",
                              "UndoTemp/03-1-Img.bmp.partial",
                              "UndoTemp/0-101.pal.partial",
                              "UndoTemp/0-1-Img.png.partial",
                              "UndoTemp/10-Seen.dat.partial",
                              "IconTempPriv/0.ico.partial",
                              "IconTempPriv/1.png.partial",
                              "Data/Options.cfg.partial"};
  for (const QString& name : ours + others) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(home + "/" + name).path()));
    WriteFileBytes(home + "/" + name, "left by a kill");
  }
  // Beyond the program folder, and a link of one of our names to there.
  const QString away = outside.filePath("Options.cfg.partial");
  WriteFileBytes(away, "the user's");
  ASSERT_TRUE(QFile::link(away, home + "/Alpha-1.bmp.partial"));
  ASSERT_TRUE(QDir().mkpath(home + "/UndoTemp/1-1-Img.bmp.partial"));
  // A file of another user (only root can give one away).
  const QString foreign = home + "/Alpha-2.bmp.partial";
  WriteFileBytes(foreign, "another user's");
  const bool gaveAway = ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;
  if (!gaveAway) std::printf("not root: no file of another user is tried\n");

  Start();

  for (const QString& name : ours) EXPECT_FALSE(QFileInfo::exists(home + "/" + name)) << name.toStdString() << " stayed";
  for (const QString& name : others)
    EXPECT_EQ(WholeFile(home + "/" + name), "left by a kill") << name.toStdString() << " went";
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(home + "/Alpha-1.bmp.partial").constData(), &st), 0) << "the link went";
  EXPECT_EQ(WholeFile(away), "the user's");
  EXPECT_TRUE(QFileInfo(home + "/UndoTemp/1-1-Img.bmp.partial").isDir());
  if (gaveAway) EXPECT_EQ(WholeFile(foreign), "another user's");
}

// A kill while a slot's seen store is written (as File > Open notes the
// file it read) leaves the store's new file beside its place; the next
// start, its restore answered Yes, removes it.
TEST_F(KilledRunLeftovers, AKillInTheWriteOfASlotsSeenStoreLeavesNothingAfterTheNextStart) {
  WriteOneColourIcon("a9.ico", RGB(200, 30, 30));
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR) + "/window_crash", {"seen", "a9.ico"}, &out), -1)
      << out.toStdString();
  ASSERT_TRUE(out.contains("written")) << out.toStdString();
  const QString leftover = Home() + "/UndoTemp/0-Seen.dat" + kScratchSuffix;
  ASSERT_TRUE(QFileInfo::exists(leftover)) << "the kill came elsewhere";
  prompter_.answers = {MsgResult::Yes};
  Start();
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_EQ(prompter_.shown[0].text, kRestoreQuestion);
  EXPECT_FALSE(QFileInfo::exists(leftover));
}

}  // namespace test
}  // namespace gly
