// The hot-spot window: its boxes and spinners, the test cursor files it
// writes (read back by outside readers), the pointer it puts in force and
// gives back, and the animation builder used through the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <vector>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/FrameStore.h"
#include "animation/HotSpot.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/Caption.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SystemCursor.h"

namespace gly {
namespace {

using namespace gly::test;

// Gives back an empty byte array when the file cannot be opened, so a missing output file reaches
// the parser as empty content.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The pattern is matched without regard to case, since QDir::CaseSensitive is not passed, so
// TestHotSpot.cur and a stray testhotspot.ICO are both listed.
QStringList TestFiles() {
  QDir d(AppFolder());
  return d.entryList({QStringLiteral("testhotspot.*")}, QDir::Files);
}

class HotSpot : public testing::Test {
 public:
  // Runs after the scope members have installed the scripted prompter, dialogs and recording
  // pointer, so the main window and every form opened later talk to those.
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    Workspace& w = W();
    IconRecord& ic = w.Icon();
    // The hot-spot command refuses any size but 32 x 32, as the refusal test shows with a 16 x 16
    // icon.
    ic.Width = ic.Height = 32;
    ic.BitCount = 24;
    ic.Kind = 1;
    ic.HotSpotX = 5;
    ic.HotSpotY = 7;
    w.Pic_Image = Picture(32, 32, RGB(0, 0, 200));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    // The current slot's stored pictures are made to match the work pictures, so a form that
    // reloads the slot finds the same blue image and black mask.
    w.ImageImageTemp[w.CurIndex] = w.Pic_Image;
    w.ImageMaskTemp[w.CurIndex] = w.Pic_Mask;
    // A real file name with Changed false counts as a cursor in the editing area; "Untitled" and
    // unchanged is refused.
    w.File().FileName = QStringLiteral("arrow.cur");
    w.File().Changed = kFalse;
    SetCaption();
  }
  // The runners are cleared so a later test's windows never call lambdas whose captured locals are
  // gone, and AniEditing is reset because the builder tests leave it set.
  void TearDown() override {
    FormHotspotRunner() = nullptr;
    FormAniRunner() = nullptr;
    AniEditing = false;
    EndMainWindow(editor);
  }

  // Each scope is declared after the object it installs, so it is built after that object and torn
  // down before it.
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  RecordingSystemCursor pointer;
  SystemCursorScope pointerScope{pointer};
  std::unique_ptr<Editor> editor;
};

// The arms reach three pixels each way from the hot spot and are clipped at the picture's edges;
// the table checks the top-left 6 x 6 corner for three spots.
TEST(HotSpotCross, DrawsOnlyTheArmsInsideThePicture) {
  struct Case {
    int x, y;
    std::vector<std::string> rows;  // the top-left 6 x 6 pixels
  };
  const std::vector<Case> cases = {
      {0, 0, {"rrrr..", "r.....", "r.....", "r.....", "......", "......"}},
      {2, 2, {"..r...", "..r...", "rrrrrr", "..r...", "..r...", "..r..."}},
      {31, 31, {"......", "......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Both pictures start white, so every red image pixel and every black mask pixel in the corner
    // comes from the cross.
    Picture image(32, 32, RGB(255, 255, 255)), mask(32, 32, RGB(255, 255, 255));
    DrawHotSpotCross(image, mask, c.x, c.y);
    // Only the 6 x 6 corner is copied out, so ToRows compares exactly the rows in the table.
    Picture corner(6, 6), maskCorner(6, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        corner.PSet(x, y, image.Point(x, y));
        maskCorner.PSet(x, y, mask.Point(x, y));
      }
    EXPECT_EQ(ToRows(corner, {{'r', RGB(255, 0, 0)}, {'.', RGB(255, 255, 255)}}), c.rows);
    // The mask rows follow from the image rows: each red image pixel must be black, that is
    // opaque, in the mask, and every other pixel stays white.
    std::vector<std::string> maskRows = c.rows;
    for (std::string& r : maskRows)
      for (char& ch : r) ch = ch == 'r' ? 'k' : '.';
    EXPECT_EQ(ToRows(maskCorner, {{'k', RGB(0, 0, 0)}, {'.', RGB(255, 255, 255)}}), maskRows);
  }
  // The far corner: arms 28 to 31.
  Picture image(32, 32, RGB(255, 255, 255)), mask(32, 32, RGB(255, 255, 255));
  // At (31, 31) the right and bottom arms fall outside, leaving 28 to 31 on row 31 and on column
  // 31; any k below 28 must stay unpainted.
  DrawHotSpotCross(image, mask, 31, 31);
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(image.Point(k, 31) == RGB(255, 0, 0), k >= 28) << k;
    EXPECT_EQ(image.Point(31, k) == RGB(255, 0, 0), k >= 28) << k;
  }
}

TEST_F(HotSpot, BoxesSpinnersAndApplyAndThePointerComesBackOnce) {
  Workspace& w = W();
  // A pixel drawn but not yet stored must survive the cross.
  w.Pic_Image.PSet(5, 6, RGB(0, 255, 0));
  FormHotspot f;
  f.Form_Load();
  // The flag is set while the window is open and cleared by its OK button, as checked after the
  // Quit below.
  EXPECT_TRUE(w.ModalFormOpen);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Test or Set Hot Spot for Cursors(*.cur, *.ani)") + QString(15, ' ') +
                                 QStringLiteral("-> ALT+Q to Quit"));
  EXPECT_EQ(f.TextSize[0]->text(), "5");
  EXPECT_EQ(f.TextSize[1]->text(), "7");
  // The spinner runs opposite to the text: its value is 31 minus the coordinate, so 5 gives 26 and
  // 7 gives 24.
  EXPECT_EQ(f.VScrollSize[0]->value(), 26);
  EXPECT_EQ(f.VScrollSize[1]->value(), 24);
  EXPECT_EQ(f.Label4->text(), "Current Hot Spot: (5 , 7)");
  // A plain cursor is tested as a .cur file; an animation gets TestHotSpot.ani instead.
  EXPECT_EQ(f.TestCursorName, "TestHotSpot.cur");
  // Loading puts the test cursor in force once, with the icon's hot spot.
  EXPECT_EQ(pointer.shows, 1);
  EXPECT_TRUE(pointer.overridden);
  EXPECT_EQ(pointer.last.hotSpot(), QPoint(5, 7));
  EXPECT_EQ(f.Combo1HS->count(), 5);
  ASSERT_EQ(f.LabelColor.size(), 16u);
  EXPECT_EQ(f.LabelColor[0]->palette().color(QPalette::Window), QColor(255, 255, 255));
  EXPECT_EQ(f.LabelColor[15]->palette().color(QPalette::Window), QColor(0, 0, 0));
  // The preview shows the cross; the working pictures do not have it.
  EXPECT_EQ(f.ImagePrv->pixmap().toImage().pixel(5, 7) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(w.Pic_Image.Point(5, 7), RGB(0, 0, 200));
  EXPECT_EQ(w.Pic_Image.Point(5, 6), RGB(0, 255, 0));

  struct Case {
    const char* typed;
    const char* shown;
    int spinner;
  };
  // Typed text is clamped to 0..31 and anything that is not a number becomes 0: "40" reads 31 with
  // the spinner at 0, "12" reads 12 with the spinner at 19, and "", "-" and "x1" read 0 with the
  // spinner at 31.
  for (const Case& c : {Case{"40", "31", 0}, Case{"", "0", 31}, Case{"12", "12", 19}, Case{"-", "0", 31},
                        Case{"x1", "0", 31}, Case{"9", "9", 22}}) {
    SCOPED_TRACE(c.typed);
    f.TextSize[0]->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(f.TextSize[0]->text(), c.shown);
    EXPECT_EQ(f.VScrollSize[0]->value(), c.spinner);
  }
  // The spinner stays within 0 to 31.
  f.VScrollSize[1]->setValue(0);
  f.VScrollSize[1]->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(f.TextSize[1]->text(), "31");
  f.VScrollSize[1]->setValue(31);
  f.VScrollSize[1]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(f.TextSize[1]->text(), "0");

  // Two Applies, then Quit.
  f.TextSize[1]->setText("3");
  f.CommandHS->click();
  EXPECT_EQ(w.Icon().HotSpotX, 9);
  EXPECT_EQ(w.Icon().HotSpotY, 3);
  EXPECT_EQ(f.Label4->text(), "Current Hot Spot: (9 , 3)");
  EXPECT_TRUE(w.File().Changed);
  EXPECT_EQ(pointer.last.hotSpot(), QPoint(9, 3));
  // Each Apply shows the pointer again, giving one show for the load and one per Apply; none of
  // them gives the pointer back.
  f.CommandHS->click();
  EXPECT_EQ(pointer.shows, 3);
  EXPECT_EQ(pointer.restores, 0);
  // An Apply whose test file cannot be written keeps the pointer in force.
  QFile::remove(AppFolder() + "/TestHotSpot.cur");
  ASSERT_TRUE(QDir().mkpath(AppFolder() + "/TestHotSpot.cur"));
  f.CommandHS->click();
  // The failed Apply shows no new pointer and leaves the earlier one in force, reporting the
  // failure through the prompter instead.
  EXPECT_EQ(pointer.shows, 3);
  EXPECT_TRUE(pointer.overridden);
  EXPECT_FALSE(prompter.shown.empty()) << "the failed write says so";
  // The directory goes before Quit so the cleanup only has to delete files; the stray upper-case
  // .ICO file must be deleted by Quit as well.
  ASSERT_TRUE(QDir(AppFolder() + "/TestHotSpot.cur").removeRecursively());
  QFile(AppFolder() + "/testhotspot.ICO").open(QIODevice::WriteOnly);
  f.CommandOK[0]->click();
  EXPECT_EQ(pointer.restores, 1);
  EXPECT_FALSE(pointer.overridden);
  EXPECT_TRUE(TestFiles().isEmpty()) << TestFiles().join(' ').toStdString();
  EXPECT_FALSE(w.ModalFormOpen);
  EXPECT_EQ(w.Pic_Image.Point(5, 6), RGB(0, 255, 0));
  // Unloading after Quit must not give the pointer back a second time.
  f.Unload();
  EXPECT_EQ(pointer.restores, 1) << "restored exactly once";
}

// With the program's own pointer adapter: Apply writes the test file under
// the busy pointer, and the test cursor with the new hot spot is in force
// afterwards; closing the window leaves no pointer of the program's.
TEST_F(HotSpot, TheTestCursorStaysAfterApplyWithTheRealPointer) {
  // The recording pointer is replaced, so showing and restoring now go through Qt's
  // override-cursor stack, which must be empty at the start.
  SystemCursor::Install(nullptr);
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  struct Seen {
    bool shown = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
    QPoint hotSpot;
  };
  // Takes a snapshot of the top override cursor; shown stays false when the stack is empty.
  auto now = [] {
    Seen s;
    if (const QCursor* c = QGuiApplication::overrideCursor()) {
      s.shown = true;
      s.shape = c->shape();
      s.hotSpot = c->hotSpot();
    }
    return s;
  };
  Seen opened, applied, busy, afterBusy;
  // The runner is called with the window the menu opens; it drives the window, records the pointer
  // at each step and closes it with Quit.
  FormHotspotRunner() = [&](FormHotspot& h) {
    opened = now();
    h.TextSize[0]->setText("9");
    h.TextSize[1]->setText("3");
    h.CommandHS->click();
    applied = now();
    // The busy pointer is pushed over the test cursor, and turning it off must bring back the test
    // cursor with the applied hot spot, not an arrow.
    SetBusyPointer(true);
    busy = now();
    SetBusyPointer(false);
    afterBusy = now();
    h.CommandOK[0]->click();
  };
  // Options action 0 opens the hot-spot window through the main window, which is how the real
  // program reaches it.
  editor->Action(QStringLiteral("mOptions"), 0)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(opened.shown && opened.shape == Qt::BitmapCursor && opened.hotSpot == QPoint(5, 7));
  EXPECT_TRUE(applied.shown) << "the test cursor is still in force after Apply";
  EXPECT_EQ(applied.shape, Qt::BitmapCursor);
  EXPECT_EQ(applied.hotSpot, QPoint(9, 3));
  EXPECT_TRUE(busy.shown && busy.shape == Qt::WaitCursor);
  EXPECT_TRUE(afterBusy.shown && afterBusy.shape == Qt::BitmapCursor && afterBusy.hotSpot == QPoint(9, 3));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "closing gives every pointer back";
}

TEST_F(HotSpot, TheTestCursorIsACursorForOutsideReaders) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow, Outside::Icotool);
  const QString copy = Home() + "/copy.cur";
  // The test file is copied while the window is open, because closing the window deletes it.
  FormHotspotRunner() = [&](FormHotspot&) { QFile::copy(AppFolder() + "/TestHotSpot.cur", copy); };
  editor->Action(QStringLiteral("mOptions"), 0)->trigger();
  ASSERT_TRUE(QFile::exists(copy));
  EXPECT_TRUE(TestFiles().isEmpty());
  QString out;
  // icotool lists the copy's entries; the listing must mark it as a cursor with the hot spot (5,
  // 7) from SetUp.
  ASSERT_EQ(RunProgram(QStringLiteral("icotool"), {"-l", copy}, &out), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("--cursor")) << out.toStdString();
  EXPECT_TRUE(out.contains("--hotspot-x=5") && out.contains("--hotspot-y=7")) << out.toStdString();
  // Besides the format and width, the script reads the hot spot (5, 7), the left arm's end (2, 7),
  // the upper arm's end (5, 4) and the blue body at (20, 20), so the cross is in the written
  // cursor.
  const char* script =
      "import sys\nfrom PIL import Image\n"
      "f = Image.open(sys.argv[1]); im = f.convert('RGBA')\n"
      "print(f.format, im.size[0], im.getpixel((5, 7)), im.getpixel((2, 7)), im.getpixel((5, 4)), im.getpixel((20, 20)))\n";
  ASSERT_EQ(RunProgram(Python3(), {"-c", script, copy}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed(), "CUR 32 (255, 0, 0, 255) (255, 0, 0, 255) (255, 0, 0, 255) (0, 0, 200, 255)");
}

TEST_F(HotSpot, AnAnimationIsTestedAsAnAniThatCyclesItsFrames) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  QString folder, file;
  // Frame index 0 only gives the frame folder, which may not exist yet in a fresh home.
  GetAniFramePath(folder, file, 0);
  ASSERT_TRUE(QDir().mkpath(folder));
  // The work picture is kept aside and put back below, because each frame is written from the work
  // picture by SaveIconFile.
  const Picture kept = w.Pic_Image;
  ic.Kind = 2;
  AniStoreId[static_cast<size_t>(w.CurIndex)] = NewAniStoreId();
  std::vector<AniFrameEntry> frames;
  for (int k = 1; k <= 2; ++k) {
    w.Pic_Image = Picture(32, 32, k == 1 ? RGB(200, 0, 0) : RGB(0, 200, 0));
    const QString name = NewAniFrameFileName(w.CurIndex);
    ASSERT_TRUE(SaveIconFile(folder + "/" + name));
    // Delays are in sixtieths of a second: 6 becomes 6 x 1000 / 60 = 100 ms and 300 becomes 5000
    // ms.
    frames.push_back({NewAniStoreId(), name, static_cast<int16_t>(k == 1 ? 6 : 300)});
  }
  ASSERT_TRUE(CommitAniFrames(w.CurIndex, frames));
  w.Pic_Image = kept;
  ic.AniFrames = 2;
  ic.AniFrame = 1;
  w.File().FileName = QStringLiteral("walk.ani");
  // The animation is marked changed before testing, so closing the window must leave that mark
  // set.
  w.File().Changed = kTrue;
  SetCaption();

  FormHotspot f;
  f.Form_Load();
  EXPECT_EQ(f.TestCursorName, "TestHotSpot.ani");
  const QString copy = Home() + "/copy.ani";
  ASSERT_TRUE(QFile::copy(AppFolder() + "/TestHotSpot.ani", copy));
  // The frames follow each other by their delays (x 1000 / 60 ms), a long
  // one as well.
  EXPECT_EQ(f.TestCursor().Timer().interval(), 100);
  EXPECT_EQ(f.TestCursor().Frame(), 0);
  // Each Tick moves to the next frame, shows it and sets the timer to that frame's delay; the
  // second Tick wraps from frame 1 back to frame 0.
  f.TestCursor().Tick();
  EXPECT_EQ(f.TestCursor().Frame(), 1);
  EXPECT_EQ(f.TestCursor().Timer().interval(), 5000);
  f.TestCursor().Tick();
  EXPECT_EQ(f.TestCursor().Frame(), 0);
  // Three shows: one at load and one for each of the two Ticks.
  EXPECT_EQ(pointer.shows, 3);
  f.CommandOK[0]->click();
  // Quit stops the frame timer as well as giving the pointer back.
  EXPECT_FALSE(f.TestCursor().Timer().isActive());
  EXPECT_EQ(pointer.restores, 1);
  EXPECT_TRUE(w.File().Changed) << "an unsaved animation stays marked changed";
  EXPECT_TRUE(TestFiles().isEmpty());

  REQUIRE_OUTSIDE(Outside::Python3, Outside::GdkPixbuf);
  // The script starts an iterator at a fixed time and steps it by each frame's own delay, printing
  // the colour at (20, 20) and the delay in milliseconds, here red for 100 ms and green for 5000
  // ms.
  const char* script =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "anim = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1])\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = anim.get_iter(t)\n"
      "out = []\n"
      "for i in range(2):\n"
      "  pb = it.get_pixbuf(); px = pb.get_pixels(); n = pb.get_n_channels(); s = pb.get_rowstride()\n"
      "  o = 20 * s + 20 * n\n"
      "  out.append('%d,%d,%d/%d' % (px[o], px[o+1], px[o+2], it.get_delay_time()))\n"
      "  t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
      "print(' '.join(out))\n";
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {"-c", script, copy}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed(), "200,0,0/100 0,200,0/5000");
}

TEST_F(HotSpot, BackgroundPictureAndColourSquares) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  ASSERT_TRUE(picture.save(Home() + "/back.png"));
  FormHotspot f;
  f.Form_Load();
  // A chosen file that does not exist leaves the background empty.
  dialogs.files.push_back(FileDialogResult{Home() + "/missing.png", 1});
  f.CommandOK[2]->click();
  EXPECT_TRUE(f.Background().IsEmpty());
  EXPECT_EQ(dialogs.fileRequests.back().title, "Choose Picture Files");
  dialogs.files.push_back(FileDialogResult{Home() + "/back.png", 1});
  f.CommandOK[2]->click();
  EXPECT_EQ(f.Background().Image().size(), QSize(40, 30));
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  // The paste button's state is refreshed on paint: enabled while the clipboard holds an image,
  // disabled once it holds only text.
  Clipboard::SetImage(red);
  f.Form_Paint();
  EXPECT_TRUE(f.CommandOK[1]->isEnabled());
  f.CommandOK[1]->click();
  EXPECT_EQ(f.Background().Image().size(), QSize(8, 8));
  Clipboard::SetText(QStringLiteral("no picture"));
  f.Form_Paint();
  EXPECT_FALSE(f.CommandOK[1]->isEnabled());
  // The picture control fills the window below its top.
  f.show();
  f.resize(700, 500);
  QApplication::processEvents();
  // Resizing lays the picture control out 11 pixels narrower than the window and 5 pixels short of
  // its bottom.
  EXPECT_EQ(f.wpdlx1->width(), 700 - 11);
  EXPECT_EQ(f.wpdlx1->height(), 500 - f.wpdlx1->y() - 5);
  // A square takes the chosen colour; a cancelled dialog gives it the
  // colour the dialog opened with.
  W().ColorDialogColor = RGB(1, 2, 3);
  // The scripted colour dialog answers twice: a colour for the first double-click and a cancel for
  // the second.
  dialogs.colours = {RGB(10, 20, 30), std::nullopt};
  f.LabelColor_DblClick(4);
  EXPECT_EQ(f.LabelColor[4]->palette().color(QPalette::Window), QColor(10, 20, 30));
  // Picking a colour for a square leaves ColorDialogColor as it was.
  EXPECT_EQ(W().ColorDialogColor, RGB(1, 2, 3));
  f.LabelColor_DblClick(5);
  EXPECT_EQ(f.LabelColor[5]->palette().color(QPalette::Window), QColor(1, 2, 3));
}

TEST_F(HotSpot, TheCommandRefusesWhatItCannotTest) {
  struct Case {
    int side;
    const char* name;
    bool changed;
    const char* message;
  };
  // The size check comes first, so a 16 x 16 icon is refused even though it is marked changed; a
  // 32 x 32 "Untitled" that is unchanged counts as an empty editing area.
  for (const Case& c :
       {Case{16, "small.cur", true, "This function is only for 32x32 cursors."},
        Case{32, "Untitled", false,
             "This function is used for test cursor's Hot Spot, but there is no cursor/icon in editing area."}}) {
    SCOPED_TRACE(c.message);
    W().Icon().Width = W().Icon().Height = static_cast<int16_t>(c.side);
    W().File().FileName = QString::fromLatin1(c.name);
    W().File().Changed = c.changed ? kTrue : kFalse;
    prompter.shown.clear();
    bool shown = false;
    // The runner only records whether the window opened at all, which a refused command must not
    // do.
    FormHotspotRunner() = [&](FormHotspot&) { shown = true; };
    // Toolbar button 14 runs the same hot-spot command as the menu.
    editor->ImageTool.at(14)->click();
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
  }
}

// Every road to the builder and to the hot-spot window lands a pasted block
// first: all 36 pixels of a 6 x 6 block are in the window's picture, in the
// builder's frame file and in the icon afterwards; each road opens its
// window once.
TEST_F(HotSpot, EveryRoadToTheBuilderAndTheHotSpotWindowLandsAPastedBlock) {
  // qRgb(200, 30, 30) is 0xC81E1E, the value blockIn compares after dropping the alpha byte.
  constexpr Rgb kBlock = RGB(200, 30, 30);
  auto blockIn = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0xC81E1Eu;
    return n;
  };
  // A pixel counts as landed in the icon only when it has the block's colour and a black (opaque)
  // mask pixel.
  auto blockInIcon = [&] {
    int n = 0;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) n += W().Pic_Image.Point(x, y) == kBlock && W().Pic_Mask.Point(x, y) == 0;
    return n;
  };
  struct Road {
    const char* name;
    bool builder;
    std::function<void()> run;
  };
  const std::vector<Road> roads = {
      {"Tools > Animation Cursor Builder", true, [&] { editor->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger(); }},
      {"toolbar button 13", true, [&] { editor->ImageTool.at(13)->click(); }},
      {"Tools > Test or Set Hot Spot", false, [&] { editor->Action(QStringLiteral("Menu_ToolsSelection"), 19)->trigger(); }},
      {"toolbar button 14", false, [&] { editor->ImageTool.at(14)->click(); }},
      {"Options > Hot Spot", false, [&] { editor->Action(QStringLiteral("mOptions"), 0)->trigger(); }},
  };
  QImage block(6, 6, QImage::Format_RGB32);
  block.fill(qRgb(200, 30, 30));
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Workspace& w = W();
    w.Icon().Kind = 1;
    w.Icon().HotSpotX = w.Icon().HotSpotY = 20;  // the test cursor's cross away from the block
    w.Pic_Image = Picture(32, 32, RGB(0, 0, 200));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    // The fresh pictures are also stored into the slot, so every road starts from the same icon.
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    Clipboard::SetImage(block);
    // Edit action 5 pastes the clipboard block as a floating selection that has not landed yet, so
    // PasteOn must be set.
    editor->Action(QStringLiteral("Menu_EditSelection"), 5)->trigger();
    ASSERT_TRUE(w.PasteOn);
    int windows = 0, seen = -1;
    // The builder's frame file at index 1 is read as ICO, then button 8 is pressed, the last press
    // in every builder runner in these tests.
    FormAniRunner() = [&](FormAni& d) {
      ++windows;
      QString folder, file;
      GetAniFramePath(folder, file, 1);
      seen = blockIn(QImage(file, "ICO"));
      d.Command1.at(8)->click();
    };
    FormHotspotRunner() = [&](FormHotspot&) {
      ++windows;
      seen = blockIn(QImage(AppFolder() + "/TestHotSpot.cur", "ICO"));
    };
    prompter.shown.clear();
    // Only the builder roads ask this question, and each asks it once.
    prompter.answers = {MsgResult::Yes};  // create an animation cursor
    road.run();
    QApplication::processEvents();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(seen, 36) << (road.builder ? "the frame file" : "the test cursor");
    EXPECT_EQ(blockInIcon(), 36);
    // Landing the paste clears both the paste and the selection-moving state.
    EXPECT_FALSE(w.PasteOn || w.SelMoving);
    if (road.builder) EXPECT_EQ(prompter.shown.size(), 1u) << "one question";
    // The builder leaves animation editing on; it is turned off so the next road starts from a
    // plain cursor.
    AniEditing = false;
  }
}

// A cursor made only of inverted pixels (an I-beam: white over a white
// mask, as the canvas holds them) in the pictures beside the canvas: the
// hot-spot window's picture and its test cursor, the builder's frame cell
// and preview, and the chooser's cells of the slot and of the cursor's
// file show the I-beam as the canvas does, its ground inverted, and
// nothing where the cursor is transparent.
TEST_F(HotSpot, InvertedPixelsShowInThePicturesBesideTheCanvas) {
  constexpr Rgb kWhite = RGB(255, 255, 255);
  // The beam covers columns 14 to 17 and rows 12 to 27, 64 pixels in all.
  auto inBeam = [](int x, int y) { return x >= 14 && x <= 17 && y >= 12 && y <= 27; };
  Workspace& w = W();
  w.Pic_Image = Picture(32, 32, RGB(0, 0, 0));
  w.Pic_Mask = Picture(32, 32, kWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (inBeam(x, y)) w.Pic_Image.PSet(x, y, kWhite);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  const QString file = Home() + "/ibeam.ico";
  // The saved copy is later offered to the builder's chooser as an outside file.
  ASSERT_TRUE(SaveIconFile(file));
  // Every beam pixel shows the ground inverted, opaque; a pixel away from
  // the beam and the hot spot's cross is clear.
  auto beamShown = [&](const QImage& picture, QRgb ground) -> testing::AssertionResult {
    if (picture.size() != QSize(32, 32)) return testing::AssertionFailure() << "no 32 x 32 picture";
    // The expected pixel is the ground with its colour bits flipped and full alpha: a ground of
    // 0xF0F0F0 gives 0xFF0F0F0F.
    const QRgb want = 0xFF000000u | (~ground & 0xFFFFFFu);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (inBeam(x, y) && picture.pixel(x, y) != want)
          return testing::AssertionFailure() << "at (" << x << ", " << y << ") " << std::hex << picture.pixel(x, y)
                                             << ", the ground inverted is " << want;
    // (25, 25) lies outside the beam and outside the cross, whose arms around (5, 7) reach at most
    // column 8 and row 10.
    if (qAlpha(picture.pixel(25, 25)) != 0) return testing::AssertionFailure() << "a transparent pixel shows";
    return testing::AssertionSuccess();
  };

  int windows = 0;
  FormHotspotRunner() = [&](FormHotspot& h) {
    ++windows;
    // Each window's own palette gives the ground its pictures are compared against.
    const QRgb ground = h.palette().color(QPalette::Window).rgb();
    EXPECT_TRUE(beamShown(h.ImagePrv->pixmap().toImage(), ground)) << "the window's picture";
    EXPECT_TRUE(beamShown(pointer.last.pixmap().toImage(), ground)) << "the test cursor";
  };
  editor->Action(QStringLiteral("mOptions"), 0)->trigger();
  QApplication::processEvents();

  FormAniRunner() = [&](FormAni& d) {
    ++windows;
    const QRgb ground = d.palette().color(QPalette::Window).rgb();
    EXPECT_TRUE(beamShown(d.CellPicture(d.ImageAni[0]), ground)) << "the frame cell";
    EXPECT_TRUE(beamShown(d.CellPicture(d.ImagePreview), ground)) << "the preview";
    // Button 1 opens the chooser, whose cell for the current slot must then be on offer.
    d.Command1.at(1)->click();  // the chooser
    ASSERT_TRUE(SlotOffered(w.CurIndex));
    EXPECT_TRUE(beamShown(d.CellPicture(d.ImageIcon[static_cast<size_t>(w.CurIndex)]), ground)) << "the slot's cell";
    dialogs.files.push_back(FileDialogResult{file, 1});
    // The scripted dialog hands over the saved I-beam file, which fills the outside-file cell.
    d.Image2_Click();
    EXPECT_TRUE(beamShown(d.CellPicture(d.ImageIcon[kExternalCell]), ground)) << "the file's cell";
    d.Command1.at(10)->click();
    d.Command1.at(8)->click();
  };
  prompter.answers = {MsgResult::Yes};  // create an animation cursor
  editor->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
  QApplication::processEvents();
  // The hot-spot window and the builder each ran once.
  EXPECT_EQ(windows, 2);
}

// A person builds an animation from a 32 x 32 icon through Tools: New,
// Duplicate, delays, Test, Save; gdk-pixbuf plays the saved file and File >
// Open reads it back.
TEST_F(HotSpot, ToolsBuilderNewDuplicateDelaysTestAndSave) {
  Workspace& w = W();
  w.Icon().Kind = 0;
  w.Icon().HotSpotX = w.Icon().HotSpotY = 0;
  w.File().FileName = QStringLiteral("smile.ico");
  SetCaption();
  bool tested = false, builderStillModal = false;
  // This runner is reached from the builder's Test button; it sets the hot spot to (4, 6), applies
  // and quits, then records whether a modal form is still open.
  FormHotspotRunner() = [&](FormHotspot& h) {
    tested = h.TestCursorName == "TestHotSpot.ani";
    h.TextSize[0]->setText("4");
    h.TextSize[1]->setText("6");
    h.CommandHS->click();
    h.CommandOK[0]->click();
    builderStillModal = W().ModalFormOpen;
  };
  FormAniRunner() = [&](FormAni& d) {
    // The delay box sets the delay of each frame made next: New and Duplicate both get 12, and
    // frame 3, chosen by index 2, is then set to 30, giving 12, 12, 30.
    d.TextDelay->setText("12");
    d.Command1.at(2)->click();  // New: frame 2, blank
    d.Command1.at(3)->click();  // Duplicate frame 1 as frame 2: 1, 2 (copy of 1), 3 (blank)
    d.ImageAni_Click(2);
    d.TextDelay->setText("30");
    d.Command1.at(0)->click();  // Test
    dialogs.files.push_back(FileDialogResult{Home() + "/built.ani", 1});
    d.Command1.at(6)->click();  // Save
    d.Command1.at(8)->click();
  };
  prompter.answers = {MsgResult::Yes};  // create an animation cursor
  editor->Action(QStringLiteral("Menu_ToolsSelection"), 18)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(tested);
  EXPECT_TRUE(builderStillModal) << "the builder is open under the hot-spot window";
  EXPECT_FALSE(W().ModalFormOpen);
  EXPECT_EQ(pointer.restores, 1);
  const QByteArray bytes = ReadAll(Home() + "/built.ani");
  const auto ani = ParseAniFile(bytes);
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->frames.size(), 3u);
  EXPECT_EQ(ani->delays, (std::vector<int16_t>{12, 12, 30}));
  EXPECT_EQ(ani->hotSpotX, 4);
  EXPECT_EQ(ani->hotSpotY, 6);
  // Saving makes the saved file the document's file name.
  EXPECT_EQ(w.File().FileName, "built.ani");

  if (HaveOutside({Outside::Python3, Outside::GdkPixbuf})) {
    const char* script =
        "import sys, gi\n"
        "gi.require_version('GdkPixbuf', '2.0')\n"
        "from gi.repository import GdkPixbuf, GLib\n"
        "anim = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1])\n"
        "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
        "it = anim.get_iter(t)\n"
        "out = []\n"
        "for i in range(3):\n"
        "  pb = it.get_pixbuf(); px = pb.get_pixels(); n = pb.get_n_channels(); s = pb.get_rowstride()\n"
        "  o = 20 * s + 20 * n\n"
        "  a = px[o+3] if n == 4 else 255\n"
        "  out.append('%d,%d,%d,%d/%d' % (px[o], px[o+1], px[o+2], a, it.get_delay_time()))\n"
        "  t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
        "print(' '.join(out))\n";
    QString out;
    ASSERT_EQ(RunProgram(Python3(), {"-c", script, Home() + "/built.ani"}, &out), 0) << out.toStdString();
    // 12 and 30 sixtieths become 200 and 500 ms; frames 1 and 2 show the opaque blue icon, and the
    // blank frame 3 is fully transparent at (20, 20).
    EXPECT_EQ(out.trimmed(), "0,0,200,255/200 0,0,200,255/200 0,0,0,0/500");
  }

  // File > Open reads it back into a fresh slot state.
  FormAniRunner() = nullptr;
  // Kind is set back to 0, so the Kind 2 checked afterwards can only come from the opened file.
  w.Icon().Kind = 0;
  w.File().Changed = kFalse;
  dialogs.files.push_back(FileDialogResult{Home() + "/built.ani", 1});
  editor->Action(QStringLiteral("Menu_FileSelection"), 1)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.Icon().AniFrames, 3);
  EXPECT_EQ(w.Icon().HotSpotX, 4);
}

}  // namespace
}  // namespace gly
