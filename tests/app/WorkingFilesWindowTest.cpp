// The real main window with a program folder that cannot keep its working
// files (the disk is full, the folder read-only): an edit that cannot be
// kept as an undo level is not counted as one, the user is told once which
// folder and why, the edit stays on the canvas and Undo does not throw it
// away; once there is room the levels go on.  The records kept for a
// restore are told the same way and are written once they can be.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <cerrno>

#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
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

}  // namespace
}  // namespace gly
