// The real main window on a program folder that stays full or read-only
// for good, as a user meets it.  Each test runs again in a child process of
// its own: there, in a mount namespace of its own (unshare -m), the program
// folder is a small tmpfs that the test fills up, or a read-only mount over
// it; where no mount can be made (no root), the child runs with the fault
// preload instead, which fails every write under the folder from the
// moment the test breaks it.  The messages of the first test are real
// modal boxes and its mouse comes through the window system, so that a box
// keeps the mouse from the canvas as it does for a user.
#include "BrokenFolderKit.h"

namespace gly {
namespace test {

// The folder full for good, every tool used on an icon just saved, the
// message about the folder each time as at its first failure: the edit is
// on the canvas and marks the slot changed, whether the message came at
// the press or at the release; Save is enabled and File > Exit asks.
TEST_F(BrokenProgramFolder, AnEditThatNoLevelCanKeepMarksItsSlotChanged) {
  if (RanInChild()) return;
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a_);
  ASSERT_FALSE(W().File().Changed);
  Break(Broken::Full);
  int drawn = 0;
  struct Use {
    int tool;
    QPoint from, to;
  };
  for (const Use& u : {Use{kToolPencil, {3, 3}, {3, 3}}, Use{kToolPencil, {4, 4}, {9, 6}},
                       Use{kToolEraserAll, {3, 10}, {3, 12}}, Use{kToolSpray, {20, 20}, {24, 22}},
                       Use{kToolPaintBucket, {28, 2}, {28, 2}}, Use{kToolLine, {2, 20}, {12, 28}},
                       Use{kToolRectangle, {14, 14}, {20, 18}}, Use{kToolFilledRectangle, {22, 4}, {27, 9}},
                       Use{kToolEllipse, {4, 22}, {10, 30}}, Use{kToolFilledEllipse, {16, 24}, {24, 30}},
                       Use{kToolGradient, {1, 16}, {30, 16}}, Use{kToolPencil, {6, 6}, {6, 6}}}) {
    SCOPED_TRACE(u.tool);
    // Saved: the user's folder takes the file.
    editor_->Action(QStringLiteral("Menu_FileSelection"), 2)->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(W().File().Changed);
    ASSERT_FALSE(SaveEnabled());
    W().CurrentColors[0] = RGB(0, 40 + 10 * drawn, 20 * drawn);  // a colour the icon does not have yet
    editor_->ImageDrawtool.at(u.tool)->click();
    ResetWorkingWrites();
    boxes.shown.clear();
    const QImage before = W().Pic_Image.Image();
    WindowSystemStroke(*editor_, boxes, u.from, u.to);
    EXPECT_TRUE(boxes.Said(kCannotKeep)) << boxes.shown.join('\n').toStdString();
    // A box that came during a drag took the rest of it: the stroke ended
    // where it was.  Whatever it drew marks the slot.
    const bool drew = W().Pic_Image.Image() != before;
    if (u.tool == kToolPencil) EXPECT_TRUE(drew) << "the pencil drew nothing";
    if (drew) {
      EXPECT_TRUE(W().File().Changed) << "an edit left its slot unchanged";
      EXPECT_TRUE(SaveEnabled());
    }
    drawn += drew ? 1 : 0;
  }
  EXPECT_GE(drawn, 3);
  boxes.shown.clear();
  boxes.answers = {MsgResult::No};
  File(29);
  EXPECT_TRUE(boxes.titles.contains(kQuitTitle)) << "File > Exit did not ask: " << boxes.shown.join('\n').toStdString();
  EXPECT_TRUE(editor_->isVisible());
}

// a.ico with a dot, saved as new2.ico, then the folder read-only or full
// for good: File > Exit cannot note that the run ended, and the next start,
// on the folder still broken, offers the restore, which cannot take the
// kept pictures as an undo level.  Yes shows new2.ico as it was saved (or
// leaves the slot free), never the picture before the dot under its name,
// and a Save keeps the dot in new2.ico.  A full folder still lets files be
// removed: Exit must not remove what the restore reads.
TEST_F(BrokenProgramFolder, ARestoreThatCannotKeepTheSlotsPicturesNeverShowsAnOlderOne) {
  if (RanInChild()) return;
  RestoreNeverShowsOlder(Broken::ReadOnly);
}

TEST_F(BrokenProgramFolder, ARestoreAfterAnExitOnAFullFolderNeverShowsAnOlderPicture) {
  if (RanInChild()) return;
  RestoreNeverShowsOlder(Broken::Full);
}

void BrokenProgramFolder::RestoreNeverShowsOlder(Broken how) {
  Start();
  Open(a_);
  W().CurrentColors[0] = kPen;
  PencilStroke(*editor_, 5);
  const QString new2 = user_.filePath("new2.ico");
  dialogs_.files.push_back(FileDialogResult{new2, 1});
  File(3);
  ASSERT_EQ(W().File().FileName, "new2.ico");
  ASSERT_EQ(PillowPixel(new2, 5, 5), Hex(kPen));
  Break(how);
  File(29);
  EndMainWindow(editor_);
  ForgetEndOfProgram();

  prompter_.answers = {MsgResult::Yes};
  Start();
  ASSERT_FALSE(prompter_.shown.empty());
  ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
  QStringList said;
  for (const auto& m : prompter_.shown) said << m.text;
  EXPECT_FALSE(said.contains(QString::fromLatin1(kLevelMissingNotice))) << said.join('\n').toStdString();
  EXPECT_EQ(W().CurIndex, 0);
  if (W().File().FileName == QLatin1String("Untitled")) {
    EXPECT_FALSE(W().File().Changed) << "a slot left free counts as changed";
  } else {
    EXPECT_EQ(W().File().FileName, "new2.ico");
    EXPECT_EQ(W().Pic_Image.Point(5, 5), kPen) << "an older picture under the name new2.ico";
    EXPECT_EQ(W().Pic_Image.Point(5, 9), kRed);
  }
  File(2);
  EXPECT_EQ(PillowPixel(new2, 5, 5), Hex(kPen)) << "the dot is gone from new2.ico";
}

// A 32-bit icon's alpha stays in a file of the program folder while
// another slot is shown.  On a folder that stopped taking files (full, or
// read-only), a switch away and back brings the slot back with the alpha
// the window held, never the one the file kept from before, and Save
// writes that alpha.
TEST_F(BrokenProgramFolder, ASlotSwitchBringsBackTheAlphaAReadOnlyFolderCouldNotKeep) {
  if (RanInChild()) return;
  AlphaComesBack(Broken::ReadOnly);
}

TEST_F(BrokenProgramFolder, ASlotSwitchBringsBackTheAlphaAFullFolderCouldNotKeep) {
  if (RanInChild()) return;
  AlphaComesBack(Broken::Full);
}

void BrokenProgramFolder::AlphaComesBack(Broken how) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  ASSERT_TRUE(Pillow("Image.new('RGBA', (32, 32), (200, 0, 0, 128)).save('half.png')\n"));
  const QString half = user_.filePath("half.ico");
  ASSERT_EQ(RunProgram("icotool", {"-c", "-b", "32", "-o", half, Home() + "/half.png"}), 0);
  Start();
  Open(half);
  ASSERT_EQ(W().Icon().BitCount, 32);
  // The slot's alpha file written while the folder still takes it.
  ClickMiddle(editor_->ImageIcon[1]);
  ClickMiddle(editor_->ImageIcon[0]);
  ASSERT_EQ(W().CurIndex, 0);
  const Rgb before = W().Pic_TempXP.Point(5, 5);
  Break(how);
  W().CurrentColors[0] = kPen;
  PencilStroke(*editor_, 5);
  const Rgb drawn = W().Pic_TempXP.Point(5, 5);
  ASSERT_NE(drawn, before) << "the pencil left the alpha as it was";
  ClickMiddle(editor_->ImageIcon[1]);
  ClickMiddle(editor_->ImageIcon[0]);
  ASSERT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().Pic_TempXP.Point(5, 5), drawn) << "the slot came back with the alpha from before the stroke";
  EXPECT_EQ(W().Pic_TempXP.Point(5, 9), before);
  File(2);
  const QString alpha = QStringLiteral("%1").arg(255 - RedOf(drawn), 2, 16, QChar('0'));  // the picture keeps 255 - alpha
  EXPECT_EQ(PillowPixel(half, 5, 5), Hex(kPen).left(6) + alpha);
  EXPECT_EQ(PillowPixel(half, 5, 9), "c8000080");
}

}  // namespace test
}  // namespace gly
