// The animation builder on a program folder that stays full or read-only
// for good, under the real main window: the builder comes through the
// Tools menu, Edit closes it, the stroke comes through the window system
// and every message is a real modal box (see BrokenFolderKit.h).
#include "BrokenFolderKit.h"

#include "Outside.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "document/AniFrameIds.h"

namespace gly {
namespace test {

namespace {

// The texts of the boxes shown, one after the other.
std::string Said(const RealBoxes& boxes) { return boxes.shown.join("\n---\n").toStdString(); }

QString Why(bool full) { return full ? QStringLiteral("the disk is full.") : QStringLiteral("the folder is read-only."); }

}  // namespace

class BrokenFolderBuilder : public BrokenProgramFolder {
 protected:
  void TearDown() override {
    FormAniRunner() = nullptr;
    FormHotspotRunner() = nullptr;
    BrokenProgramFolder::TearDown();
  }
  // Tools > Animation Cursor Builder; the builder, when it opens, runs
  // `script`.  Returns whether it opened.
  bool Builder(const std::function<void(FormAni&)>& script) {
    bool opened = false;
    FormAniRunner() = [&](FormAni& d) {
      opened = true;
      script(d);
    };
    editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
    QApplication::processEvents();
    FormAniRunner() = nullptr;
    return opened;
  }
  // a.ico made a two-frame animation (the second blank) while the folder
  // takes files, saved as `saved` when given; frame 1 is on the canvas.
  void MakeAnimation(RealBoxes& boxes, const QString& saved) {
    Open(a_);
    boxes.answers = {MsgResult::Yes};  // create an animation cursor
    ASSERT_TRUE(Builder([&](FormAni& d) {
      d.Command1.at(2)->click();  // New
      if (!saved.isEmpty()) {
        dialogs_.files.push_back(FileDialogResult{saved, 1});
        d.Command1.at(6)->click();  // Save
      }
      d.Command1.at(5)->click();  // Edit
    }));
    ASSERT_EQ(W().Icon().Kind, 2);
    ASSERT_EQ(W().Icon().AniFrames, 2);
    ASSERT_EQ(W().Icon().AniFrame, 1);
    ASSERT_EQ(W().Pic_Image.Point(10, 10), kRed);
  }
  // On a broken folder: a line in kPen from (3, row) to (end, row) on the
  // frame the canvas shows.
  void DrawLineOnFrame(RealBoxes& boxes, int row = 6, int end = 20) {
    W().CurrentColors[0] = kPen;
    editor_->ImageDrawtool.at(kToolPencil)->click();
    // The first press says the levels cannot be kept, with the box holding
    // the mouse; the line comes after it.
    WindowSystemStroke(*editor_, boxes, {3, row}, {3, row});
    editor_->ImageDrawtool.at(kToolLine)->click();
    WindowSystemStroke(*editor_, boxes, {3, row}, {end, row});
    ASSERT_EQ(W().Pic_Image.Point(10, row), kPen) << "the line tool drew nothing";
  }
  QString FrameFolder() const { return AniFrameFolder(W().CurIndex); }
  QString Refusal(const QString& notDone, const QString& what, Broken how) const {
    return notDone + ": " + what + " in " + FrameFolder() + ": " + Why(how == Broken::Full);
  }

  void EditStaysAndSaveKeepsIt(Broken how, int side = 32);
  void RefusalsSayWhatWasNotDone(Broken how);
  void HotSpotOfAnAnimationSaysTheFolder(Broken how);
};

// The animation saved, then the folder broken: an edit of frame 1 that
// the frame store cannot take keeps the builder shut (it shows the frames'
// files, and its Save and Quit would drop the edit), with one message that
// says so; the edit stays on the canvas, the slot stays changed, Exit asks,
// and File > Save All writes the edit into the animation, as gdk-pixbuf
// reads it.  An animation of 48 x 48 frames does so once "Continue
// anyway?" is answered Yes.
TEST_F(BrokenFolderBuilder, AnEditAReadOnlyFolderCannotTakeIsNeverDropped) {
  if (RanInChild()) return;
  EditStaysAndSaveKeepsIt(Broken::ReadOnly);
}

TEST_F(BrokenFolderBuilder, AnEditAFullFolderCannotTakeIsNeverDropped) {
  if (RanInChild()) return;
  EditStaysAndSaveKeepsIt(Broken::Full);
}

TEST_F(BrokenFolderBuilder, AnEditOfA48FrameAFullFolderCannotTakeIsNeverDropped) {
  if (RanInChild()) return;
  EditStaysAndSaveKeepsIt(Broken::Full, 48);
}

void BrokenFolderBuilder::EditStaysAndSaveKeepsIt(Broken how, int side) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::GdkPixbuf);
  const QString walk = user_.filePath("walk.ani");
  // The line: on row 6 of a 32 x 32 frame, on row 40 of a 48 x 48 one.
  const int row = side == 32 ? 6 : 40, end = side == 32 ? 20 : 40;
  if (side != 32)
    WriteFileBytes(walk, BuildAniFile({WholeFile(WriteOneColourIcon("big1.ico", kRed, side)),
                                       WholeFile(WriteOneColourIcon("big2.ico", RGB(255, 255, 255), side))},
                                      {10, 10}, 0, 0));
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  if (side == 32) {
    MakeAnimation(boxes, walk);
  } else {
    FormAniRunner() = [](FormAni& d) { d.Command1.at(8)->click(); };  // Quit
    Open(walk);
    FormAniRunner() = nullptr;
    ASSERT_EQ(W().Icon().Kind, 2);
    ASSERT_EQ(W().Icon().Width, side);
  }
  ASSERT_EQ(W().File().FileName, "walk.ani");
  ASSERT_FALSE(W().File().Changed);
  Break(how);
  ASSERT_NO_FATAL_FAILURE(DrawLineOnFrame(boxes, row, end));
  ASSERT_TRUE(W().File().Changed);

  boxes.shown.clear();
  // "Continue anyway?" for a frame that is not 32 x 32.
  const QString question = side == 32 ? QString()
                                      : QStringLiteral("Current icon size is 48 x 48.\r\rAnimation cursors can only be "
                                                       "32x32 in size.\r\rContinue anyway?\n---\n");
  if (side != 32) boxes.answers = {MsgResult::Yes};
  const bool opened = Builder([&](FormAni& d) {
    dialogs_.files.push_back(FileDialogResult{walk, 1});
    d.Command1.at(6)->click();  // Save
    d.Command1.at(8)->click();  // Quit
  });
  EXPECT_FALSE(opened) << "the builder opened over a frame that lacks the edit";
  EXPECT_EQ(Said(boxes),
            (question +
             Refusal("The Animation Cursor Builder was not opened", "the frame you edited cannot be kept", how) +
             "\nYour edit stays in the window, and File > Save All writes it into the animation.")
                .toStdString());
  EXPECT_EQ(W().Pic_Image.Point(10, row), kPen) << "the edit left the canvas";
  EXPECT_TRUE(W().File().Changed);
  EXPECT_TRUE(SaveEnabled());

  boxes.shown.clear();
  boxes.answers = {MsgResult::No};
  editor_->Action(QStringLiteral("Menu_FileSelection"), 29)->trigger();  // Exit
  QApplication::processEvents();
  EXPECT_TRUE(boxes.titles.contains(kQuitTitle)) << "Exit did not ask: " << boxes.shown.join('\n').toStdString();
  ASSERT_TRUE(editor_->isVisible());

  boxes.shown.clear();
  dialogs_.files.push_back(FileDialogResult{walk, 1});
  File(4);  // Save All
  EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();
  EXPECT_FALSE(W().File().Changed);
  EXPECT_EQ(W().Pic_Image.Point(10, row), kPen);
  // gdk-pixbuf shows frame 1: the stroke on red.
  const QStringList pixels = ReadImagePixels("gdk", walk);
  ASSERT_EQ(pixels.size(), side * side);
  const auto at = [&](int x, int y) { return pixels[y * side + x]; };
  for (int x = 3; x <= end; ++x) EXPECT_EQ(at(x, row), Hex(kPen)) << "x " << x;
  EXPECT_EQ(at(end + 5, row), Hex(kRed));
  EXPECT_EQ(at(10, 10), Hex(kRed));
  // Frame 2 is still the blank one.
  EXPECT_EQ(W().Icon().AniFrames, 2);
}

// In the builder on a broken folder, each frame command is refused with one
// message that says what was not done and why, naming the frame folder; the
// frames and the flag stay.  A new animation on such a folder is not made,
// and says so.
TEST_F(BrokenFolderBuilder, FrameCommandsAReadOnlyFolderRefusesSayWhatWasNotDone) {
  if (RanInChild()) return;
  RefusalsSayWhatWasNotDone(Broken::ReadOnly);
}

TEST_F(BrokenFolderBuilder, FrameCommandsAFullFolderRefusesSayWhatWasNotDone) {
  if (RanInChild()) return;
  RefusalsSayWhatWasNotDone(Broken::Full);
}

void BrokenFolderBuilder::RefusalsSayWhatWasNotDone(Broken how) {
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  MakeAnimation(boxes, QString());
  const bool changed = W().File().Changed != 0;
  Break(how);
  const QString frames = "the animation's frames cannot be written";
  struct Command {
    const char* name;
    std::function<void(FormAni&)> run;
    QStringList said;
  };
  const std::vector<Command> commands{
      {"delete",
       [&](FormAni& d) {
         boxes.answers = {MsgResult::Yes};
         d.Command1.at(4)->click();
       },
       {"Do you want to delete current frame?", Refusal("The frame was not deleted", frames, how)}},
      {"move right", [](FormAni& d) { ClickMiddle(d.ImageCur[1]); },
       {Refusal("The frame was not moved", frames, how)}},
      {"new", [](FormAni& d) { d.Command1.at(2)->click(); }, {Refusal("The frame was not inserted", frames, how)}},
      {"duplicate", [](FormAni& d) { d.Command1.at(3)->click(); },
       {Refusal("The frame was not inserted", frames, how)}}};
  boxes.shown.clear();
  const bool opened = Builder([&](FormAni& d) {
    EXPECT_TRUE(boxes.shown.isEmpty()) << "opening said " << boxes.shown.join('\n').toStdString();
    for (const Command& c : commands) {
      SCOPED_TRACE(c.name);
      boxes.shown.clear();
      c.run(d);
      QApplication::processEvents();
      EXPECT_EQ(Said(boxes), c.said.join("\n---\n").toStdString());
      EXPECT_EQ(W().Icon().AniFrames, 2);
      EXPECT_EQ(W().Icon().AniFrame, 1);
      EXPECT_EQ(d.LabelTotal->text(), "Total:2");
      EXPECT_EQ(W().File().Changed != 0, changed);
    }
    d.Command1.at(8)->click();  // Quit
  });
  ASSERT_TRUE(opened) << "an animation nobody edited keeps the builder shut: " << boxes.shown.join('\n').toStdString();
  EXPECT_EQ(W().Pic_Image.Point(10, 10), kRed);

  // Slot 2, an icon of 32 x 32: the animation is not made.
  ClickMiddle(editor_->ImageIcon[1]);
  ASSERT_EQ(W().CurIndex, 1);
  Open(a_);
  ASSERT_EQ(W().Icon().Kind, 0);
  boxes.shown.clear();
  boxes.answers = {MsgResult::Yes};  // create an animation cursor
  EXPECT_FALSE(Builder([](FormAni&) {}));
  EXPECT_EQ(Said(boxes), "Do you want to create an animation cursor?\n---\n" +
                            Refusal("The animation was not made", frames, how).toStdString());
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "a.ico");
}

// The hot-spot window over an animation on a broken folder.  The builder's
// Test opens it, and it says once that the test cursor cannot be written,
// naming the program folder and why.  Over an edit of the frame on the
// canvas, which the frame store cannot take, Tools > Test or Set Hot Spot
// for Cursors keeps the window shut (its test cursor is made of the frames'
// files) with one message, and the edit stays on the canvas.
TEST_F(BrokenFolderBuilder, TheHotSpotWindowOfAnAnimationOnAReadOnlyFolderSaysWhatWasNotDone) {
  if (RanInChild()) return;
  HotSpotOfAnAnimationSaysTheFolder(Broken::ReadOnly);
}

TEST_F(BrokenFolderBuilder, TheHotSpotWindowOfAnAnimationOnAFullFolderSaysWhatWasNotDone) {
  if (RanInChild()) return;
  HotSpotOfAnAnimationSaysTheFolder(Broken::Full);
}

void BrokenFolderBuilder::HotSpotOfAnAnimationSaysTheFolder(Broken how) {
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  MakeAnimation(boxes, QString());
  Break(how);
  // The folder's own reason, as the program words the errno it gives.
  const QString why = Reason(how);
  boxes.shown.clear();
  int windows = 0;
  QStringList atTest;
  FormHotspotRunner() = [&](FormHotspot& h) {
    ++windows;
    atTest = boxes.shown;
    EXPECT_TRUE(h.TestCursorName.isEmpty());
    h.CommandOK[0]->click();  // Quit
  };
  ASSERT_TRUE(Builder([&](FormAni& d) {
    d.Command1.at(0)->click();  // Test
    d.Command1.at(8)->click();  // Quit
  })) << Said(boxes);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(atTest.join("\n---\n").toStdString(),
            ("The hot spot could not be tried: the test cursor cannot be written in " + folder_ + ": " + why + ".")
                .toStdString());

  ASSERT_NO_FATAL_FAILURE(DrawLineOnFrame(boxes));
  boxes.shown.clear();
  editor_->Action(QStringLiteral("Menu_ToolsSelection"), 19)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(windows, 1) << "the hot-spot window opened over a frame that lacks the edit";
  EXPECT_EQ(Said(boxes), ("The hot-spot window was not opened: the frame you edited cannot be kept in " +
                          FrameFolder() + ": " + why +
                          ".\nYour edit stays in the window, and File > Save All writes it into the animation.")
                             .toStdString());
  EXPECT_EQ(W().Pic_Image.Point(10, 6), kPen) << "the edit left the canvas";
  EXPECT_TRUE(W().File().Changed);
}

}  // namespace test
}  // namespace gly
