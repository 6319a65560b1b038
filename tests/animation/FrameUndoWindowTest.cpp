// Undo and Redo over the frames of an animation, through the real main
// window and the builder it opens: a level brings back the frame its
// picture was taken from (the canvas switches to it) and the hot spot the
// frames had then, a level of a frame the builder deleted is where Undo
// stops, and Redo across the open of an animation gives the animation
// back; an edit of a frame that is not
// 32 x 32, or of a frame's alpha alone, reaches its frame on every road to
// the builder and to the file.
// Saved files are read back with gdk-pixbuf and Pillow as well as the
// program's own reader.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QSlider>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "document/AniFrameIds.h"
#include "document/Workspace.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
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
    FormHotspotRunner() = nullptr;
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
  // A fresh run in which `path`, written anew with `bytes`, is opened (the
  // builder that the open shows quits at once).
  void OpenInAFreshRun(const QString& path, const QByteArray& bytes) {
    if (editor_) EndMainWindow(editor_);
    WriteFileBytes(path, bytes);
    Start();
    NextBuilder([](FormAni& d) { d.Command1.at(8)->click(); });  // Quit
    Open(path);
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
  // File > Save: the builder opens (seen by `look` first), saves to
  // walk.ani and quits.
  void SaveThroughTheBuilder(const std::function<void(FormAni&)>& look = {}) {
    const int before = builders_;
    NextBuilder([this, look](FormAni& d) {
      if (look) look(d);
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

// An icon file of kRed with one kGreen pixel at (4, 4), which a flip moves.
QString WriteMarkedIcon(const QString& name) {
  StartRun();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 32;
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(32, 32, kRed);
  w.Pic_Image.SetPixel(4, 4, kGreen);
  w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
  const QString path = Home() + "/" + name;
  EXPECT_TRUE(SaveIconFile(path));
  return path;
}

// A frame made in the builder after frame 1 (a copy of it, a new frame, or
// the file frame 1 came from inserted), chosen and edited in the main
// window: Undo gives back that frame's picture, in that frame, and Redo the
// edit; the builder opens on it, and its Save writes every frame as shown.
// The animation is an .ani opened, or the icon shown (just after an Undo)
// made into one.
TEST_F(FrameUndo, AnEditOfAFrameMadeInTheBuilderIsUndoneInThatFrame) {
  enum class Made { None, Copy, New, Inserted };
  enum class Change { Stroke, Flip, Turn, Monochrome };
  struct Road {
    const char* name;
    bool fromIcon;
    Made made;
    Change edit;
  };
  const Road roads[] = {
      {"opened, Duplicate, stroke", false, Made::Copy, Change::Stroke},
      {"opened, Duplicate, flip", false, Made::Copy, Change::Flip},
      {"opened, New, stroke", false, Made::New, Change::Stroke},
      {"opened, Insert, stroke", false, Made::Inserted, Change::Stroke},
      {"opened, Insert, flip", false, Made::Inserted, Change::Flip},
      {"icon, Duplicate, stroke", true, Made::Copy, Change::Stroke},
      {"icon, Duplicate, flip", true, Made::Copy, Change::Flip},
      {"icon, Duplicate, turn", true, Made::Copy, Change::Turn},
      {"opened, Duplicate, monochrome", false, Made::Copy, Change::Monochrome},
      {"icon, its own frame, stroke", true, Made::None, Change::Stroke},
      {"opened, the first frame, flip", false, Made::None, Change::Flip},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const int frame = road.made == Made::None ? 1 : 2;
    if (editor_) EndMainWindow(editor_);
    const QString marked = WriteMarkedIcon("marked.ico");
    WriteFileBytes(walk_, BuildAniFile({WholeFile(marked), WholeFile(WriteOneColourIcon("blue.ico", kBlue))}, {10, 10},
                                       3, 4));
    Start();
    builders_ = 0;
    NextBuilder([&](FormAni& d) {
      if (road.made == Made::Inserted) {
        d.Command1.at(1)->click();
        dialogs_.files.push_back(FileDialogResult{marked, 1});
        ClickMiddle(d.Image2);
        d.Command1.at(9)->click();  // OK
      } else if (road.made != Made::None) {
        d.Command1.at(road.made == Made::New ? 2 : 3)->click();
      }
      dialogs_.files.push_back(FileDialogResult{walk_, 1});
      d.Command1.at(6)->click();  // Save: the frames as made
      ClickCell(d, frame - 1);
      d.Command1.at(5)->click();  // Edit
    });
    if (road.fromIcon) {
      // Two strokes on the icon and one undone: the icon's level is the
      // current one.
      Open(marked);
      PencilStroke(*editor_, 10);
      PencilStroke(*editor_, 12);
      Edit(0);
      prompter_.answers = {MsgResult::Yes};  // "Do you want to create an animation cursor?"
      editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
      QApplication::processEvents();
    } else {
      Open(walk_);
    }
    ASSERT_EQ(builders_, 1);
    ASSERT_EQ(W().Icon().AniFrame, frame);
    const QStringList made = OurFrames(walk_);
    ASSERT_EQ(made.size(), (road.fromIcon ? 1 : 2) + (road.made == Made::None ? 0 : 1));
    const Rgb body = Canvas(20, 20), mark = Canvas(4, 4);
    ASSERT_EQ(FrameText(body, mark), made[frame - 1]);

    if (road.edit == Change::Stroke) {
      PencilStroke(*editor_, 4);
    } else if (road.edit == Change::Monochrome) {
      editor_->ComboColor->setCurrentIndex(0);  // picked with the mouse
      Q_EMIT editor_->ComboColor->activated(0);
      ASSERT_EQ(W().Icon().BitCount, 1);
    } else {
      // Flip horizontal, rotate right.
      editor_->Action(QStringLiteral("Menu_EffectsSelection"), road.edit == Change::Flip ? 9 : 5)->trigger();
      QApplication::processEvents();
    }
    const Rgb edited = Canvas(4, 4);
    ASSERT_NE(edited, mark) << "the edit shows at (4, 4)";
    QStringList withEdit = made;
    withEdit[frame - 1] = FrameText(Canvas(20, 20), edited);

    Edit(0);
    EXPECT_EQ(W().Icon().AniFrame, frame) << "Undo stays in the frame edited";
    EXPECT_EQ(Canvas(4, 4), mark);
    EXPECT_EQ(Canvas(20, 20), body);
    EXPECT_EQ(W().Icon().Kind, 2);
    QString current;
    SaveThroughTheBuilder([&](FormAni& d) { current = d.LabelIndex->text(); });
    EXPECT_EQ(current, "Current Frame:" + QString::number(frame));
    ExpectSaved(made);

    Edit(1);
    EXPECT_EQ(W().Icon().AniFrame, frame);
    EXPECT_EQ(Canvas(4, 4), edited) << "Redo gives the edit back";
    SaveThroughTheBuilder();
    ExpectSaved(withEdit);
  }
}

// Twelve frames: frame 12, edited, is left for frame 1 with the strip
// scrolled back to its start; Undo brings frame 12's level back, and the
// builder opens with frame 12 in its strip, current.
TEST_F(FrameUndo, TheBuilderOpensOnTheFrameUndoBroughtBack) {
  const auto three = ParseAniFile(walkBytes_);
  ASSERT_TRUE(three);
  std::vector<QByteArray> frames;
  for (int k = 0; k < 12; ++k) frames.push_back(three->frames[static_cast<size_t>(k % 3)]);
  WriteFileBytes(walk_, BuildAniFile(frames, std::vector<int16_t>(12, 10), 3, 4));
  NextBuilder([](FormAni& d) {
    d.HScroll1->setValue(3);
    ClickCell(d, 9);
    d.Command1.at(5)->click();
  });
  Open(walk_);
  ASSERT_EQ(W().Icon().AniFrame, 12);
  PencilStroke(*editor_, 4);
  const Rgb stroke = Canvas(4, 4);
  NextBuilder([](FormAni& d) {
    d.HScroll1->setValue(1);
    ClickCell(d, 0);
    d.Command1.at(5)->click();
  });
  File(2);
  ASSERT_EQ(W().Icon().AniFrame, 1);
  Edit(0);
  ASSERT_EQ(W().Icon().AniFrame, 12);
  ASSERT_EQ(Canvas(4, 4), stroke);

  QString current;
  bool raised = false, arrows = false;
  NextBuilder([&](FormAni& d) {
    current = d.LabelIndex->text();
    const int cell = 12 - d.FirstFrame;
    raised = cell >= 0 && cell <= 9 && d.CellRaised(d.ImageAni[static_cast<size_t>(cell)]);
    arrows = d.ImageCur[0]->isVisibleTo(&d);
    d.Command1.at(8)->click();
  });
  editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(current, "Current Frame:12");
  EXPECT_TRUE(raised) << "frame 12 is in the strip, marked current";
  EXPECT_TRUE(arrows);
  EXPECT_EQ(W().Icon().AniFrame, 12);
  EXPECT_EQ(Canvas(4, 4), stroke);
}

// An icon file of two images inserted as frame 2 and chosen for editing
// opens as its first image, the one the strip shows, like any frame: the
// slot stays walk.ani, and Undo after a change of its colours gives the
// picture back in frame 2.  A frame file damaged meanwhile does not open:
// the canvas still shows frame 1, which stays the current one, and the
// damaged file is not written over.
TEST_F(FrameUndo, AFrameOfSeveralImagesOpensAsItsFirstAndOneThatDoesNotOpenIsLeftAlone) {
  const QString two = QStringLiteral(GLYPHORA_TEST_DATA "/resources/small.ico");
  const QImage first = IconFilePicture(WholeFile(two));
  ASSERT_FALSE(first.isNull());
  const QByteArray damage("not an icon at all, in a frame file");
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "two images");
    if (editor_) EndMainWindow(editor_);
    WriteFileBytes(walk_, walkBytes_);
    Start();
    int imports = 0;
    DialogImpRunner() = [&] { ++imports; };
    NextBuilder([&](FormAni& d) {
      d.Command1.at(1)->click();  // Insert
      dialogs_.files.push_back(FileDialogResult{two, 1});
      ClickMiddle(d.Image2);
      d.Command1.at(9)->click();  // OK
      if (damaged) WriteFileBytes(AniFrameFile(W().CurIndex, 2), damage);
      ClickCell(d, 1);
      d.Command1.at(5)->click();  // Edit
    });
    Open(walk_);
    DialogImpRunner() = nullptr;
    ASSERT_EQ(W().Icon().AniFrames, 4);
    EXPECT_EQ(imports, 0) << "no import window";
    EXPECT_EQ(W().File().FileName, "walk.ani");
    EXPECT_EQ(W().Icon().Kind, 2);
    if (damaged) {
      EXPECT_EQ(W().Icon().AniFrame, 1);
      EXPECT_EQ(Canvas(20, 20), kRed);
      QString current;
      NextBuilder([&](FormAni& d) {
        current = d.LabelIndex->text();
        d.Command1.at(8)->click();
      });
      editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
      QApplication::processEvents();
      EXPECT_EQ(current, "Current Frame:1");
      EXPECT_TRUE(WholeFile(AniFrameFile(W().CurIndex, 2)) == damage) << "frame 2 was written over";
      continue;
    }
    ASSERT_EQ(W().Icon().AniFrame, 2);
    const Rgb mark = Canvas(4, 4);
    EXPECT_EQ(mark, FromQRgb(first.pixel(4, 4)));
    editor_->ComboColor->setCurrentIndex(0);  // monochrome, picked with the mouse
    Q_EMIT editor_->ComboColor->activated(0);
    ASSERT_NE(Canvas(4, 4), mark);
    Edit(0);
    EXPECT_EQ(W().Icon().AniFrame, 2);
    EXPECT_EQ(Canvas(4, 4), mark);
    SaveThroughTheBuilder();
    ExpectSaved({FrameText(kRed, kRed), FrameText(FromQRgb(first.pixel(20, 20)), mark), FrameText(kGreen, kGreen),
                 FrameText(kBlue, kBlue)});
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

// How many pixels of each frame of an .ani file are of colour `pen` with
// alpha `alpha`, as "WxH:count" per frame: Pillow reads each frame of the
// file's frame list as the icon it holds (the planes and bit count that a
// cursor's directory gives to its hot spot put back, for Pillow's cursor
// reader drops the mask and the alpha), gdk-pixbuf plays the animation.
QString PenPixelsPerFrame(const QString& reader, const QString& path, Rgb pen, int frames, int alpha = 255) {
  const char* script =
      "import io, struct, sys\n"
      "reader, path, pen, n = sys.argv[1], sys.argv[2], tuple(bytes.fromhex(sys.argv[3])), int(sys.argv[4])\n"
      "alpha = int(sys.argv[5])\n"
      "def count(w, h, px):\n"
      "  return '%dx%d:%d' % (w, h, sum(1 for p in px if tuple(p[:3]) == pen and p[3] == alpha))\n"
      "out = []\n"
      "if reader == 'pillow':\n"
      "  from PIL import Image\n"
      "  b = open(path, 'rb').read()\n"
      "  at = 12\n"
      "  while at + 8 <= len(b):\n"
      "    tag, size = b[at:at+4], struct.unpack('<I', b[at+4:at+8])[0]\n"
      "    if tag == b'LIST' and b[at+8:at+12] == b'fram':\n"
      "      i = at + 12\n"
      "      while i + 8 <= at + 8 + size:\n"
      "        m = struct.unpack('<I', b[i+4:i+8])[0]\n"
      "        c = b[i+8:i+8+m]\n"
      "        o = struct.unpack('<I', c[18:22])[0]\n"
      "        c = c[:2] + b'\\1\\0' + c[4:10] + struct.pack('<HH', 1, struct.unpack('<H', c[o+14:o+16])[0]) + c[14:]\n"
      "        im = Image.open(io.BytesIO(c)).convert('RGBA')\n"
      "        out.append(count(im.width, im.height, im.getdata())); i += 8 + m + (m & 1)\n"
      "    at += 8 + size + (size & 1)\n"
      "else:\n"
      "  import gi\n"
      "  gi.require_version('GdkPixbuf', '2.0')\n"
      "  from gi.repository import GdkPixbuf, GLib\n"
      "  t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "  it = GdkPixbuf.PixbufAnimation.new_from_file(path).get_iter(t)\n"
      "  for k in range(n):\n"
      "    pb = it.get_pixbuf()\n"
      "    if not pb.get_has_alpha(): pb = pb.add_alpha(False, 0, 0, 0)\n"
      "    w, h, s, px = pb.get_width(), pb.get_height(), pb.get_rowstride(), pb.get_pixels()\n"
      "    out.append(count(w, h, [px[y*s+4*x:y*s+4*x+4] for y in range(h) for x in range(w)]))\n"
      "    t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
      "print(' '.join(out))\n";
  QString out;
  const QString hex = Hex(pen);
  if (RunProgram(Python3(), {"-c", script, reader, path, hex, QString::number(frames), QString::number(alpha)}, &out) != 0)
    return "failed: " + out;
  return out.trimmed();
}

// The pixels of colour `pen` in a picture.
int PenPixels(const QImage& picture, Rgb pen) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y);
      n += qAlpha(p) == 255 && FromQRgb(p) == pen;
    }
  return n;
}

// An animation of two 48 x 48 frames, frame 1 of which gets a line in the
// main window.  Every road from there keeps the line: Yes to "Continue
// anyway?" carries it into frame 1 (the builder's thumbnail shows it, its
// Save writes it, its Quit leaves it on the canvas), and so does File >
// Save All; No leaves it on the canvas; Exit asks wherever no file holds
// it.  The saved file is read by Pillow and gdk-pixbuf.
TEST_F(FrameUndo, AnEditOfAFrameThatIsNot32x32ReachesItsFrame) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow, Outside::GdkPixbuf);
  const Rgb pen = RGB(250, 240, 10);
  const int line = 40 - 3 + 1;  // the line's pixels, on row 40 from 3 to 40
  const QString big = Home() + "/big.ani";
  const QByteArray bigBytes = BuildAniFile(
      {WholeFile(WriteOneColourIcon("red48.ico", kRed, 48)), WholeFile(WriteOneColourIcon("green48.ico", kGreen, 48))},
      {10, 10}, 3, 4);
  const QString question = QStringLiteral("Current icon size is 48 x 48.") + QChar(13) + QChar(13) +
                           QStringLiteral("Animation cursors can only be 32x32 in size.") + QChar(13) + QChar(13) +
                           QStringLiteral("Continue anyway?");
  const QString quitAnyway = QStringLiteral(" listed have not been saved.  Quit anyway?");
  enum class Way { ToolsMenu, Save, SaveAll };
  struct Road {
    const char* name;
    Way way;
    MsgResult answer;  // to "Continue anyway?"
    bool save;         // the builder's Save, before its Quit
    bool opened;       // the builder opened
    bool written;      // big.ani holds the line afterwards
  };
  const Road roads[] = {
      {"Tools > Animation Cursor Builder, Yes, Save, Quit", Way::ToolsMenu, MsgResult::Yes, true, true, true},
      {"File > Save (Ctrl+S), Yes, Save, Quit", Way::Save, MsgResult::Yes, true, true, true},
      {"Tools > Animation Cursor Builder, Yes, Quit", Way::ToolsMenu, MsgResult::Yes, false, true, false},
      {"Tools > Animation Cursor Builder, No", Way::ToolsMenu, MsgResult::No, false, false, false},
      {"File > Save All", Way::SaveAll, MsgResult::Yes, false, false, true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    OpenInAFreshRun(big, bigBytes);
    ASSERT_EQ(W().Icon().Kind, 2);
    ASSERT_EQ(W().Icon().Width, 48);
    ASSERT_EQ(W().Icon().AniFrame, 1);
    ASSERT_FALSE(W().File().Changed);
    W().CurrentColors[0] = pen;
    editor_->ImageDrawtool.at(kToolLine)->click();
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 3, 40);
    SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 40, 40);
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 40, 40);
    ASSERT_EQ(PenPixels(W().Pic_Image.Image(), pen), line) << "the line tool drew no line";
    ASSERT_TRUE(W().File().Changed);

    prompter_.shown.clear();
    prompter_.answers = {road.answer};
    int thumbnail = -1;
    const int before = builders_;
    NextBuilder([&](FormAni& d) {
      thumbnail = PenPixels(d.CellPicture(d.ImageAni[0]), pen);
      if (road.save) {
        dialogs_.files.push_back(FileDialogResult{big, 1});
        d.Command1.at(6)->click();
      }
      d.Command1.at(8)->click();
    });
    switch (road.way) {
      case Way::ToolsMenu:
        editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
        QApplication::processEvents();
        break;
      case Way::Save:
        File(2);
        break;
      case Way::SaveAll:
        dialogs_.files.push_back(FileDialogResult{big, 1});
        File(4);
        break;
    }
    if (road.way != Way::SaveAll) {
      ASSERT_FALSE(prompter_.shown.empty());
      EXPECT_EQ(prompter_.shown[0].text, question);
      EXPECT_EQ(prompter_.shown[0].buttons, MsgButtons::YesNo);
    }
    EXPECT_EQ(prompter_.shown.size(), road.way == Way::SaveAll ? 0u : 1u) << "nothing else is said";
    EXPECT_EQ(builders_ - before, road.opened ? 1 : 0);
    if (road.opened) EXPECT_EQ(thumbnail, line) << "the frame's thumbnail lacks the line";
    EXPECT_EQ(PenPixels(W().Pic_Image.Image(), pen), line) << "the line left the canvas";
    EXPECT_EQ(W().Icon().AniFrame, 1);
    EXPECT_EQ(W().File().Changed != 0, !road.written);
    const QString inFile = road.written ? QString("48x48:%1 48x48:0").arg(line) : QString("48x48:0 48x48:0");
    EXPECT_EQ(PenPixelsPerFrame("pillow", big, pen, 2).toStdString(), inFile.toStdString());
    EXPECT_EQ(PenPixelsPerFrame("gdk", big, pen, 2).toStdString(), inFile.toStdString());

    if (road.way == Way::SaveAll) {
      // The builder, opened since, shows the frame as saved.
      prompter_.answers = {MsgResult::Yes};
      thumbnail = -1;
      NextBuilder([&](FormAni& d) {
        thumbnail = PenPixels(d.CellPicture(d.ImageAni[0]), pen);
        d.Command1.at(8)->click();
      });
      editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
      QApplication::processEvents();
      EXPECT_EQ(thumbnail, line) << "the frame's thumbnail lacks the line";
      EXPECT_EQ(PenPixels(W().Pic_Image.Image(), pen), line);
      EXPECT_FALSE(W().File().Changed);
    }

    // Exit (Ctrl+Q) asks exactly when no file holds the line (answered No:
    // the run goes on, with the line).
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};
    File(29);
    bool asked = false;
    for (const MsgRequest& r : prompter_.shown) asked = asked || r.text.endsWith(quitAnyway);
    EXPECT_EQ(asked, !road.written) << "Exit ends with the line in no file";
    if (asked) {
      EXPECT_EQ(PenPixels(W().Pic_Image.Image(), pen), line);
      prompter_.answers = {MsgResult::Yes};  // the run ends, and the next starts afresh
      File(29);
    }
    EndMainWindow(editor_);
    ForgetEndOfProgram();
  }
}

// A 48 x 48 animation whose frames Pillow wrote (a PNG image, a 32-bit
// BMP image) in bytes of its own: nobody edited it, so Yes to "Continue
// anyway?" opens the builder with the frame files as they were.
TEST_F(FrameUndo, AFrameThatIsNot32x32AndWasNotEditedStaysAsItsFileWas) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow);
  const QString big = Home() + "/pillow.ani";
  QString out;
  ASSERT_EQ(RunProgram(Python3(),
                       {"-c",
                        "import sys\nfrom PIL import Image\n"
                        "im = Image.new('RGBA', (48, 48), (200, 30, 30, 255))\n"
                        "im.putpixel((5, 40), (10, 20, 30, 128)); im.putpixel((6, 40), (0, 0, 0, 0))\n"
                        "im.save(sys.argv[1], sizes=[(48, 48)])\n"
                        "im.save(sys.argv[2], sizes=[(48, 48)], bitmap_format='bmp')\n",
                        Home() + "/png.ico", Home() + "/bmp.ico"},
                       &out),
            0)
      << out.toStdString();
  WriteFileBytes(big, BuildAniFile({WholeFile(Home() + "/png.ico"), WholeFile(Home() + "/bmp.ico")}, {10, 10}, 3, 4));
  NextBuilder([](FormAni& d) { d.Command1.at(8)->click(); });
  Open(big);
  ASSERT_EQ(W().Icon().Width, 48);
  for (int frame : {2, 1}) {
    SCOPED_TRACE(frame);
    if (frame != W().Icon().AniFrame) {
      NextBuilder(EditFrame(frame - 1));
      prompter_.answers = {MsgResult::Yes};
      editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
      QApplication::processEvents();
      ASSERT_EQ(W().Icon().AniFrame, frame);
    }
    const std::vector<AniFrameEntry> entries = AniFrameEntries(W().CurIndex);
    std::vector<QByteArray> files;
    for (const AniFrameEntry& e : entries) files.push_back(WholeFile(AniFrameFolder(W().CurIndex) + "/" + e.file));
    const int before = builders_;
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::Yes};
    NextBuilder([](FormAni& d) { d.Command1.at(8)->click(); });
    editor_->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(builders_, before + 1);
    EXPECT_EQ(prompter_.shown.size(), 1u) << "only \"Continue anyway?\"";
    const std::vector<AniFrameEntry> after = AniFrameEntries(W().CurIndex);
    ASSERT_EQ(after.size(), entries.size());
    for (size_t k = 0; k < after.size(); ++k) {
      EXPECT_EQ(after[k].file.toStdString(), entries[k].file.toStdString()) << "frame " << k + 1 << " was written anew";
      EXPECT_EQ(WholeFile(AniFrameFolder(W().CurIndex) + "/" + after[k].file), files[k]);
    }
    EXPECT_FALSE(W().File().Changed);
  }
}

// A 32-bit animation whose first frame's alpha alone is changed, by Change
// All Alpha of the colour panel (+40 %: every alpha 255 becomes 153): the
// frame's file must take the edit when the builder opens, so that its Save
// writes it, and when the hot-spot window opens, so that its test cursor
// shows it.  The files are read by Pillow and gdk-pixbuf.
TEST_F(FrameUndo, AnEditOfAFramesAlphaAloneReachesTheFile) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow, Outside::GdkPixbuf);
  const QString glass = Home() + "/glass.ani", tested = Home() + "/tested.ani";
  const QByteArray red = WholeFile(WriteOneColourIcon("red32.ico", kRed, 32, 32));
  const QByteArray glassBytes = BuildAniFile({red, red}, {10, 10}, 3, 4);
  struct Road {
    const char* name;
    int toolsItem;
    QString file;  // the file that must hold the alpha
  };
  const Road roads[] = {{"Tools > Animation Cursor Builder, Save", 18, glass},
                        {"Tools > Test or Set Hot Spot", 19, tested}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    OpenInAFreshRun(glass, glassBytes);
    ASSERT_EQ(W().Icon().Kind, 2);
    ASSERT_EQ(W().Icon().BitCount, 32);
    ASSERT_EQ(W().Icon().AniFrame, 1);

    // The slider let go at +40 %, and Yes to its question.
    QSlider* changeAll = editor_->SliderRGB.at(5);
    ASSERT_TRUE(changeAll->isVisible());
    changeAll->setValue(40);
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::Yes};
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), changeAll->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(changeAll, &release);
    QApplication::processEvents();
    ASSERT_EQ(prompter_.shown.size(), 1u);
    ASSERT_EQ(prompter_.shown[0].text, "All Alpha will be changed. Are you sure?");
    ASSERT_EQ(W().Pic_TempXP.Point(20, 20), RGB(102, 102, 102)) << "alpha 153 on the canvas";
    ASSERT_EQ(W().Pic_Image.Point(20, 20), kRed) << "the colours stay";
    ASSERT_TRUE(W().File().Changed);

    bool opened = false;
    NextBuilder([&](FormAni& d) {
      opened = true;
      dialogs_.files.push_back(FileDialogResult{glass, 1});
      d.Command1.at(6)->click();  // Save
      d.Command1.at(8)->click();  // Quit
    });
    FormHotspotRunner() = [&](FormHotspot& h) {
      opened = true;
      EXPECT_TRUE(QFile::copy(AppFolder() + "/TestHotSpot.ani", tested));
      h.CommandOK[0]->click();
    };
    prompter_.shown.clear();
    editor_->Action(QStringLiteral("Menu_ToolsSelection"), road.toolsItem)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(opened);
    EXPECT_EQ(prompter_.shown.size(), 0u) << prompter_.shown[0].text.toStdString();
    // Frame 1 with alpha 153 over every pixel, frame 2 as it was.
    for (const char* reader : {"pillow", "gdk"}) {
      SCOPED_TRACE(reader);
      EXPECT_EQ(PenPixelsPerFrame(reader, road.file, kRed, 2, 153).toStdString(), "32x32:1024 32x32:0");
      EXPECT_EQ(PenPixelsPerFrame(reader, road.file, kRed, 2, 255).toStdString(), "32x32:0 32x32:1024");
    }
  }
}

// The hot spot the frames share, applied in the hot-spot window over a
// frame (Options > Hot Spot in the main window, or the builder's Test after
// a stroke on the frame): Undo takes it back with the frame's level, Redo
// gives it again, and the builder's Save writes the one shown.
TEST_F(FrameUndo, UndoAndRedoGiveBackTheAnimationsHotSpot) {
  const auto apply = [](FormHotspot& h) {
    h.TextSize[0]->setText("1");
    h.TextSize[1]->setText("2");
    h.CommandHS->click();
    h.CommandOK[0]->click();
  };
  const auto hotSpot = [] {
    return QStringLiteral("%1 %2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY).toStdString();
  };
  const auto saved = [this] {
    const auto ani = ParseAniFile(WholeFile(walk_));
    return ani ? QStringLiteral("%1 %2").arg(ani->hotSpotX).arg(ani->hotSpotY).toStdString() : "unreadable";
  };
  for (const bool fromBuilder : {false, true}) {
    SCOPED_TRACE(fromBuilder ? "the builder's Test" : "Options > Hot Spot");
    WriteFileBytes(walk_, walkBytes_);
    Start();
    builders_ = 0;
    NextBuilder(EditFrame(1));
    Open(walk_);
    ASSERT_EQ(W().Icon().AniFrame, 2);
    ASSERT_EQ(hotSpot(), "3 4");
    if (fromBuilder) {
      PencilStroke(*editor_, 4);
      NextBuilder([&](FormAni& d) {
        FormHotspotRunner() = apply;
        d.Command1.at(0)->click();  // Test
        FormHotspotRunner() = nullptr;
        d.Command1.at(8)->click();  // Quit
      });
      File(2);
      ASSERT_EQ(builders_, 2);
    } else {
      FormHotspotRunner() = apply;
      editor_->Action(QStringLiteral("mOptions"), 0)->trigger();
      QApplication::processEvents();
      FormHotspotRunner() = nullptr;
    }
    ASSERT_EQ(hotSpot(), "1 2");
    Edit(0);
    EXPECT_EQ(W().Icon().AniFrame, 2);
    EXPECT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(hotSpot(), "3 4");
    SaveThroughTheBuilder();
    EXPECT_EQ(saved(), "3 4");
    Edit(1);
    EXPECT_EQ(hotSpot(), "1 2");
    SaveThroughTheBuilder();
    EXPECT_EQ(saved(), "1 2");
    EndMainWindow(editor_);
  }
}

}  // namespace
}  // namespace gly
