// Undo and Redo over the frames of an animation, through the real main
// window and the builder it opens: a level brings back the frame its
// picture was taken from (the canvas switches to it), a level of a frame
// the builder deleted is where Undo stops, and Redo across the open of an
// animation gives the animation back.  Saved files are read back with
// gdk-pixbuf as well as the program's own reader.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/forms/FormAni.h"
#include "document/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

const Rgb kRed = RGB(200, 30, 30), kGreen = RGB(30, 200, 30), kBlue = RGB(30, 30, 200);

QString Hex(Rgb c) {
  return QStringLiteral("%1%2%3").arg(RedOf(c), 2, 16, QChar('0')).arg(GreenOf(c), 2, 16, QChar('0')).arg(BlueOf(c), 2,
                                                                                                          16, QChar('0'));
}

// A frame as "colour/colour at the stroke" (the stroke PencilStroke draws
// on row 4 crosses (4, 4)).
QString FrameText(Rgb body, Rgb atStroke) { return Hex(body) + "/" + Hex(atStroke); }

// The frames of an .ani file as our reader takes them.
QStringList OurFrames(const QString& path) {
  QStringList out;
  const auto ani = ParseAniFile(WholeFile(path));
  if (!ani) return {QStringLiteral("unreadable")};
  for (const QByteArray& frame : ani->frames) {
    const QImage p = IconFilePicture(frame);
    if (p.isNull()) return {QStringLiteral("bad frame")};
    out << FrameText(FromQRgb(p.pixel(20, 20)), FromQRgb(p.pixel(4, 4)));
  }
  return out;
}

// The frames as gdk-pixbuf plays them, in order.
QStringList PixbufFrames(const QString& path, int count) {
  const char* script =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_iter(t)\n"
      "out = []\n"
      "for i in range(int(sys.argv[2])):\n"
      "  pb = it.get_pixbuf(); px = pb.get_pixels(); n = pb.get_n_channels(); s = pb.get_rowstride()\n"
      "  a = 20 * s + 20 * n; b = 4 * s + 4 * n\n"
      "  out.append('%02x%02x%02x/%02x%02x%02x' % (px[a], px[a+1], px[a+2], px[b], px[b+1], px[b+2]))\n"
      "  t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
      "print(' '.join(out))\n";
  QString out;
  if (RunProgram(Python3(), {"-c", script, path, QString::number(count)}, &out) != 0) return {out};
  return out.trimmed().split(' ');
}

class FrameUndo : public MainWindowRuns {
 protected:
  void SetUp() override {
    walkBytes_ = BuildAniFile({WholeFile(WriteOneColourIcon("red.ico", kRed)),
                               WholeFile(WriteOneColourIcon("green.ico", kGreen)),
                               WholeFile(WriteOneColourIcon("blue.ico", kBlue))},
                              {10, 10, 10}, 3, 4);
    walk_ = Home() + "/walk.ani";
    WriteFileBytes(walk_, walkBytes_);
    Start();
  }
  void TearDown() override {
    FormAniRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  bool Enabled(int editItem) const { return editor_->Action(QStringLiteral("Menu_EditSelection"), editItem)->isEnabled(); }
  // The next opening of the builder runs `script`; counts the openings.
  void NextBuilder(std::function<void(FormAni&)> script) {
    FormAniRunner() = [this, script](FormAni& d) {
      ++builders_;
      script(d);
    };
  }
  // A strip cell clicked as a person clicks it.
  static void ClickCell(FormAni& d, int cell) {
    QLabel* c = d.ImageAni[static_cast<size_t>(cell)];
    const QPointF at(c->width() / 2.0, c->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, c->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(c, &release);
  }
  // A builder script: frame `cell` + 1 chosen, then Edit.
  static std::function<void(FormAni&)> EditFrame(int cell) {
    return [cell](FormAni& d) {
      ClickCell(d, cell);
      d.Command1.at(5)->click();
    };
  }
  // walk.ani opened, frame 2 edited in the main window with a stroke, then
  // File > Save reopens the builder and frame `next` + 1 is edited.
  void StrokeOnFrameTwoThenEdit(int next) {
    NextBuilder(EditFrame(1));
    Open(walk_);
    ASSERT_EQ(W().Icon().AniFrame, 2);
    ASSERT_EQ(Canvas(20, 20), kGreen);
    PencilStroke(*editor_, 4);
    stroke_ = Canvas(4, 4);
    ASSERT_NE(stroke_, kGreen);
    NextBuilder(EditFrame(next));
    File(2);
    ASSERT_EQ(builders_, 2);
  }
  // File > Save: the builder opens, saves to walk.ani and quits.
  void SaveThroughTheBuilder() {
    const int before = builders_;
    NextBuilder([this](FormAni& d) {
      dialogs_.files.push_back(FileDialogResult{walk_, 1});
      d.Command1.at(6)->click();
      d.Command1.at(8)->click();
    });
    File(2);
    ASSERT_EQ(builders_, before + 1) << "File > Save of an animation opens the builder";
  }
  void ExpectSaved(const QStringList& frames) {
    EXPECT_EQ(OurFrames(walk_).join(' ').toStdString(), frames.join(' ').toStdString());
    if (HaveOutside({Outside::Python3, Outside::GdkPixbuf}))
      EXPECT_EQ(PixbufFrames(walk_, static_cast<int>(frames.size())).join(' ').toStdString(),
                frames.join(' ').toStdString());
  }
  static Rgb Canvas(int x, int y) { return W().Pic_Image.Point(x, y); }
  QString Title(const QString& what) const { return "Glyphora Editor v6.10 : 1 - " + what; }

  QString walk_;
  QByteArray walkBytes_;
  Rgb stroke_ = 0;
  int builders_ = 0;
};

// Frame 2 drawn on, frame 1 then edited: Undo brings frame 2's picture
// back into frame 2 (the canvas shows frame 2), Redo frame 1's into frame 1;
// the builder's Save writes every frame with its own picture.
TEST_F(FrameUndo, ALevelComesBackIntoTheFrameItWasTakenFrom) {
  struct Road {
    const char* name;
    std::vector<int> items;  // Edit menu: 0 Undo, 1 Redo
    int frame;               // the frame the canvas shows afterwards
    Rgb body;                // its colour
    bool strokeShown;        // the canvas shows the stroke
    bool strokeSaved;        // the saved frame 2 holds it
  };
  const Road roads[] = {
      {"Undo", {0}, 2, kGreen, true, true},
      {"Undo, Redo", {0, 1}, 1, kRed, false, true},
      {"Undo twice", {0, 0}, 2, kGreen, false, false},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    if (!editor_) {
      WriteFileBytes(walk_, walkBytes_);
      Start();
      builders_ = 0;
    }
    StrokeOnFrameTwoThenEdit(0);
    ASSERT_EQ(W().Icon().AniFrame, 1);
    ASSERT_EQ(Canvas(20, 20), kRed);
    for (int item : road.items) Edit(item);
    EXPECT_EQ(W().Icon().AniFrame, road.frame);
    EXPECT_EQ(Canvas(20, 20), road.body);
    EXPECT_EQ(Canvas(4, 4), road.strokeShown ? stroke_ : road.body);
    EXPECT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(editor_->windowTitle(), Title(walk_));
    SaveThroughTheBuilder();
    ExpectSaved({FrameText(kRed, kRed), FrameText(kGreen, road.strokeSaved ? stroke_ : kGreen),
                 FrameText(kBlue, kBlue)});
    EndMainWindow(editor_);
  }
}

// The drawn frame deleted in the builder: its levels have no frame to come
// back to, so Undo stops there (and is disabled) instead of carrying the
// picture into the frame that took its place.
TEST_F(FrameUndo, UndoStopsAtAFrameTheBuilderDeleted) {
  NextBuilder(EditFrame(1));
  Open(walk_);
  PencilStroke(*editor_, 4);
  NextBuilder([this](FormAni& d) {
    prompter_.answers = {MsgResult::Yes};  // "Do you want to delete current frame?"
    d.Command1.at(4)->click();
    d.Command1.at(5)->click();
  });
  File(2);
  ASSERT_EQ(W().Icon().AniFrames, 2);
  ASSERT_EQ(W().Icon().AniFrame, 2);
  ASSERT_EQ(Canvas(20, 20), kBlue);
  EXPECT_TRUE(Enabled(0));
  Edit(0);
  EXPECT_EQ(Canvas(20, 20), kBlue);
  EXPECT_EQ(Canvas(4, 4), kBlue);
  EXPECT_EQ(W().Icon().AniFrame, 2);
  EXPECT_FALSE(Enabled(0)) << "no level below can come back";
  SaveThroughTheBuilder();
  ExpectSaved({FrameText(kRed, kRed), FrameText(kBlue, kBlue)});
}

// Undo back past the open of walk.ani, then Redo to the top: the slot is
// walk.ani again, an animation with its hot spot and frames, changed; File
// > Save opens the builder, Exit lists it by name, and the saved file holds
// the stroke in frame 2.
TEST_F(FrameUndo, RedoAcrossTheOpenGivesTheAnimationBack) {
  StrokeOnFrameTwoThenEdit(0);
  for (int k = 0; k < 8 && editor_->windowTitle() != Title("Untitled"); ++k) Edit(0);
  ASSERT_EQ(editor_->windowTitle(), Title("Untitled"));
  EXPECT_EQ(W().Icon().Kind, 0);
  for (int k = 0; k < 8 && Enabled(1); ++k) Edit(1);
  EXPECT_FALSE(Enabled(1));

  EXPECT_EQ(editor_->windowTitle(), Title(walk_));
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName, "walk.ani");
  EXPECT_EQ(W().File().FilePath, Home() + "/");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(W().Icon().HotSpotX, 3);
  EXPECT_EQ(W().Icon().HotSpotY, 4);
  EXPECT_EQ(W().Icon().AniFrames, 3);
  EXPECT_EQ(W().Icon().AniFrame, 1);
  EXPECT_EQ(Canvas(20, 20), kRed);

  // Exit lists the animation by its name (answered No: the run goes on).
  prompter_.shown.clear();
  prompter_.answers = {MsgResult::No};
  File(29);
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_TRUE(prompter_.shown[0].text.startsWith("Cursor No.1 walk.ani" + QString(QChar(13))))
      << prompter_.shown[0].text.toStdString();

  SaveThroughTheBuilder();
  EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Animation Cursor...");
  ExpectSaved({FrameText(kRed, kRed), FrameText(kGreen, stroke_), FrameText(kBlue, kBlue)});
  EXPECT_FALSE(W().File().Changed);
}

// walk.ani's frame 3 drawn on twice and one stroke undone; File > Save
// opens the builder, which closes on the frame the canvas shows (Quit, or
// Save then Quit): that is no edit, Redo keeps its level and brings the
// stroke back.  Closing on another frame shows another picture: an edit,
// and Redo goes.
TEST_F(FrameUndo, TheBuilderClosingOnTheFrameShownKeepsRedo) {
  struct Road {
    const char* name;
    int cell;   // the frame chosen in the builder, counted from 0
    bool save;  // Save in the builder first
  };
  for (const Road& road : {Road{"Quit", 2, false}, Road{"Save, Quit", 2, true}, Road{"another frame, Quit", 0, false}}) {
    SCOPED_TRACE(road.name);
    if (!editor_) {
      WriteFileBytes(walk_, walkBytes_);
      Start();
    }
    NextBuilder(EditFrame(2));
    Open(walk_);
    ASSERT_EQ(Canvas(20, 20), kBlue);
    PencilStroke(*editor_, 4);
    PencilStroke(*editor_, 8);
    const Rgb first = Canvas(4, 4), second = Canvas(4, 8);
    ASSERT_NE(second, kBlue);
    Edit(0);
    ASSERT_EQ(Canvas(4, 8), kBlue);
    ASSERT_EQ(editor_->LabelUndo[1]->text(), "Redo: 01");
    const QString undo = editor_->LabelUndo[0]->text();

    NextBuilder([&](FormAni& d) {
      ClickCell(d, road.cell);
      if (road.save) {
        dialogs_.files.push_back(FileDialogResult{walk_, 1});
        d.Command1.at(6)->click();
      }
      d.Command1.at(8)->click();
    });
    File(2);
    if (road.save) ExpectSaved({FrameText(kRed, kRed), FrameText(kGreen, kGreen), FrameText(kBlue, first)});
    if (road.cell == 2) {
      EXPECT_EQ(editor_->LabelUndo[0]->text(), undo);
      EXPECT_EQ(editor_->LabelUndo[1]->text(), "Redo: 01");
      ASSERT_TRUE(Enabled(1));
      Edit(1);
      EXPECT_EQ(W().Icon().AniFrame, 3);
      EXPECT_EQ(Canvas(4, 8), second) << "the undone stroke is back";
      EXPECT_EQ(Canvas(4, 4), first);
    } else {
      EXPECT_EQ(Canvas(20, 20), kRed);
      EXPECT_EQ(editor_->LabelUndo[1]->text(), "Redo: 00");
      EXPECT_FALSE(Enabled(1));
    }
    EndMainWindow(editor_);
  }
}

// An animation whose builder saved it is unchanged: Exit asks nothing,
// whether it was named on the command line (which counts as a change) or
// opened by File > Open.  Quit without a save leaves a named one changed
// and an opened one unchanged.
TEST_F(FrameUndo, AnAnimationTheBuilderSavedIsUnchanged) {
  struct Road {
    const char* name;
    bool commandLine;
    bool save;
    bool changed;
  };
  const QString question = QStringLiteral(" listed have not been saved.  Quit anyway?");
  for (const Road& road : {Road{"named on the command line, Save", true, true, false},
                           Road{"File > Open, Save", false, true, false},
                           Road{"named on the command line, Quit", true, false, true},
                           Road{"File > Open, Quit", false, false, false}}) {
    SCOPED_TRACE(road.name);
    if (editor_) EndMainWindow(editor_);
    WriteFileBytes(walk_, walkBytes_);
    NextBuilder([&](FormAni& d) {
      if (road.save) {
        dialogs_.files.push_back(FileDialogResult{walk_, 1});
        d.Command1.at(6)->click();
      }
      d.Command1.at(8)->click();
    });
    builders_ = 0;
    if (road.commandLine) {
      Start({walk_});
    } else {
      Start();
      Open(walk_);
    }
    ASSERT_EQ(builders_, 1);
    ASSERT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(W().File().FileName, "walk.ani");
    EXPECT_EQ(W().File().Changed != 0, road.changed);
    if (road.save) ExpectSaved({FrameText(kRed, kRed), FrameText(kGreen, kGreen), FrameText(kBlue, kBlue)});

    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};  // "Quit anyway?" No: the run goes on
    File(29);
    bool asked = false;
    for (const MsgRequest& r : prompter_.shown) asked = asked || r.text.endsWith(question);
    EXPECT_EQ(asked, road.changed);
    if (asked) EXPECT_TRUE(prompter_.shown[0].text.startsWith("Cursor No.1 walk.ani" + QString(QChar(13))));
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

}  // namespace
}  // namespace gly
