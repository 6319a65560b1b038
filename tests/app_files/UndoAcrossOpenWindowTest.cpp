// Undo across an open, through the real main window: an undo level brings
// back the name of the file its picture belonged to, so that Save never
// writes a picture over a file it did not come from; in one run, and in a
// second run that takes the first run's levels from the settings file and
// UndoTemp.  Save as names only the levels since the slot's last New, also
// after a background change took the levels back from the settings file.
// Every road that puts a picture in the slot that is no edit of the one it
// showed begins a picture of its own.  A save answered Cancel or No leaves
// Undo and Redo as they were.  Also the exit's undo question: No leaves no
// level behind, Yes keeps the levels with their names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QTest>

#include "HandOverKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "app/SlotSwitch.h"
#include "document/SettingsRecords.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

class UndoAcrossOpen : public MainWindowRuns {
 protected:
  void SetUp() override {
    a_ = WriteOneColourIcon("a.ico", RGB(200, 30, 30));
    b_ = WriteOneColourIcon("b.ico", RGB(30, 30, 200));
    aBytes_ = WholeFile(a_);
    bBytes_ = WholeFile(b_);
    Start();
  }

  // File > Exit, answered "Quit anyway" Yes (and the undo question, when
  // it is asked, with `keepUndo`); the next Start is a new run.
  void ExitRun(bool keepUndo = true) {
    prompter_.answers = {MsgResult::Yes, keepUndo ? MsgResult::Yes : MsgResult::No};
    File(29);
    EndMainWindow(editor_);
    ForgetEndOfProgram();
    prompter_.answers.clear();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  QString Title(const QString& what) const { return "Glyphora Editor v6.10 : 1 - " + what; }
  QString Entry() const { return editor_->Action(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase)->text(); }
  // File > Save, with the Save dialog (if it comes) cancelled: whether it
  // asked for a name.
  bool SaveAsksForAName() {
    const size_t asked = dialogs_.fileRequests.size();
    File(2);
    return dialogs_.fileRequests.size() > asked;
  }
  static Rgb Pixel(int x, int y) { return W().Pic_Image.Point(x, y); }
  QString Counter() const { return editor_->LabelUndo[0]->text() + " " + editor_->LabelUndo[1]->text(); }
  // A key pressed on the main window, as the window system delivers it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    editor_->activateWindow();
    ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
    QTest::keyClick(editor_->windowHandle(), key, modifiers);
    QApplication::processEvents();
  }
  // Slot 1 takes, by `road`, a picture that is no edit of the one it shows;
  // its changes are discarded where it asks.  b.ico is on the recent-file
  // list.
  void StartPictureBy(const QString& road) {
    const QString picture = Home() + "/p.png";
    QImage png(32, 32, QImage::Format_RGB32);
    png.fill(QColor(0, 128, 0));
    ASSERT_TRUE(png.save(picture));
    prompter_.answers = {MsgResult::Yes};
    if (road == "a start with no file") {
      ExitRun();
      Start();
    } else if (road == "the restore of a slot that showed nothing of the run") {
      ExitRun();
      Start();
      EndMainWindow(editor_);  // the run ends without its exit
      prompter_.answers = {MsgResult::Yes};
      Start();
      ASSERT_FALSE(prompter_.shown.empty());
      ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    } else if (road == "File > New") {
      FileNewIcon(*editor_, 3);
    } else if (road == "File > Open of an icon") {
      Open(b_);
    } else if (road == "the recent-file list") {
      ChooseFromFileList(*editor_, editor_->ComboFileList->findText(b_));
    } else if (road == "a drop on the canvas") {
      auto data = FileDrop({b_});
      QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(editor_->Pic_Edit, &enter);
      QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(editor_->Pic_Edit, &drop);
      QApplication::processEvents();
    } else if (road == "File > Open of a plain picture") {
      EXPECT_TRUE(ImportPlainPicture([&] { Open(picture); }));
    } else if (road == "File > Import from of a plain picture") {
      dialogs_.previewScripts.push_back({{picture}, picture, {}});
      EXPECT_TRUE(ImportPlainPicture([&] { File(7); }));
    } else {
      ADD_FAILURE() << "no road " << road.toStdString();
    }
    prompter_.answers.clear();
  }

  QString a_, b_;
  QByteArray aBytes_, bBytes_;
};

// One run: a drawing in an untitled slot, a.ico opened over it (its
// discard question answered Yes), Undo: the drawing comes back untitled and
// changed; Save asks for a name and a.ico keeps its bytes.  Redo brings
// a.ico back under its own name.
TEST_F(UndoAcrossOpen, TheDrawingOfAnUntitledSlotComesBackUntitled) {
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  prompter_.answers = {MsgResult::Yes};
  Open(a_);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_TRUE(prompter_.shown[0].text.endsWith("Discard changes?"));
  ASSERT_EQ(editor_->windowTitle(), Title(a_));
  ASSERT_EQ(Pixel(4, 4), RGB(200, 30, 30));

  Edit(0);
  EXPECT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_EQ(Entry(), "&1 - Untitled");
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_TRUE(SlotListPath[0].isEmpty()) << "the slot list names no file for the drawing";
  EXPECT_TRUE(SaveAsksForAName());
  EXPECT_EQ(WholeFile(a_), aBytes_);

  Edit(1);
  EXPECT_EQ(Pixel(4, 4), RGB(200, 30, 30));
  EXPECT_EQ(editor_->windowTitle(), Title(a_));
  EXPECT_EQ(Entry(), EntryCaptionFor(1, a_));
  EXPECT_EQ(SlotListPath[0], a_);
}

// A drawing on a.ico, b.ico opened over it: Undo brings the drawing back as
// a.ico's (Save writes it there, as Save of the edited a.ico would), and
// b.ico is never written.
TEST_F(UndoAcrossOpen, ALevelBringsBackTheFileItBelongedTo) {
  Open(a_);
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  prompter_.answers = {MsgResult::Yes};
  Open(b_);
  ASSERT_EQ(editor_->windowTitle(), Title(b_));
  Edit(0);
  EXPECT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title(a_));
  EXPECT_EQ(Entry(), EntryCaptionFor(1, a_));
  EXPECT_FALSE(SaveAsksForAName());
  EXPECT_EQ(WholeFile(b_), bBytes_);
  EXPECT_NE(WholeFile(a_), aBytes_) << "the drawing went to the file it was drawn on";
}

// A drawing in an untitled slot, File > New over it, a stroke, then View >
// Default Background, which takes the slot's levels back from the settings
// file: the New's picture still began after the drawing.  Saved as n.ico,
// it names no level of the drawing: Undo shows the drawing Untitled, and
// Save asks for a name rather than write the drawing over n.ico.
TEST_F(UndoAcrossOpen, SaveAsAfterTheBackgroundChangedNamesOnlyThePictureSinceTheNew) {
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  prompter_.answers = {MsgResult::Yes};
  FileNewIcon(*editor_, 3);
  PencilStroke(*editor_, 20);
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 20)->trigger();
  QApplication::processEvents();
  const QString saved = Home() + "/n.ico";
  dialogs_.files = {FileDialogResult{saved, 1}};
  File(3);
  ASSERT_EQ(editor_->windowTitle(), Title(saved));
  const QByteArray bytes = WholeFile(saved);
  for (int k = 0; k < 4 && Pixel(4, 4) != drawn; ++k) Edit(0);
  ASSERT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_TRUE(SaveAsksForAName());
  EXPECT_TRUE(WholeFile(saved) == bytes) << "n.ico is written over";
}

// A drawing, File > New, a stroke; Undo back past the New to the drawing,
// saved as d.ico: only the drawing's levels take the name.  Redo shows the
// New's picture Untitled again, and Save asks for a name rather than write
// it over d.ico; Undo to the drawing shows it as d.ico.
TEST_F(UndoAcrossOpen, SaveAsAfterAnUndoPastANewNamesOnlyTheEarlierPicture) {
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  prompter_.answers = {MsgResult::Yes};
  FileNewIcon(*editor_, 3);
  PencilStroke(*editor_, 20);
  const Rgb later = Pixel(4, 20);
  for (int k = 0; k < 4 && Pixel(4, 4) != drawn; ++k) Edit(0);
  ASSERT_EQ(Pixel(4, 4), drawn);
  const QString saved = Home() + "/d.ico";
  dialogs_.files = {FileDialogResult{saved, 1}};
  File(3);
  ASSERT_EQ(editor_->windowTitle(), Title(saved));
  const QByteArray bytes = WholeFile(saved);
  for (int k = 0; k < 4 && Pixel(4, 20) != later; ++k) Edit(1);
  ASSERT_EQ(Pixel(4, 20), later);
  EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_TRUE(SaveAsksForAName());
  EXPECT_TRUE(WholeFile(saved) == bytes) << "d.ico is written over";
  for (int k = 0; k < 4 && Pixel(4, 4) != drawn; ++k) Edit(0);
  ASSERT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title(saved));
}

// Two runs: the first draws in slot 1 and ends with File > Exit, "Quit
// anyway" Yes, its undo data kept; the second opens a.ico from the
// recent-file list into the untitled slot (no question), and Undo brings
// the discarded drawing back untitled: Save asks for a name.
TEST_F(UndoAcrossOpen, ADiscardedDrawingOfTheLastRunComesBackUntitled) {
  Open(a_);  // a.ico reaches the recent-file list
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  ExitRun();

  Start();
  EXPECT_TRUE(prompter_.shown.empty()) << "a proper exit asks nothing at the start";
  EXPECT_NE(editor_->LabelUndo[0]->text(), "Undo: 00") << "the last run's levels are back";
  const int entry = editor_->ComboFileList->findText(a_);
  ASSERT_GE(entry, 0);
  ChooseFromFileList(*editor_, entry);
  EXPECT_TRUE(prompter_.shown.empty()) << "an untitled, unchanged slot is opened into without a question";
  ASSERT_EQ(editor_->windowTitle(), Title(a_));

  Edit(0);
  EXPECT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_EQ(Entry(), "&1 - Untitled");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_TRUE(SaveAsksForAName());
  EXPECT_EQ(WholeFile(a_), aBytes_);
}

// The road of the first report: a drawing in the untitled slot 1 (a.ico is
// open in slot 2, so it is on the recent-file list), File > Exit; in the
// next run a.ico is picked from the list into slot 1, and Undo brings the
// drawing back untitled.
TEST_F(UndoAcrossOpen, AnUntitledDrawingOfTheLastRunComesBackUntitled) {
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  Open(a_);
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  ExitRun();

  Start();
  const int entry = editor_->ComboFileList->findText(a_);
  ASSERT_GE(entry, 0);
  ChooseFromFileList(*editor_, entry);
  EXPECT_TRUE(prompter_.shown.empty());
  ASSERT_EQ(editor_->windowTitle(), Title(a_));
  Edit(0);
  EXPECT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_EQ(Entry(), "&1 - Untitled");
  EXPECT_TRUE(SaveAsksForAName());
  EXPECT_EQ(WholeFile(a_), aBytes_);
}

// Every road that puts in the slot a picture that is no edit of the one it
// showed: a drawing, the road, a stroke, Save as n.ico.  Undo back past the
// road shows the drawing Untitled, and Ctrl+S, F3 and File > Save all ask
// for a name rather than write it over n.ico, which Pillow reads as saved.
TEST_F(UndoAcrossOpen, SaveAsNamesOnlyThePictureEveryRoadBegan) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString roads[] = {"a start with no file",
                           "the restore of a slot that showed nothing of the run",
                           "File > New",
                           "File > Open of an icon",
                           "the recent-file list",
                           "a drop on the canvas",
                           "File > Open of a plain picture",
                           "File > Import from of a plain picture"};
  const QString saved = Home() + "/n.ico";
  for (const QString& road : roads) {
    SCOPED_TRACE(road.toStdString());
    EndMainWindow(editor_);
    for (const char* folder : {"LastShown", "UndoTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
    QFile::remove(saved);
    Start();
    Pic_Icons_MouseDown(1, 1, 0, 0, 0);
    Open(b_);  // on the recent-file list from now on
    Pic_Icons_MouseDown(0, 1, 0, 0, 0);
    PencilStroke(*editor_, 4);
    const Rgb pencil = Pixel(5, 4);
    StartPictureBy(road);
    ASSERT_NE(Pixel(5, 4), pencil) << "the road showed no other picture";
    PencilStroke(*editor_, 20);
    dialogs_.files = {FileDialogResult{saved, 1}};
    File(3);
    ASSERT_EQ(editor_->windowTitle(), Title(saved));
    const QByteArray bytes = WholeFile(saved);
    EXPECT_EQ(PillowPixel(saved, 5, 20), Hex(pencil));
    const auto before = [&] { return Pixel(5, 4) == pencil && Pixel(5, 20) != pencil; };
    for (int k = 0; k < 6 && !before(); ++k) {
      Key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(before() || editor_->windowTitle() == Title(saved)) << "Undo " << k + 1 << " within the picture";
    }
    ASSERT_TRUE(before()) << "Undo never showed the drawing";
    EXPECT_EQ(editor_->windowTitle(), Title("Untitled"));
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"Ctrl+S", [&] { Key(Qt::Key_S, Qt::ControlModifier); }},
        {"F3", [&] { Key(Qt::Key_F3); }},
        {"Save all", [&] { File(4); }},
    };
    for (const auto& [what, save] : saves) {
      dialogs_.fileRequests.clear();
      dialogs_.files = {std::nullopt};
      save();
      EXPECT_EQ(dialogs_.fileRequests.size(), 1u) << what << " wrote without asking";
      EXPECT_EQ(editor_->windowTitle(), Title("Untitled")) << "after " << what;
    }
    EXPECT_TRUE(WholeFile(saved) == bytes) << "n.ico is written over";
    EXPECT_EQ(PillowPixel(saved, 5, 20), Hex(pencil));
    EXPECT_NE(PillowPixel(saved, 5, 4), Hex(pencil));
  }
}

// A save answered Cancel or No, on every road to it, after a stroke and
// Undo: the counter, the title and Redo are as they were.
TEST_F(UndoAcrossOpen, ASaveAnsweredCancelOrNoLeavesUndoAndRedoAsTheyWere) {
  PencilStroke(*editor_, 4);
  const Rgb pencil = Pixel(5, 4);
  Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_NE(Pixel(5, 4), pencil);
  const QString counter = Counter(), title = editor_->windowTitle();
  ASSERT_EQ(counter, "Undo: 00 Redo: 01");
  struct Road {
    const char* what;
    std::deque<MsgResult> answers;
    std::function<void()> save;
  };
  const Road roads[] = {
      {"Ctrl+S", {}, [&] { Key(Qt::Key_S, Qt::ControlModifier); }},
      {"F2", {}, [&] { Key(Qt::Key_F2); }},
      {"F3", {}, [&] { Key(Qt::Key_F3); }},
      {"File > Save all", {}, [&] { File(4); }},
      {"F4 answered No", {MsgResult::No}, [&] { Key(Qt::Key_F4); }},
      {"F4 answered Yes", {MsgResult::Yes, MsgResult::Ok}, [&] { Key(Qt::Key_F4); }},
      {"File > Exit answered No", {MsgResult::No}, [&] { File(29); }},
      // Not a save, but a question after which nothing may change either.
      {"File > Open of an icon answered No", {MsgResult::No}, [&] {
         dialogs_.files = {FileDialogResult{b_, 1}};
         File(1);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    dialogs_.files = {std::nullopt, std::nullopt};
    prompter_.answers = road.answers;
    road.save();
    EXPECT_EQ(Counter(), counter);
    EXPECT_EQ(editor_->windowTitle(), title);
    EXPECT_NE(Pixel(5, 4), pencil);
  }
  prompter_.answers.clear();
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Pixel(5, 4), pencil) << "Redo lost the stroke";
  EXPECT_EQ(Counter(), "Undo: 01 Redo: 00");
}

// The exit's undo question answered No: UndoTemp is emptied and the next
// start shows Undo: 00 in every slot.
TEST_F(UndoAcrossOpen, NoToTheExitsUndoQuestionLeavesNoLevel) {
  AutoSaveUndo = false;
  PencilStroke(*editor_, 4);
  ExitRun(false);
  ASSERT_GE(prompter_.shown.size(), 2u);
  EXPECT_EQ(prompter_.shown.back().text, kSaveUndoQuestion);
  EXPECT_TRUE(QDir(UndoFolder()).entryList(QDir::Files).isEmpty());

  Start();
  for (int slot = 0; slot < kSlots; ++slot) {
    EXPECT_EQ(UndoState[slot].TopLevel, 0) << slot;
    Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(editor_->LabelUndo[0]->text(), "Undo: 00") << slot;
    EXPECT_EQ(editor_->LabelUndo[1]->text(), "Redo: 00") << slot;
  }
}

// Yes keeps the levels, which come back with the names they belonged to: a
// drawing saved to a.ico comes back as a.ico's in the next run.
TEST_F(UndoAcrossOpen, YesToTheExitsUndoQuestionKeepsTheLevelsWithTheirNames) {
  AutoSaveUndo = false;
  Open(a_);
  PencilStroke(*editor_, 4);
  const Rgb drawn = Pixel(4, 4);
  File(2);  // Save: a.ico holds the drawing
  const QByteArray saved = WholeFile(a_);
  ExitRun(true);

  Start();
  Edit(0);  // the level taken before the stroke: a.ico as it was opened
  EXPECT_EQ(Pixel(4, 4), RGB(200, 30, 30));
  EXPECT_EQ(editor_->windowTitle(), Title(a_));
  Edit(1);  // the level kept at the exit: the drawing as saved
  EXPECT_EQ(Pixel(4, 4), drawn);
  EXPECT_EQ(editor_->windowTitle(), Title(a_));
  EXPECT_EQ(Entry(), EntryCaptionFor(1, a_));
  EXPECT_FALSE(SaveAsksForAName());
  EXPECT_EQ(WholeFile(a_), saved);
}

}  // namespace
}  // namespace gly
