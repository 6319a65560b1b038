// The real main window after a run that was killed (SIGKILL, in a child
// process of its own in the same program folder): the restore question
// answered No leaves nothing of that run to undo; Yes gives every slot back
// as the killed run showed it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "app/Settings.h"
#include "document/UndoView.h"

namespace gly {
namespace {

using namespace gly::test;

const Rgb kRed = RGB(200, 30, 30);
const Rgb kBlue = RGB(30, 30, 200);

class CrashedWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    a9_ = WriteOneColourIcon("a9.ico", kRed);
    b_ = WriteOneColourIcon("b.ico", kBlue, 16);
    const QByteArray green = WholeFile(WriteOneColourIcon("green.ico", RGB(30, 200, 30)));
    walk_ = Home() + "/walk.ani";
    WriteFileBytes(walk_, BuildAniFile({WholeFile(a9_), green}, {10, 10}, 3, 4));
    QByteArray cursor = WholeFile(b_);
    ASSERT_GE(cursor.size(), 22);
    cursor[2] = 2;
    cursor[10] = 5;  // hot spot (5, 6)
    cursor[12] = 6;
    cur_ = Home() + "/b.cur";
    WriteFileBytes(cur_, cursor);
    const QString c = WriteOneColourIcon("c.ico", RGB(90, 90, 90));
    a9Bytes_ = WholeFile(a9_);
    curBytes_ = WholeFile(cur_);
    walkBytes_ = WholeFile(walk_);

    // An earlier run: c.ico drawn on in slot 4, left with File > Exit and
    // its undo data kept.  The killed run only lists c.ico.
    Start();
    Slot(3);
    Open(c);
    PencilStroke(*editor_, 4);
    prompter_.answers = {MsgResult::Yes};
    File(29);
    EndMainWindow(editor_);
    ForgetEndOfProgram();

    QString out;
    ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR) + "/window_crash", {"roads"}, &out), -1)
        << out.toStdString();
    ASSERT_TRUE(out.contains("written")) << out.toStdString();
  }
  // The next start, the restore question answered.
  void Restart(MsgResult answer) {
    prompter_.answers = {answer};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
  }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  QString Title(int slot, const QString& what) const {
    return "Glyphora Editor v6.10 : " + QString::number(slot + 1) + " - " + what;
  }
  QString UndoCounter() const { return editor_->LabelUndo[0]->text(); }
  static Rgb Pixel(int x, int y) { return W().Pic_Image.Point(x, y); }

  QString a9_, b_, cur_, walk_;
  QByteArray a9Bytes_, curBytes_, walkBytes_;
};

// No: every slot starts without levels, and no Undo brings back a picture
// or a name of the killed run; Save cannot write over a9.ico.
TEST_F(CrashedWindow, NoLeavesNothingOfTheKilledRunToUndo) {
  Restart(MsgResult::No);
  for (int s = 9; s >= 0; --s) {
    Slot(s);
    SCOPED_TRACE(s);
    EXPECT_EQ(UndoCounter(), "Undo: 00");
    EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->isEnabled());
    Edit(0);
    EXPECT_EQ(W().File().FileName, "Untitled");
    EXPECT_EQ(editor_->windowTitle(), Title(s, "Untitled"));
    EXPECT_EQ(W().Icon().Kind, 0);
    EXPECT_EQ(Pixel(3, 3), Pixel(6, 6)) << "a picture of the killed run came back";
  }
  dialogs_.files.push_back(std::nullopt);
  File(2);
  EXPECT_EQ(WholeFile(a9_), a9Bytes_);
  // A later start asks nothing more of the killed run.
  EndMainWindow(editor_);
  Start();
  EXPECT_TRUE(prompter_.shown.empty());
}

// Yes: each slot shows what it showed when the run was killed, with its
// last edit, its file, kind, frames, hot spot and Changed flag; a slot
// saved after its last edit is unchanged; one only listed stays empty.
TEST_F(CrashedWindow, YesGivesBackWhatEverySlotShowed) {
  Restart(MsgResult::Yes);
  const Rgb pencil = W().CurrentColors[0];

  Slot(0);
  EXPECT_EQ(editor_->windowTitle(), Title(0, a9_));
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(Pixel(6, 6), pencil) << "the last stroke is lost";
  EXPECT_EQ(Pixel(4, 4), kRed);
  File(2);
  EXPECT_EQ(PillowPixel(a9_, 6, 6), Hex(pencil));
  EXPECT_EQ(PillowPixel(a9_, 3, 3), Hex(pencil));
  EXPECT_FALSE(W().File().Changed);
  Edit(0);  // the level before the last dot
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(Pixel(6, 6), kRed);

  Slot(1);
  EXPECT_EQ(editor_->windowTitle(), Title(1, b_));
  EXPECT_FALSE(W().File().Changed) << "a slot saved after its last edit comes back changed";
  EXPECT_EQ(W().Icon().Width, 16);
  EXPECT_EQ(Pixel(5, 5), pencil);
  EXPECT_EQ(PillowPixel(b_, 5, 5), Hex(pencil));

  Slot(2);
  EXPECT_EQ(editor_->windowTitle(), Title(2, walk_));
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().Icon().AniFrames, 2);
  EXPECT_EQ(W().Icon().HotSpotX, 3);
  EXPECT_EQ(W().Icon().HotSpotY, 4);
  EXPECT_FALSE(W().File().Changed);
  EXPECT_TRUE(QFileInfo::exists(Home() + "/AniTemp/2/2.ico")) << "the frames are gone";
  EXPECT_EQ(WholeFile(walk_), walkBytes_);

  Slot(3);
  EXPECT_EQ(editor_->windowTitle(), Title(3, "Untitled")) << "a file only listed came back";
  EXPECT_FALSE(W().File().Changed);
  EXPECT_NE(Pixel(0, 0), RGB(90, 90, 90)) << "the picture of a file only listed came back";

  Slot(4);
  EXPECT_EQ(editor_->windowTitle(), Title(4, cur_));
  EXPECT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(W().Icon().HotSpotX, 5);
  EXPECT_EQ(W().Icon().HotSpotY, 6);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(2, 2), pencil);
  EXPECT_EQ(WholeFile(cur_), curBytes_);

  for (int s : {5, 6, 7, 8, 9}) {
    Slot(s);
    EXPECT_EQ(editor_->windowTitle(), Title(s, "Untitled"));
    EXPECT_FALSE(W().File().Changed);
  }
}

}  // namespace
}  // namespace gly
