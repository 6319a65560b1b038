// The real main window after a run that was killed (SIGKILL, in a child
// process of its own in the same program folder): the restore question
// answered No leaves nothing of that run to undo; Yes gives every slot back
// as the killed run showed it: a slot whose record was damaged by the kill
// from what can still be read, an animation with its frames as the builder
// showed them and its undo levels in their frames, and a slot whose file
// was written over with Save all's question kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "app/Settings.h"
#include "document/ShownSlots.h"
#include "document/UndoView.h"
#include "platform/SafeFile.h"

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
  // b.cur with its hot spot and the killed run's dot, changed.
  void ExpectCursorInSlotFive(Rgb pencil) {
    Slot(4);
    EXPECT_EQ(editor_->windowTitle(), Title(4, cur_));
    EXPECT_EQ(W().Icon().Kind, 1);
    EXPECT_EQ(W().Icon().HotSpotX, 5);
    EXPECT_EQ(W().Icon().HotSpotY, 6);
    EXPECT_TRUE(W().File().Changed);
    EXPECT_EQ(Pixel(2, 2), pencil);
  }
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
  // The address box shows the file of the slot being edited (b.cur was the
  // killed run's last open).
  EXPECT_EQ(editor_->ComboFileList->currentText(), a9_);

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

  ExpectCursorInSlotFive(pencil);
  EXPECT_EQ(WholeFile(cur_), curBytes_);

  for (int s : {5, 6, 7, 8, 9}) {
    Slot(s);
    EXPECT_EQ(editor_->windowTitle(), Title(s, "Untitled"));
    EXPECT_FALSE(W().File().Changed);
  }
}

// The kill came while records were written as they used to be (the old
// file removed, the new one not yet or only partly written): slot 1's
// record is empty and slot 5's gone.  Both come back from their kept
// pictures and their last undo level's file, never blank.
TEST_F(CrashedWindow, ASlotWhoseRecordTheKillCutComesBackFromWhatCanBeRead) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString shown = Home() + "/LastShown/";
  WriteFileBytes(shown + "0.dat", QByteArray());
  ASSERT_TRUE(QFile::remove(shown + "4.dat"));
  Restart(MsgResult::Yes);
  const Rgb pencil = W().CurrentColors[0];

  Slot(0);
  EXPECT_EQ(editor_->windowTitle(), Title(0, a9_));
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(Pixel(6, 6), pencil) << "the last stroke is lost";
  EXPECT_EQ(W().Icon().Width, 32);

  ExpectCursorInSlotFive(pencil);
  File(2);
  EXPECT_EQ(PillowPixel(cur_, 2, 2), Hex(pencil));
  EXPECT_EQ(WholeFile(cur_).mid(10, 4), curBytes_.mid(10, 4)) << "the hot spot";

  Slot(1);
  EXPECT_EQ(editor_->windowTitle(), Title(1, b_)) << "a whole record beside them is read as before";
}

const Rgb kGreen = RGB(30, 200, 30);

// Runs of tools/window_crash other than "roads", and the start after them.
class KilledRun : public MainWindowRuns {
 protected:
  void SetUp() override {
    walk3_ = Home() + "/walk3.ani";
    WriteFileBytes(walk3_, BuildAniFile({WholeFile(WriteOneColourIcon("red.ico", kRed)),
                                         WholeFile(WriteOneColourIcon("green.ico", kGreen)),
                                         WholeFile(WriteOneColourIcon("blue.ico", kBlue))},
                                        {10, 10, 10}, 3, 4));
  }
  void TearDown() override {
    FormAniRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  void Kill(const QStringList& args) {
    QString out;
    ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR) + "/window_crash", args, &out), -1) << out.toStdString();
    ASSERT_TRUE(out.contains("written")) << out.toStdString();
  }
  void RestartYes() {
    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    prompter_.shown.clear();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  static Rgb Pixel(int x, int y) { return W().Pic_Image.Point(x, y); }
  // File > Save opens the builder, which runs `script`.
  void Builder(std::function<void(FormAni&)> script) {
    bool ran = false;
    FormAniRunner() = [&ran, script](FormAni& d) {
      ran = true;
      script(d);
    };
    File(2);
    FormAniRunner() = nullptr;
    EXPECT_TRUE(ran) << "File > Save opened no builder";
  }
  // File > Save, and the builder saves walk3.ani and quits.
  void SaveThroughTheBuilder() {
    Builder([this](FormAni& d) {
      dialogs_.files.push_back(FileDialogResult{walk3_, 1});
      d.Command1.at(6)->click();
      d.Command1.at(8)->click();
    });
  }
  // The first `count` frames of an .ani file as gdk-pixbuf plays them:
  // "RRGGBB" at (20, 20), (3, 3) and (6, 6), joined by "/"; our reader
  // must find as many frames in the file.
  static QStringList PixbufFrames(const QString& path, int count) {
    const auto ani = ParseAniFile(WholeFile(path));
    if (!ani || static_cast<int>(ani->frames.size()) != count)
      return {QStringLiteral("frames: %1").arg(ani ? static_cast<int>(ani->frames.size()) : -1)};
    const char* script =
        "import sys, gi\n"
        "gi.require_version('GdkPixbuf', '2.0')\n"
        "from gi.repository import GdkPixbuf, GLib\n"
        "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
        "it = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_iter(t)\n"
        "out = []\n"
        "for i in range(int(sys.argv[2])):\n"
        "  pb = it.get_pixbuf(); px = pb.get_pixels(); n = pb.get_n_channels(); s = pb.get_rowstride()\n"
        "  out.append('/'.join('%02x%02x%02x' % tuple(px[y * s + x * n:y * s + x * n + 3])\n"
        "                      for x, y in ((20, 20), (3, 3), (6, 6))))\n"
        "  t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
        "print(' '.join(out))\n";
    QString out;
    if (RunProgram(Python3(), {"-c", script, path, QString::number(count)}, &out) != 0) return {out};
    return out.trimmed().split(' ');
  }
  static QString Frame(Rgb body, Rgb at33, Rgb at66) {
    const auto hex = [](Rgb c) { return Hex(c).left(6); };
    return hex(body) + "/" + hex(at33) + "/" + hex(at66);
  }

  QString walk3_;
};

// The animation comes back with its frames known: Undo takes the last dot
// away in frame 2, and a level of frame 2 comes back into frame 2 after
// frame 1 was chosen, so that the saved file holds every frame as it was.
TEST_F(KilledRun, ARestoredAnimationUndoesIntoTheFramesItsLevelsCameFrom) {
  REQUIRE_OUTSIDE(Outside::GdkPixbuf);
  Kill({"frames"});
  RestartYes();
  const Rgb pencil = W().CurrentColors[0];
  ASSERT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().Icon().AniFrame, 2);
  EXPECT_EQ(Pixel(20, 20), kGreen);
  EXPECT_EQ(Pixel(6, 6), pencil);
  Edit(0);
  EXPECT_EQ(Pixel(6, 6), kGreen) << "Undo took nothing away";
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(W().Icon().AniFrame, 2);
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->isEnabled());

  Builder([](FormAni& d) {
    d.ImageAni_Click(0);
    d.Command1.at(5)->click();
  });
  ASSERT_EQ(W().Icon().AniFrame, 1);
  EXPECT_EQ(Pixel(20, 20), kRed);
  Edit(0);  // the level of frame 2 with its first dot
  EXPECT_EQ(W().Icon().AniFrame, 2);
  EXPECT_EQ(Pixel(20, 20), kGreen);
  EXPECT_EQ(Pixel(3, 3), pencil);
  SaveThroughTheBuilder();
  EXPECT_EQ(PixbufFrames(walk3_, 3),
            (QStringList{Frame(kRed, kRed, kRed), Frame(kGreen, pencil, kGreen), Frame(kBlue, kBlue, kBlue)}));
}

// A kill while the builder is open after a frame operation: the animation
// comes back as the builder showed it, and its next save overwrites no
// frame.
TEST_F(KilledRun, AKillInTheBuilderAfterAFrameOperationGivesBackItsFrames) {
  struct Case {
    const char* op;
    int frames, current;
    QStringList saved;  // with "dot" for green with the dot
  };
  REQUIRE_OUTSIDE(Outside::GdkPixbuf);
  const Case cases[] = {
      {"left", 3, 1, {"dot", "red", "blue"}},
      {"delete", 2, 1, {"dot", "blue"}},
      {"duplicate", 4, 2, {"red", "dot", "dot", "blue"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    // Each case in a program folder without an earlier run.
    if (editor_) EndMainWindow(editor_);
    for (const char* folder : {"LastShown", "UndoTemp", "AniTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
    Kill({"builder", c.op});
    RestartYes();
    const Rgb pencil = W().CurrentColors[0];
    ASSERT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(W().Icon().AniFrames, c.frames);
    EXPECT_EQ(W().Icon().AniFrame, c.current);
    EXPECT_EQ(Pixel(20, 20), kGreen);
    EXPECT_EQ(Pixel(3, 3), pencil);
    SaveThroughTheBuilder();
    for (const MsgRequest& m : prompter_.shown) EXPECT_FALSE(m.text.contains("Can't save")) << m.text.toStdString();
    QStringList want;
    for (const QString& f : c.saved)
      want << (f == "dot"    ? Frame(kGreen, pencil, kGreen)
               : f == "red"  ? Frame(kRed, kRed, kRed)
                             : Frame(kBlue, kBlue, kBlue));
    EXPECT_EQ(PixbufFrames(walk3_, static_cast<int>(want.size())), want);
    WriteFileBytes(walk3_, BuildAniFile({WholeFile(Home() + "/red.ico"), WholeFile(Home() + "/green.ico"),
                                         WholeFile(Home() + "/blue.ico")},
                                        {10, 10, 10}, 3, 4));
  }
}

// Save all asks for a name, after the restore as in the killed run, for a
// slot whose file was written over while it had nothing unsaved: by
// another slot's save in that run (a.ico) or by another program since
// (d.ico).  Nothing is written over either file.
TEST_F(KilledRun, SaveAllAsksAboutAFileWrittenOverAfterTheRestoreToo) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a = WriteOneColourIcon("a.ico", kRed);
  const QString d = WriteOneColourIcon("d.ico", kBlue);
  Kill({"over"});
  WriteOneColourIcon("d.ico", kGreen);  // another program
  const QByteArray aBytes = WholeFile(a), dBytes = WholeFile(d);
  RestartYes();
  const Rgb pencil = W().CurrentColors[0];
  dialogs_.files = {std::nullopt, std::nullopt};
  dialogs_.fileRequests.clear();
  File(4);
  QStringList titles;
  for (const FileDialogRequest& r : dialogs_.fileRequests) titles << r.title;
  EXPECT_EQ(titles, (QStringList{"Save All : d.ico ( #1 )", "Save All : a.ico ( #2 )"}));
  EXPECT_EQ(WholeFile(d), dBytes);
  EXPECT_EQ(WholeFile(a), aBytes);
  EXPECT_EQ(PillowPixel(a, 5, 5), Hex(pencil));
  EXPECT_EQ(PillowPixel(d, 5, 5), Hex(kGreen));
}

// The kill came between the steps of a write of what the slot shows: the
// new record was whole beside the old one, not yet renamed over it.  The
// old record is whole and the slot comes back with its file and both dots
// (the pictures were in place).
TEST_F(KilledRun, AKillBetweenTheStepsOfAWriteLeavesTheOldRecordWhole) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a9 = WriteOneColourIcon("a9.ico", kRed);
  Kill({"cut"});
  const QString record = Home() + "/LastShown/0.dat";
  ASSERT_TRUE(QFileInfo::exists(record + kScratchSuffix)) << "the kill came elsewhere";
  QByteArray bytes;
  ASSERT_TRUE(ReadWholeFile(record, bytes));
  EXPECT_TRUE(ParseShownSlot(bytes));
  RestartYes();
  const Rgb pencil = W().CurrentColors[0];
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + a9);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(Pixel(6, 6), pencil);
  File(2);
  EXPECT_EQ(PillowPixel(a9, 6, 6), Hex(pencil));
}

}  // namespace
}  // namespace gly
