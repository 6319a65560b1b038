// A file that does not open, or whose import window takes nothing, leaves
// its slot as it was, on every road that opens a file into a slot, through
// the real main window: a free slot stays free (the Exit question does not
// list it, Save all passes it by, it has no undo level and no name), a slot
// that holds an icon keeps it, its name and its Changed mark.  A file that
// opens still counts as changed when it came from the command line or a
// later start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <atomic>
#include <functional>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "commands/RecentFiles.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/MainWindow.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kGood = RGB(200, 40, 40), kHeld = RGB(40, 40, 200), kBig = RGB(20, 160, 20);

// Root reads past the permission bits: while the scope lasts this thread
// (the one that opens files) does without that right, so that a file
// without read permission fails to read as it does for any other user.  A
// user has no such right to set aside.
class NoReadPastPermissions {
 public:
  NoReadPastPermissions() {
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct without[2] = {saved_[0], saved_[1]};
    without[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    set_ = ::syscall(SYS_capset, &header_, without) == 0;
  }
  ~NoReadPastPermissions() {
    if (set_) ::syscall(SYS_capset, &header_, saved_);
  }
  NoReadPastPermissions(const NoReadPastPermissions&) = delete;
  NoReadPastPermissions& operator=(const NoReadPastPermissions&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool set_ = false;
};

// What a slot is: its record (file, kind, listing, Changed), its pictures
// and its undo levels.
struct SlotState {
  SlotRecord record;
  QImage image, mask;
  int curLevel = 0, topLevel = 0;

  static SlotState Of(int s) {
    const Workspace& w = W();
    const bool current = s == w.CurIndex;
    return {TakeSlotRecord(s), (current ? w.Pic_Image : w.ImageImageTemp[s]).Image(),
            (current ? w.Pic_Mask : w.ImageMaskTemp[s]).Image(), UndoState[s].CurLevel, UndoState[s].TopLevel};
  }
  bool operator==(const SlotState& o) const {
    const OpenFileRecord &a = record.File, &b = o.record.File;
    return a.FileName == b.FileName && a.FilePath == b.FilePath && (a.Changed != 0) == (b.Changed != 0) &&
           record.Kind == o.record.Kind && record.ListPath == o.record.ListPath && record.Listed == o.record.Listed &&
           image == o.image && mask == o.mask && curLevel == o.curLevel && topLevel == o.topLevel;
  }
  std::string Text() const {
    return (record.File.FilePath + record.File.FileName).toStdString() + (record.File.Changed ? " changed" : "") +
           " kind " + std::to_string(record.Kind) + (record.Listed ? " listed" : "") + " levels " +
           std::to_string(curLevel) + "/" + std::to_string(topLevel) + " " + std::to_string(image.width()) + "x" +
           std::to_string(image.height());
  }
};

std::vector<SlotState> AllSlots() {
  std::vector<SlotState> all;
  for (int s = 0; s < kSlots; ++s) all.push_back(SlotState::Of(s));
  return all;
}

// One file to open: made in the test's folder, and whether it opens.
struct Case {
  const char* what;
  QString name;
  bool opens = false;
  bool unreadable = false;  // opened without the right to read past permissions
  // A picture: the roads that take pictures show it in the import window.
  bool Picture() const { return name.endsWith(".png"); }
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"0 bytes", "empty.ico"},
      {"the first 100 bytes of an icon", "cut.ico"},
      {"a text file", "notes.txt"},
      {"a folder named as an icon", "folder.ico"},
      {"an icon without read permission", "locked.ico", false, true},
      {"a picture whose import window is cancelled", "picture.png"},
      {"a PNG picture named .ico", "png.ico"},
      {"a 256 x 256 icon, its image a PNG stream", "big.ico", true},
  };
  return cases;
}

class FailedOpenWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    good_ = WriteOneColourIcon("good.ico", kGood);
    held_ = WriteOneColourIcon("held.ico", kHeld);
    const QByteArray good = WholeFile(good_);
    dir_ = Home() + "/files/";
    ASSERT_TRUE(QDir().mkpath(dir_ + "folder.ico"));
    WriteFileBytes(dir_ + "empty.ico", QByteArray());
    WriteFileBytes(dir_ + "cut.ico", good.left(100));
    WriteFileBytes(dir_ + "notes.txt", "Shopping: bread, milk, a new icon.\n");
    WriteFileBytes(dir_ + "locked.ico", good);
    ASSERT_EQ(::chmod(QFile::encodeName(dir_ + "locked.ico").constData(), 0), 0);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 20));
    ASSERT_TRUE(picture.save(dir_ + "picture.png", "PNG"));
    ASSERT_TRUE(picture.save(dir_ + "png.ico", "PNG"));
    ASSERT_TRUE(QFile::rename(WriteOneColourIcon("big.ico", kBig, 256), dir_ + "big.ico"));
  }
  void TearDown() override {
    DialogImpRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  QString Path(const Case& c) const { return dir_ + c.name; }

  // The import window, each time it shows: `take` imports its first image,
  // otherwise it is cancelled.
  void AnswerImportWindow(bool take) {
    DialogImpRunner() = [this, take] {
      DialogImp d(MainWindow());
      d.show();
      QApplication::processEvents();
      ++importWindows_;
      if (take && d.LEADImgListImp->count() > 0) {
        d.LEADImgListImp->item(0)->setSelected(true);
        d.LEADImgListImp->setCurrentRow(0);
        d.OKButton[0]->click();
      }
      if (d.isVisible()) d.OKButton[1]->click();  // Cancel
    };
  }
  // The attempt of one road: `open` within the rights the case asks for.
  void Attempt(const Case& c, const std::function<void()>& open) {
    importWindows_ = 0;
    AnswerImportWindow(c.opens);
    if (c.unreadable) {
      NoReadPastPermissions scope;
      QFile probe(Path(c));
      ASSERT_FALSE(probe.open(QIODevice::ReadOnly)) << "the file without read permission was read";
      open();
    } else {
      open();
    }
    DialogImpRunner() = nullptr;
  }
  // File > Exit answered No: the text of its question ("" for none, and
  // then the program has ended).
  QString ExitQuestion() {
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};
    File(29);
    prompter_.answers.clear();
    const QString asked = prompter_.shown.empty() ? QString() : prompter_.shown[0].text;
    EXPECT_EQ(editor_->isVisible(), !asked.isEmpty()) << "asked: " << asked.toStdString();
    if (!editor_->isVisible()) {
      EndMainWindow(editor_);
      ForgetEndOfProgram();
    }
    return asked;
  }
  // Save all, every dialog cancelled: the titles of the dialogs it showed.
  QStringList SaveAllAsks() {
    dialogs_.fileRequests.clear();
    dialogs_.files.clear();
    File(4);
    QStringList titles;
    for (const FileDialogRequest& r : dialogs_.fileRequests) titles << r.title;
    return titles;
  }
  // Every slot as the start left it: nothing for Save all, no question at
  // Exit (which ends the run).
  void ExpectAllFree(const std::vector<SlotState>& before) {
    const std::vector<SlotState> now = AllSlots();
    for (int s = 0; s < kSlots; ++s) EXPECT_TRUE(now[s] == before[s]) << "slot " << s << ": " << now[s].Text();
    EXPECT_EQ(SaveAllAsks(), QStringList());
    EXPECT_EQ(ExitQuestion(), "");
  }
  // The icon that opens came into slot 0, under `name` and changed or not
  // as the road has it.
  void ExpectOpened(const QString& name, bool changed) {
    const SlotState now = SlotState::Of(0);
    EXPECT_EQ(now.record.File.FileName, name);
    EXPECT_EQ(now.record.File.Changed != 0, changed);
    EXPECT_EQ(now.image.size(), QSize(256, 256));
    EXPECT_EQ(FromQRgb(now.image.pixel(5, 5)), kBig);
    const bool untitled = name == "Untitled";
    EXPECT_EQ(SaveAllAsks(), untitled ? QStringList{"Save All : Untitled ( #1 )"} : QStringList());
    if (untitled) EXPECT_EQ(ExitQuestion(), "Icon No.1 Untitled\r\rThe icons listed have not been saved.  Quit anyway?");
    else EXPECT_EQ(ExitQuestion(), "") << "Save all saved it";
  }
  // A run that the attempt may have ended is over.
  void EndRun() {
    if (editor_) EndMainWindow(editor_);
  }
  // The rows of a road that opens into the current slot: into the free
  // slot of a fresh run, and into a slot that holds held.ico with an edit.
  void IntoTheCurrentSlot(const std::function<void(const QString&)>& open, bool takesPictures,
                          const QString& openedName = "big.ico", bool openedChanged = false) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(c.what);
      Start();
      const std::vector<SlotState> before = AllSlots();
      Attempt(c, [&] { open(Path(c)); });
      // An icon that comes in untitled came through the import window.
      const bool window = (c.Picture() && takesPictures) || (c.opens && openedName == "Untitled");
      EXPECT_EQ(importWindows_, window ? 1 : 0);
      if (c.opens) ExpectOpened(openedName, openedChanged);
      else ExpectAllFree(before);
      EndRun();
    }
    Start();
    Open(held_);
    ASSERT_EQ(W().File().FileName, "held.ico");
    for (const Case& c : Cases()) {
      if (c.opens) continue;
      SCOPED_TRACE(std::string("into a changed slot: ") + c.what);
      PencilStroke(*editor_, 4);
      ASSERT_TRUE(W().File().Changed);
      const std::vector<SlotState> before = AllSlots();
      Attempt(c, [&] { open(Path(c)); });
      const std::vector<SlotState> now = AllSlots();
      for (int s = 0; s < kSlots; ++s) EXPECT_TRUE(now[s] == before[s]) << "slot " << s << ": " << now[s].Text();
      EXPECT_EQ(ExitQuestion(), "Icon No.1 held.ico\r\rThe icons listed have not been saved.  Quit anyway?");
      ASSERT_TRUE(editor_);
      EXPECT_EQ(SaveAllAsks(), QStringList()) << "the slot's own file is written unasked";
      EXPECT_FALSE(W().File().Changed);
    }
  }
  // A later start hands `path` over to the running window, which opens it.
  void HandOver(const QString& path) {
    // The program takes later starts' files once its window has loaded.
    if (!handOverOpen_) handOverOpen_ = StartListening([this] { editor_->BringForward(); });
    ASSERT_TRUE(handOverOpen_);
    ASSERT_TRUE(HandOverFromALaterStart(path)) << "the handed-over file was not opened";
  }

  QString good_, held_, dir_;
  int importWindows_ = 0;
  bool handOverOpen_ = false;
};

TEST_F(FailedOpenWindow, AFileOnTheCommandLineThatDoesNotOpenLeavesItsSlotFree) {
  // The slots of a run started without a file.
  Start();
  const std::vector<SlotState> fresh = AllSlots();
  ASSERT_EQ(ExitQuestion(), "");
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Attempt(c, [&] { Start({Path(c)}); });
    ASSERT_TRUE(editor_);
    EXPECT_EQ(importWindows_, c.Picture() ? 1 : 0);
    if (c.opens) ExpectOpened("big.ico", true);
    else ExpectAllFree(fresh);
    EndRun();
  }
}

TEST_F(FailedOpenWindow, AFileHandedOverByALaterStartThatDoesNotOpenLeavesItsSlotFree) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Start();
    handOverOpen_ = false;
    const std::vector<SlotState> before = AllSlots();
    Attempt(c, [&] { HandOver(Path(c)); });
    EXPECT_EQ(importWindows_, c.Picture() ? 1 : 0);
    if (c.opens) ExpectOpened("big.ico", true);
    else ExpectAllFree(before);
    EndRun();
  }
  // Slot 0 holds held.ico with an edit: the handed-over file goes to slot 1,
  // which stays free when it does not open.
  Start();
  handOverOpen_ = false;
  Open(held_);
  for (const Case& c : Cases()) {
    if (c.opens) continue;
    SCOPED_TRACE(std::string("beside a changed slot: ") + c.what);
    Pic_Icons_MouseDown(0, 1, 0, 0, 0);
    PencilStroke(*editor_, 4);
    // Leaving the slot keeps its edit in a level of its own, as any switch
    // to another slot does.
    Pic_Icons_MouseDown(1, 1, 0, 0, 0);
    Pic_Icons_MouseDown(0, 1, 0, 0, 0);
    const std::vector<SlotState> before = AllSlots();
    Attempt(c, [&] { HandOver(Path(c)); });
    Pic_Icons_MouseDown(0, 1, 0, 0, 0);
    const std::vector<SlotState> now = AllSlots();
    for (int s = 0; s < kSlots; ++s) EXPECT_TRUE(now[s] == before[s]) << "slot " << s << ": " << now[s].Text();
    EXPECT_EQ(ExitQuestion(), "Icon No.1 held.ico\r\rThe icons listed have not been saved.  Quit anyway?");
    ASSERT_TRUE(editor_);
    EXPECT_EQ(SaveAllAsks(), QStringList());
  }
}

TEST_F(FailedOpenWindow, FileOpenOfAFileThatDoesNotOpenLeavesTheSlotAsItWas) {
  IntoTheCurrentSlot([this](const QString& path) { Open(path); }, true);
}

TEST_F(FailedOpenWindow, TheToolbarsFileListLeavesTheSlotAsItWasWhenTheFileDoesNotOpen) {
  // A path typed into the list's text field and ended with Enter.
  IntoTheCurrentSlot([this](const QString& path) {
    editor_->activateWindow();
    ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
    QComboBox* box = editor_->ComboFileList;
    ClickThroughWindow(box->lineEdit(), box->lineEdit()->rect().center());
    box->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), path);
    ASSERT_EQ(box->currentText(), path);
    KeyThroughWindow(Qt::Key_Return);
  }, false);
}

TEST_F(FailedOpenWindow, AnEntryOfTheRecentFilesThatDoesNotOpenLeavesTheSlotAsItWas) {
  // The file was opened in an earlier run: it is on the list, and chosen
  // from the open list.
  IntoTheCurrentSlot([this](const QString& path) {
    SetFileList(false, path, false);
    editor_->activateWindow();
    ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
    const int entry = editor_->ComboFileList->findText(path);
    ASSERT_GE(entry, 0);
    ChooseFromFileList(*editor_, entry);
  }, false);
}

TEST_F(FailedOpenWindow, ImportFromFilesOfAFileThatDoesNotOpenLeavesTheSlotAsItWas) {
  IntoTheCurrentSlot([this](const QString& path) {
    dialogs_.previewScripts.push_back({{path}, path, {}});
    File(7);
  }, true, "Untitled", true);
}

// The files of a run's slots became unreadable before the next start
// restored them: each slot comes back with the pictures it showed, untitled
// and changed, as the restore gives back pictures whose file no longer holds
// them, and says so once for all of them; no slot comes back blank or named
// after a file it does not hold.
TEST_F(FailedOpenWindow, ARestoreWhoseFilesBecameUnreadableGivesThePicturesBackUntitled) {
  std::vector<Case> cases;
  for (const Case& c : Cases())
    if (c.name.endsWith(".ico")) cases.push_back(c);
  const QString kept = Home() + "/kept/";
  ASSERT_TRUE(QDir().mkpath(kept));
  for (const Case& c : cases) ASSERT_TRUE(QFile::copy(good_, kept + c.name));
  Start();
  for (size_t k = 0; k < cases.size(); ++k) {
    Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
    Open(kept + cases[k].name);
    ASSERT_EQ(W().File().FileName, cases[k].name);
    ASSERT_FALSE(W().File().Changed);
  }
  // The run ends as in a kill; the files change before the next start.
  QApplication::processEvents();
  EndMainWindow(editor_);
  for (const Case& c : cases) {
    const QString at = kept + c.name;
    ASSERT_TRUE(QFile::remove(at));
    if (QFileInfo(Path(c)).isDir()) ASSERT_TRUE(QDir().mkpath(at));
    else ASSERT_TRUE(QFile::copy(Path(c), at));
  }
  ASSERT_EQ(::chmod(QFile::encodeName(kept + "locked.ico").constData(), 0), 0);
  prompter_.answers = {MsgResult::Yes};
  {
    NoReadPastPermissions scope;
    Start();
  }
  ASSERT_GE(prompter_.shown.size(), 2u);
  EXPECT_EQ(prompter_.shown[0].text, kRestoreQuestion);
  QString said = "The icons restored as Untitled came from these files, which were changed, moved or deleted "
                 "since they were kept:\r";
  QString listed;
  QStringList asks;
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    const SlotState now = SlotState::Of(static_cast<int>(k));
    if (cases[k].opens) {
      // The file opens as it is now, in place of the record's pictures.
      EXPECT_EQ(now.record.File.FileName, cases[k].name);
      EXPECT_FALSE(now.record.File.Changed);
      EXPECT_EQ(now.image.size(), QSize(256, 256));
      EXPECT_EQ(FromQRgb(now.image.pixel(5, 5)), kBig);
      continue;
    }
    const QString n = QString::number(k + 1);
    said += "\rIcon No." + n + " " + kept + cases[k].name + (cases[k].name == "folder.ico" ? " (moved or deleted)" : "");
    EXPECT_EQ(now.record.File.FileName, "Untitled");
    EXPECT_TRUE(now.record.File.Changed);
    EXPECT_EQ(now.image.size(), QSize(32, 32));
    EXPECT_EQ(FromQRgb(now.image.pixel(5, 5)), kGood);
    listed += "Icon No." + n + " Untitled\r";
    asks << "Save All : Untitled ( #" + n + " )";
  }
  EXPECT_EQ(prompter_.shown[1].text, said);
  EXPECT_EQ(SaveAllAsks(), asks);
  EXPECT_EQ(ExitQuestion(), listed + "\rThe icons listed have not been saved.  Quit anyway?");
}

// The user's road of the report: good.ico with an empty and a cut copy on
// the command line, then F3 and Ctrl+Q, every question answered with its
// first button and every name box taken as proposed (good.ico's name).
// Save all writes good.ico's own pictures and asks nothing more; the exit
// asks nothing.  Pillow reads good.ico as it was.
TEST_F(FailedOpenWindow, F3AndCtrlQAfterAGoodAnEmptyAndACutIconOnTheCommandLineLeaveTheGoodIcon) {
  const QStringList before = ReadImagePixels("pillow", good_);
  ASSERT_EQ(before.size(), 32 * 32);
  ASSERT_EQ(before.count(Hex(kGood)), 32 * 32);
  Start({good_, dir_ + "empty.ico", dir_ + "cut.ico"});
  EXPECT_EQ(W().OpenFiles[0].FileName, "good.ico");
  EXPECT_TRUE(W().OpenFiles[0].Changed) << "a file named on the command line counts as changed";
  for (int s = 1; s < kSlots; ++s) EXPECT_TRUE(W().OpenFiles[s].FileName == "Untitled" && !W().OpenFiles[s].Changed) << s;
  editor_->activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
  prompter_.shown.clear();
  prompter_.answers.clear();
  dialogs_.files = {FileDialogResult{good_, 1}, FileDialogResult{good_, 1}};
  KeyThroughWindow(Qt::Key_F3);
  EXPECT_TRUE(dialogs_.fileRequests.empty()) << "Save all asked a name: " << dialogs_.fileRequests[0].title.toStdString();
  EXPECT_FALSE(W().OpenFiles[0].Changed) << "Save all did not save good.ico";
  dialogs_.files.clear();
  prompter_.answers = {MsgResult::No};
  QTest::keyClick(editor_->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  QApplication::processEvents();
  for (const MsgRequest& m : prompter_.shown) EXPECT_EQ(m.text, "") << "asked: " << m.text.toStdString();
  const bool ended = !editor_->isVisible();
  EXPECT_TRUE(ended) << "Ctrl+Q did not end the program";
  EndMainWindow(editor_);
  if (ended) ForgetEndOfProgram();
  EXPECT_EQ(ReadImagePixels("pillow", good_), before) << "good.ico was written over";
}

}  // namespace
}  // namespace gly
