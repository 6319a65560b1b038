// A slot's file through the real main window: an open that does not happen
// leaves the slot as it was (an animation is never overwritten by a
// one-image icon), a save that gives the slot its file keeps that name, a
// file written by one slot is no longer another slot's saved state, Save all
// as Multi-Format Icon adds ".ico" to a bare name, and Undo after Save As
// keeps the pictures under the file they were saved to.  Files are read
// back with gdk-pixbuf and Pillow as well as with the program's own readers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "colour/NewIcon.h"
#include "colour/forms/FormNewIcon.h"
#include "document/Workspace.h"
#include "import/ImportState.h"
#include "iconfile/IconLibrary.h"
#include "iconfile/SaveAs.h"
#include "import/forms/DialogImp.h"
#include "platform/Dialogs.h"
#include "platform/ModulePrinter.h"
#include "platform/Prompter.h"
#include "platform/forms/MainWindow.h"
#include "system/PrintSheet.h"

namespace gly {
namespace {

using namespace gly::test;

// gdk-pixbuf's view of a file: the loader it takes it for and whether it
// animates ("ani animated" for a cursor animation of two frames).
QString PixbufView(const QString& path) {
  if (!HaveOutside({Outside::GdkPixbuf})) return QString();
  QString out;
  RunProgram(Python3(),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, gi\n"
                             "gi.require_version('GdkPixbuf', '2.0')\n"
                             "from gi.repository import GdkPixbuf as G\n"
                             "f = G.Pixbuf.get_file_info(sys.argv[1])[0]\n"
                             "a = G.PixbufAnimation.new_from_file(sys.argv[1])\n"
                             "print(f.get_name() if f else 'none', 'static' if a.is_static_image() else 'animated')\n"),
              path},
             &out);
  return out.trimmed();
}

// The sizes of the images of an icon file, "WxH" each, smallest first, as
// icotool lists them; Pillow must find the same.
QString IcoSizes(const QString& path) {
  QString list, pillow;
  if (RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), path}, &list) != 0) return "icotool: " + list;
  QStringList sizes;
  for (const QString& line : list.split('\n', Qt::SkipEmptyParts)) {
    const QString w = line.section(QLatin1String("--width="), 1).section(' ', 0, 0);
    const QString h = line.section(QLatin1String("--height="), 1).section(' ', 0, 0);
    sizes << w + "x" + h;
  }
  std::sort(sizes.begin(), sizes.end(), [](const QString& a, const QString& b) {
    return a.section('x', 0, 0).toInt() < b.section('x', 0, 0).toInt();
  });
  RunProgram(Python3(),
             {QStringLiteral("-c"),
              QStringLiteral("import sys\nfrom PIL import Image\n"
                             "print(' '.join('%dx%d' % s for s in sorted(Image.open(sys.argv[1]).ico.sizes())))"),
              path},
             &pillow);
  const QString joined = sizes.join(' ');
  return pillow.trimmed() == joined ? joined : joined + " (Pillow: " + pillow.trimmed() + ")";
}

class SlotFileWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    a_ = WriteOneColourIcon("a.ico", RGB(200, 30, 30));
    const QByteArray red = WholeFile(a_);
    const QByteArray green = WholeFile(WriteOneColourIcon("green.ico", RGB(30, 200, 30)));
    walk_ = Home() + "/walk.ani";
    QFile ani(walk_);
    ASSERT_TRUE(ani.open(QIODevice::WriteOnly));
    ani.write(BuildAniFile({red, green}, {10, 10}, 3, 4));
    ani.close();
    walkBytes_ = WholeFile(walk_);
    b_ = WriteOneColourIcon("b.ico", RGB(30, 30, 200), 16);
    QByteArray cursor = WholeFile(b_);
    ASSERT_GE(cursor.size(), 22);
    cursor[2] = 2;
    cur_ = Home() + "/b.cur";
    QFile c(cur_);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(cursor);
    c.close();
    dup_ = WriteOneColourIcon("dup.ico", RGB(90, 90, 90));
    orig_ = WriteOneColourIcon("orig.ico", RGB(10, 120, 10));
    Start();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  // The slot holds the two-frame walk.ani, unchanged or as drawn on.
  void ExpectWalkAnimation(bool changed) {
    EXPECT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(W().File().FileName, "walk.ani");
    EXPECT_EQ(W().File().FilePath, Home() + "/");
    EXPECT_EQ(W().File().Changed != 0, changed);
    EXPECT_EQ(W().Icon().AniFrames, 2);
    EXPECT_EQ(W().Icon().HotSpotX, 3);
    EXPECT_EQ(W().Icon().HotSpotY, 4);
    EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + walk_);
  }
  // File > Save and Save all leave walk.ani an animation of its two frames.
  void ExpectSavesKeepTheAnimation() {
    File(2);  // the builder (nothing written without its Save)
    EXPECT_EQ(WholeFile(walk_), walkBytes_) << "Save wrote over the animation";
    dialogs_.files.push_back(FileDialogResult{walk_, 1});
    File(4);
    const auto ani = ParseAniFile(WholeFile(walk_));
    ASSERT_TRUE(ani) << "Save all left no animation";
    EXPECT_EQ(ani->frames.size(), 2u);
    EXPECT_EQ(PixbufView(walk_), "ani animated");
  }
  // The titles of the file dialogs File > `item` asked, each answered
  // Cancel.
  QStringList SaveDialogsOf(int item) {
    dialogs_.fileRequests.clear();
    dialogs_.files = {std::nullopt, std::nullopt, std::nullopt};
    File(item);
    dialogs_.files.clear();
    QStringList titles;
    for (const FileDialogRequest& r : dialogs_.fileRequests) titles << r.title;
    return titles;
  }
  // File > Exit, quitting whatever is unsaved, and a new run with the files
  // of `commandLine`.
  void Restart(const QStringList& commandLine) {
    prompter_.answers = {MsgResult::Yes, MsgResult::No};
    File(29);
    ASSERT_FALSE(editor_->isVisible()) << "File > Exit did not end";
    EndMainWindow(editor_);
    ForgetEndOfProgram();
    prompter_.answers.clear();
    Start(commandLine);
  }
  // The run ends as in a kill (no exit; what the last event left is
  // written), and the next start restores it.
  void KillAndRestore() {
    QApplication::processEvents();
    EndMainWindow(editor_);
    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    prompter_.shown.clear();
    prompter_.answers.clear();
  }
  // File > New, its discard question answered Yes and the new-icon dialog
  // OK.
  void NewIcon() {
    prompter_.answers = {MsgResult::Yes};
    FormNewIconRunner() = [] {
      FormNewIcon d(MainWindow());
      d.Command1_Click(0);
    };
    File(0);
    FormNewIconRunner() = nullptr;
    prompter_.answers.clear();
  }
  // File > Exit, with the text of the question it asked ("" for none),
  // answered No.
  QString ExitQuestion() {
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};
    File(29);
    prompter_.answers.clear();
    return prompter_.shown.empty() ? QString() : prompter_.shown[0].text;
  }
  struct MountRun {
    bool here = false;
    QString skip;
  };
  MountRun FolderMountedTwice();
  // File > Open of `path` in slot 1, then in slot 2 (left current): the
  // bytes both read.
  QByteArray OpenInTheFirstTwoSlots(const QString& path) {
    const QByteArray bytes = WholeFile(path);
    Slot(0);
    Open(path);
    Slot(1);
    Open(path);
    return bytes;
  }
  // File > Import of `file`: the Open dialog given it, and the image found
  // there at 0-based `image` chosen in the import window.
  void ImportIconOf(const QString& file, int image = 0) {
    dialogs_.previewScripts.push_back({{file}, file, {}});
    DialogImpRunner() = [image] {
      DialogImp d(MainWindow());
      d.show();
      QApplication::processEvents();
      ASSERT_GT(d.LEADImgListImp->count(), image);
      d.LEADImgListImp->item(image)->setSelected(true);
      d.LEADImgListImp->setCurrentRow(image);
      d.OKButton[0]->click();
    };
    File(7);
    DialogImpRunner() = nullptr;
  }
  bool Asked(const QString& end) const {
    for (const MsgRequest& r : prompter_.shown)
      if (r.text.endsWith(end)) return true;
    return false;
  }

  QString a_, b_, cur_, dup_, orig_, walk_;
  QByteArray walkBytes_;
};

// The first road: a drawn-on animation, File > Open a.ico answered Yes,
// its own Save dialog cancelled, "Discard changes?" answered No.
TEST_F(SlotFileWindow, AnOpenAnsweredNoLeavesTheAnimationWhole) {
  Open(walk_);
  ASSERT_EQ(W().Icon().Kind, 2);
  PencilStroke(*editor_, 4);
  prompter_.answers = {MsgResult::Yes, MsgResult::No};
  dialogs_.files.push_back(FileDialogResult{a_, 1});
  dialogs_.files.push_back(std::nullopt);  // "Save Animation Cursor..." cancelled
  File(1);
  ASSERT_TRUE(Asked("Do you want to close it and open another icon file?"));
  ASSERT_TRUE(Asked("Discard changes?"));
  EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Animation Cursor...");
  ExpectWalkAnimation(true);
  ExpectSavesKeepTheAnimation();
}

// The second road: an unchanged animation, File > Open of a file that only
// says it is an icon, answered Yes; the import finds nothing.
TEST_F(SlotFileWindow, AnOpenThatFindsNoIconLeavesTheAnimationWhole) {
  const QString broken = Home() + "/broken.ico";
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("not an icon at all, only some words"));
  f.close();
  Open(walk_);
  prompter_.answers = {MsgResult::Yes};
  Open(broken);
  ASSERT_TRUE(Asked("No icon found in this file."));
  ExpectWalkAnimation(false);
  PencilStroke(*editor_, 4);
  EXPECT_EQ(W().Icon().Kind, 2);
  ExpectSavesKeepTheAnimation();
}

// A changed icon, File > Open of a cursor, "Discard changes?" No: the slot
// is still the icon a.ico, and Save writes an icon file there.
TEST_F(SlotFileWindow, AnOpenOfACursorAnsweredNoLeavesTheIcon) {
  Open(a_);
  PencilStroke(*editor_, 4);
  const Rgb drawn = W().Pic_Image.Point(4, 4);
  prompter_.answers = {MsgResult::No};
  Open(cur_);
  ASSERT_TRUE(Asked("Discard changes?"));
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "a.ico");
  EXPECT_TRUE(W().File().Changed);
  File(2);
  const QByteArray saved = WholeFile(a_);
  ASSERT_GE(saved.size(), 22);
  EXPECT_EQ(saved[2], 1) << "an icon file, not a cursor";
  EXPECT_EQ(PillowPixel(a_, 4, 4), Hex(drawn));
  EXPECT_EQ(PillowPixel(a_, 4, 10), Hex(RGB(200, 30, 30)));
}

// Save all on an animation saved under a new name in its Save dialog: the
// slot is the new file, saved, and the next Save all proposes it.
TEST_F(SlotFileWindow, SaveAllKeepsTheNameTheAnimationWasSavedUnder) {
  Open(walk_);
  PencilStroke(*editor_, 4);
  const QString walk2 = Home() + "/walk2.ani";
  dialogs_.files.push_back(FileDialogResult{walk2, 1});
  File(4);
  const auto ani = ParseAniFile(WholeFile(walk2));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->frames.size(), 2u);
  EXPECT_EQ(PixbufView(walk2), "ani animated");
  EXPECT_EQ(WholeFile(walk_), walkBytes_);
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName, "walk2.ani");
  EXPECT_FALSE(W().File().Changed);
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + walk2);
  EXPECT_EQ(SlotListPath[0], walk2);

  PencilStroke(*editor_, 6);
  File(4);  // its Save dialog cancelled
  ASSERT_FALSE(dialogs_.fileRequests.empty());
  EXPECT_EQ(dialogs_.fileRequests.back().title, "Save Animation Cursor...");
  EXPECT_TRUE(dialogs_.fileRequests.back().fileName.endsWith("walk2.ani")) << dialogs_.fileRequests.back().fileName.toStdString();
}

// walk.ani opened, a frame duplicated in the builder and Quit; File > Save
// brings the builder again, Quit: the slot is changed, and the Save items
// say so with the exit's list.  Save all then writes the three frames.
TEST_F(SlotFileWindow, TheSaveItemsFollowAnAnimationChangedInTheBuilder) {
  int shown = 0;
  FormAniRunner() = [&shown](FormAni& d) {
    if (shown++ == 0) d.Command1.at(3)->click();  // Duplicate
    d.Command1.at(8)->click();                      // Quit
  };
  Open(walk_);
  File(2);
  FormAniRunner() = nullptr;
  ASSERT_EQ(shown, 2);
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().Icon().AniFrames, 3);
  EXPECT_EQ(W().File().FileName, "walk.ani");
  EXPECT_TRUE(W().File().Changed);
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_FileSelection"), 2)->isEnabled()) << "Save";
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_FileSelection"), 4)->isEnabled()) << "Save all";
  EXPECT_TRUE(editor_->ImageTool[3]->isEnabled()) << "the Save button";
  prompter_.shown.clear();
  prompter_.answers = {MsgResult::No};
  File(29);
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_TRUE(prompter_.shown[0].text.startsWith(QString("Cursor No.1 walk.ani") + QChar(13)))
      << prompter_.shown[0].text.toStdString();
  ASSERT_TRUE(editor_);

  dialogs_.files.push_back(FileDialogResult{walk_, 1});
  File(4);
  const auto ani = ParseAniFile(WholeFile(walk_));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->frames.size(), 3u);
  EXPECT_EQ(PixbufView(walk_), "ani animated");
  EXPECT_FALSE(W().File().Changed);
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_FileSelection"), 4)->isEnabled());
}

// Slots 3 and 4 both open dup.ico and draw.  File > Save of slot 4 leaves
// slot 3's pictures in no file: it is changed, and Exit lists it.  Save all
// then asks Save as for slot 3, whose drawing goes to the name given,
// rather than write it over slot 4's save, and writes slot 4 to dup.ico.
TEST_F(SlotFileWindow, AFileWrittenForOneSlotIsNoLongerAnothersSavedState) {
  const QString& dup = dup_;
  Slot(2);
  Open(dup);
  PencilStroke(*editor_, 4);
  const Rgb third = W().Pic_Image.Point(4, 4);
  Slot(3);
  Open(dup);
  PencilStroke(*editor_, 8, Qt::RightButton);
  const Rgb fourth = W().Pic_Image.Point(4, 8);
  ASSERT_NE(third, fourth);

  File(2);
  EXPECT_EQ(PillowPixel(dup, 4, 8), Hex(fourth));
  EXPECT_FALSE(W().OpenFiles[3].Changed);
  EXPECT_TRUE(W().OpenFiles[2].Changed) << "slot 3's drawing is in no file";
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_FileSelection"), 4)->isEnabled());

  // Exit lists slot 3 (answered No: the run goes on).
  prompter_.shown.clear();
  prompter_.answers = {MsgResult::No};
  File(29);
  ASSERT_FALSE(prompter_.shown.empty());
  EXPECT_TRUE(prompter_.shown[0].text.startsWith(QString("Icon No.3 dup.ico") + QChar(13) + QChar(13) + "The icons"))
      << prompter_.shown[0].text.toStdString();
  ASSERT_TRUE(editor_);

  PencilStroke(*editor_, 10, Qt::RightButton);  // slot 4 changes again
  const QString dup3 = Home() + "/dup3.ico";
  const size_t asked = dialogs_.fileRequests.size();
  dialogs_.files.push_back(FileDialogResult{dup3, 1});
  File(4);
  ASSERT_EQ(dialogs_.fileRequests.size(), asked + 1) << "Save as for the slot whose file slot 4 wrote";
  const FileDialogRequest& r = dialogs_.fileRequests.back();
  EXPECT_TRUE(r.title.startsWith("Save All : dup.ico ( #3 )")) << r.title.toStdString();
  EXPECT_TRUE(r.flags & 0x2) << "the dialog asks before replacing a file";
  EXPECT_EQ(PillowPixel(dup3, 4, 4), Hex(third));
  EXPECT_EQ(PillowPixel(dup3, 4, 8), Hex(RGB(90, 90, 90)));
  EXPECT_EQ(PillowPixel(dup, 4, 8), Hex(fourth));
  EXPECT_EQ(PillowPixel(dup, 4, 4), Hex(RGB(90, 90, 90)));
  EXPECT_FALSE(W().OpenFiles[2].Changed);
  EXPECT_FALSE(W().OpenFiles[3].Changed);
  EXPECT_EQ(W().OpenFiles[2].FileName, "dup3.ico");
  EXPECT_EQ(W().OpenFiles[3].FileName, "dup.ico");
}

// A save that writes a copy over the file another slot names (a cursor
// copy of an icon; a Multi-Format Icon) leaves that slot changed.
TEST_F(SlotFileWindow, ACopyOverAnotherSlotsFileLeavesItChanged) {
  Open(cur_);
  ASSERT_EQ(W().Icon().Kind, 1);
  Slot(1);
  Open(a_);
  dialogs_.files.push_back(FileDialogResult{cur_, 2});
  File(3);
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("icotool"), cur_, &out), 0);
  EXPECT_TRUE(out.startsWith("32 32")) << "the icon's copy, not the 16-pixel cursor";
  EXPECT_EQ(W().File().FileName, "a.ico") << "a cursor copy of an icon is not the icon's file";
  EXPECT_FALSE(W().OpenFiles[1].Changed);
  EXPECT_TRUE(W().OpenFiles[0].Changed);

  Slot(2);
  Open(b_);
  prompter_.answers = {MsgResult::Yes};
  dialogs_.files.push_back(FileDialogResult{a_, 1});
  File(5);
  ASSERT_EQ(static_cast<uint8_t>(WholeFile(a_)[4]), 3) << "three icons in one file";
  EXPECT_TRUE(W().OpenFiles[1].Changed) << "a.ico no longer holds slot 2's one picture";
  EXPECT_FALSE(W().OpenFiles[2].Changed);
}

// Slot 4 holds an icon (a cursor) file; slot 5 imports its image, draws and
// saves it back into that file.  Slot 4 no longer has its pictures there:
// it is changed, Exit lists it, and Save all asks its Save dialog before
// writing that file (cancelled here: the file keeps what Save Back wrote).
TEST_F(SlotFileWindow, SaveBackLeavesAnotherSlotNamingItsFileChanged) {
  for (const bool cursor : {false, true}) {
    SCOPED_TRACE(cursor ? "cursor" : "icon");
    if (cursor) {
      EndMainWindow(editor_);
      SetUp();
    }
    const QString file = cursor ? cur_ : a_;
    const QString name = QFileInfo(file).fileName();
    const QString reader = cursor ? QStringLiteral("icotool") : QStringLiteral("pillow");
    const QString before = PillowPixel(file, 4, 4, reader);
    Slot(3);
    Open(file);
    ASSERT_EQ(W().File().FileName, name);
    Slot(4);
    ImportIconOf(file);
    ASSERT_TRUE(W().IconSource[4].Taken);
    ASSERT_GT(W().IconSource[4].Position, 0);
    PencilStroke(*editor_, 4, Qt::RightButton);
    const QString drawn = Hex(W().Pic_Image.Point(4, 4));
    ASSERT_NE(drawn, before);
    prompter_.answers = {MsgResult::Yes};
    File(10);
    ASSERT_TRUE(QFile::exists(file + ".001"));
    ASSERT_EQ(PillowPixel(file, 4, 4, reader), drawn) << "Save Back wrote the drawing";
    EXPECT_TRUE(W().OpenFiles[3].Changed) << "slot 4's picture is in no file";
    EXPECT_TRUE(W().OpenFiles[4].Changed);
    EXPECT_EQ(W().OpenFiles[3].FileName, name);
    EXPECT_EQ(W().IconInfo[4].Kind, cursor ? 1 : 0);
    EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_FileSelection"), 4)->isEnabled());

    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};
    File(29);
    ASSERT_FALSE(prompter_.shown.empty());
    EXPECT_TRUE(prompter_.shown[0].text.startsWith((cursor ? "Cursor No.4 " : "Icon No.4 ") + name + QChar(13)))
        << prompter_.shown[0].text.toStdString();
    ASSERT_TRUE(editor_);

    const size_t asked = dialogs_.fileRequests.size();
    File(4);
    ASSERT_GT(dialogs_.fileRequests.size(), asked) << "Save all asks before writing " << name.toStdString();
    const FileDialogRequest& r = dialogs_.fileRequests[asked];
    EXPECT_TRUE(r.title.startsWith("Save All : " + name + " ( #4 )")) << r.title.toStdString();
    EXPECT_TRUE(r.fileName.endsWith(QFileInfo(name).completeBaseName())) << r.fileName.toStdString();
    EXPECT_TRUE(r.flags & 0x2) << "the dialog asks before replacing a file";
    EXPECT_EQ(PillowPixel(file, 4, 4, reader), drawn) << "the Save Back result stays";
    EXPECT_TRUE(W().OpenFiles[3].Changed);
  }
}

// Save all as Multi-Format Icon with a name typed without an extension
// writes name.ico; an existing name.ico is asked about, and No writes
// nothing.
TEST_F(SlotFileWindow, AMultiFormatIconNameTakesTheIconExtension) {
  Open(a_);
  Slot(1);
  Open(b_);
  const QString bare = Home() + "/multi";
  prompter_.answers = {MsgResult::Yes};
  dialogs_.files.push_back(FileDialogResult{bare, 1});
  File(5);
  EXPECT_FALSE(QFile::exists(bare));
  const QByteArray m = WholeFile(bare + ".ico");
  ASSERT_GE(m.size(), 38);
  EXPECT_EQ(static_cast<uint8_t>(m[4]), 2);
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("icotool"), bare + ".ico", &out), 0);
  EXPECT_TRUE(out.startsWith("32 32") || out.startsWith("16 16")) << out.left(20).toStdString();

  prompter_.shown.clear();
  prompter_.answers = {MsgResult::Yes, MsgResult::No};
  dialogs_.files.push_back(FileDialogResult{bare, 1});
  QFile::remove(bare + ".ico");
  QFile old(bare + ".ico");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("kept");
  old.close();
  File(5);
  ASSERT_EQ(prompter_.shown.size(), 2u);
  EXPECT_TRUE(prompter_.shown[1].text.startsWith("multi.ico already exists.")) << prompter_.shown[1].text.toStdString();
  EXPECT_EQ(WholeFile(bare + ".ico"), QByteArray("kept"));
}

// Three pencil pixels on a 24-bit icon, then File > Exit answered No: the
// canvas behind "Icons have changed" and after it shows the pixels, as the
// file Save writes holds them.
TEST_F(SlotFileWindow, TheCanvasBehindTheExitQuestionShowsTheLastStroke) {
  struct Watching : ScriptedPrompter {
    MsgResult Show(const MsgRequest& r) override {
      behind = PaintedNow(canvas);
      return ScriptedPrompter::Show(r);
    }
    QWidget* canvas = nullptr;
    QImage behind;
  } watching;
  watching.canvas = editor_->Pic_Edit;
  Open(a_);
  const QImage plain = PaintedNow(editor_->Pic_Edit);
  editor_->ImageDrawtool.at(kToolPencil)->click();
  for (int x : {3, 5, 7}) {
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x, 4);
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x, 4);
  }
  QApplication::processEvents();
  const QImage drawn = PaintedNow(editor_->Pic_Edit);
  ASSERT_NE(drawn, plain);
  Prompter::Install(&watching);
  watching.answers = {MsgResult::No};
  File(29);
  Prompter::Install(&prompter_);
  ASSERT_EQ(watching.shown.size(), 1u);
  EXPECT_EQ(watching.shown[0].title, "Icons have changed");
  EXPECT_EQ(watching.behind, drawn) << "the canvas behind the question lost the stroke";
  EXPECT_EQ(PaintedNow(editor_->Pic_Edit), drawn) << "the canvas after the question lost the stroke";
  File(2);
  EXPECT_EQ(PillowPixel(a_, 5, 4), Hex(W().Pic_Image.Point(5, 4)));
}

// A cursor (32 x 32, its hot spot at `hot`) in the slot, the 16 x 16 b.ico
// opened into it, Save as with the Cursor type: the cursor written keeps the
// hot spot where the smaller picture has it, else takes the picture's last
// column and row.  icotool lists the hot spot, Pillow reads the cursor.
TEST_F(SlotFileWindow, ACursorsHotSpotStaysOnASmallerPictureOpenedIntoItsSlot) {
  REQUIRE_OUTSIDE(Outside::Icotool, Outside::Pillow);
  struct Case {
    QPoint hot, written;
  };
  for (const Case& c : {Case{{16, 16}, {15, 15}}, Case{{5, 6}, {5, 6}}, Case{{3, 31}, {3, 15}}}) {
    SCOPED_TRACE(std::to_string(c.hot.x()) + ", " + std::to_string(c.hot.y()));
    QByteArray cursor = WholeFile(a_);
    cursor[2] = 2;
    cursor[10] = static_cast<char>(c.hot.x());
    cursor[12] = static_cast<char>(c.hot.y());
    const QString big = Home() + "/big.cur", small = Home() + "/small.cur";
    WriteFileBytes(big, cursor);
    Open(big);
    ASSERT_EQ(W().Icon().Kind, 1);
    ASSERT_EQ(W().Icon().HotSpotX, c.hot.x());
    Open(b_);
    ASSERT_EQ(W().Icon().Width, 16);
    QFile::remove(small);
    dialogs_.files.push_back(FileDialogResult{small, 2});
    File(3);
    const QByteArray b = WholeFile(small);
    ASSERT_GE(b.size(), 22);
    EXPECT_EQ(QPoint(b[10], b[12]), c.written);
    QString listed;
    ASSERT_EQ(RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), small}, &listed), 0);
    EXPECT_TRUE(listed.contains(QStringLiteral("--width=16 --height=16"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("--hotspot-x=%1 --hotspot-y=%2").arg(c.written.x()).arg(c.written.y())))
        << listed.toStdString();
    QString read;
    ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), small, &read), 0) << read.toStdString();
    EXPECT_EQ(read.section('\n', 0, 0), "16 16");
  }
}

// Save as with a name typed with a four-letter extension of a type the
// program writes, whatever type is chosen: the file holds that type (as
// ImageMagick reads it), the slot keeps its own file, and Save (Ctrl+S)
// then writes the icon there, never into the picture.
TEST_F(SlotFileWindow, AFourLetterExtensionTypedWritesItsOwnType) {
  REQUIRE_OUTSIDE(Outside::Magick);
  SetDialogJpgRunner([] {});  // the JPEG options as they are
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_FileSelection"), 3)->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_FileSelection"), 2)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  struct Case {
    const char* typed;
    int type;  // the Save dialog's type chosen: Icon Files, PNG Files, Windows Bitmap
    const char* format;
  };
  for (const Case& c : {Case{"v1.wbmp", 1, "WBMP"}, Case{"v2.jpeg", 6, "JPEG"}, Case{"v3.tiff", 8, "TIFF"},
                        Case{"v4.JPEG", 1, "JPEG"}}) {
    SCOPED_TRACE(c.typed);
    Open(a_);
    PencilStroke(*editor_, 4);
    const QString picture = Home() + "/" + c.typed;
    dialogs_.files.push_back(FileDialogResult{picture, c.type});
    File(3);
    QString format;
    ASSERT_EQ(RunProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m"), picture}, &format), 0)
        << format.toStdString();
    EXPECT_EQ(format.trimmed(), c.format);
    EXPECT_EQ(QDir(Home()).entryList({QStringLiteral("v*")}).size(), 1) << "one file, under the name typed";
    EXPECT_EQ(W().File().FileName, "a.ico");
    EXPECT_TRUE(W().File().Changed);
    const QByteArray written = WholeFile(picture);
    File(2);
    EXPECT_EQ(WholeFile(picture), written);
    EXPECT_FALSE(W().File().Changed);
    EXPECT_EQ(PillowPixel(a_, 4, 4), Hex(W().Pic_Image.Point(4, 4)));
    QFile::remove(picture);
  }
}

// Open orig.ico, draw, Save As new.ico, Undo, draw again, Save: new.ico
// takes the drawing, orig.ico keeps its bytes.
TEST_F(SlotFileWindow, UndoAfterSaveAsKeepsTheNewFile) {
  const QString& orig = orig_;
  const QByteArray origBytes = WholeFile(orig);
  Open(orig);
  PencilStroke(*editor_, 4);
  const QString fresh = Home() + "/new.ico";
  dialogs_.files.push_back(FileDialogResult{fresh, 1});
  File(3);
  ASSERT_EQ(W().File().FileName, "new.ico");
  Edit(0);
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(10, 120, 10));
  EXPECT_EQ(W().File().FileName, "new.ico");
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + fresh);
  PencilStroke(*editor_, 8);
  const Rgb drawn = W().Pic_Image.Point(4, 8);
  const size_t asked = dialogs_.fileRequests.size();
  File(2);
  EXPECT_EQ(dialogs_.fileRequests.size(), asked) << "Save asks nothing of a named icon";
  EXPECT_EQ(WholeFile(orig), origBytes);
  EXPECT_EQ(PillowPixel(fresh, 4, 8), Hex(drawn));
  EXPECT_EQ(PillowPixel(fresh, 4, 4), Hex(RGB(10, 120, 10)));
  EXPECT_FALSE(W().File().Changed);
}

// Another program rewrites a file while a slot shows it: the slot has not
// seen those bytes, so Save and Save all ask for its name (cancelled here:
// the file keeps the other program's picture) rather than write over them.
// The name given then takes the slot's picture.
TEST_F(SlotFileWindow, AFileAnotherProgramRewroteWhileItsSlotIsOpenIsNotWrittenOverUnasked) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  Open(orig_);
  PencilStroke(*editor_, 4);
  const Rgb drawn = W().Pic_Image.Point(4, 4);
  const QByteArray theirs = WholeFile(dup_);
  WriteFileBytes(orig_, theirs);  // another program
  EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : orig.ico ( No.1 )"}) << "Save wrote over the other program's file";
  EXPECT_EQ(SaveDialogsOf(4), QStringList{"Save All : orig.ico ( #1 )"})
      << "Save all wrote over the other program's file";
  EXPECT_EQ(WholeFile(orig_), theirs);
  EXPECT_TRUE(W().File().Changed);
  const QString mine = Home() + "/mine.ico";
  dialogs_.files.push_back(FileDialogResult{mine, 1});
  File(2);
  EXPECT_EQ(PillowPixel(mine, 4, 4), Hex(drawn));
  EXPECT_EQ(WholeFile(orig_), theirs);
  EXPECT_FALSE(W().File().Changed);
  // Its own save since: written without a question.
  PencilStroke(*editor_, 6);
  EXPECT_EQ(SaveDialogsOf(2), QStringList{});
  EXPECT_EQ(PillowPixel(mine, 4, 6), Hex(W().Pic_Image.Point(4, 6)));
}

// The test again in a mount namespace of its own, where lib/ is mounted at
// view/ too (a bind mount: the same file under two paths that no link
// joins).  `here` in that run, with lib/a.ico in place; in the first run
// the other's outcome is reported, or `skip` says why none could run (no
// namespace or mount can be made here).
SlotFileWindow::MountRun SlotFileWindow::FolderMountedTwice() {
  constexpr int kNoMount = 77;
  if (!qEnvironmentVariableIsSet("GLYPHORA_TEST_BIND_CHILD")) {
    if (qEnvironmentVariableIsSet("GLYPHORA_TEST_NO_MOUNTS")) return {false, QStringLiteral("no mounts on this run")};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GLYPHORA_TEST_BIND_CHILD", "1");
    QString out;
    bool passed = false;
    const int code = RunThisTestAgain(env, out, {"unshare", "-m", "--propagation", "private"}, &passed);
    if (code == kNoMount || !out.contains("[ RUN")) return {false, "no mount namespace here: " + out.left(200)};
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(passed) << out.toStdString();
    return {};
  }
  const QString lib = Home() + "/lib", view = Home() + "/view";
  EXPECT_TRUE(QDir().mkpath(lib));
  EXPECT_TRUE(QDir().mkpath(view));
  WriteFileBytes(lib + "/a.ico", WholeFile(a_));
  if (::mount(QFile::encodeName(lib).constData(), QFile::encodeName(view).constData(), nullptr, MS_BIND, nullptr) != 0) {
    std::fflush(stdout);
    std::_Exit(kNoMount);
  }
  EXPECT_TRUE(QFileInfo::exists(view + "/a.ico"));
  return {true, QString()};
}

// One folder mounted at two places, a.ico named by each on the command
// line.  Save all writes slot 1's drawing and asks for slot 2's name
// (cancelled) rather than write slot 2's older picture back over it; slot 2
// counts as changed, and Exit lists it.  Where no mount namespace can be
// made the test is skipped.
TEST_F(SlotFileWindow, AFolderMountedAtTwoPlacesHoldsOneFile) {
  const MountRun mounted = FolderMountedTwice();
  if (!mounted.skip.isEmpty()) GTEST_SKIP() << mounted.skip.toStdString();
  if (!mounted.here) return;
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString lib = Home() + "/lib", view = Home() + "/view";
  Restart({lib + "/a.ico", view + "/a.ico"});
  ASSERT_EQ(W().OpenFiles[0].FilePath, lib + "/");
  ASSERT_EQ(W().OpenFiles[1].FilePath, view + "/");
  Slot(0);
  PencilStroke(*editor_, 5);
  const Rgb drawn = W().Pic_Image.Point(4, 5);
  EXPECT_EQ(SaveDialogsOf(4), QStringList{"Save All : a.ico ( #2 )"}) << "slot 2 was written over the save";
  EXPECT_EQ(PillowPixel(lib + "/a.ico", 4, 5), Hex(drawn));
  EXPECT_TRUE(W().OpenFiles[1].Changed);
  EXPECT_TRUE(ExitQuestion().startsWith("Icon No.2 a.ico")) << "Exit did not list slot 2";
  ::umount2(QFile::encodeName(view).constData(), MNT_DETACH);
}

// The same file through each mount, both opened with File > Open (so that
// neither counts as changed before): slot 1's Save leaves slot 2 changed,
// its Save asks for a name (cancelled), and Exit lists it rather than drop
// its picture without a word.
TEST_F(SlotFileWindow, AFileOpenedThroughEachMountOfItsFolderIsOneFile) {
  const MountRun mounted = FolderMountedTwice();
  if (!mounted.skip.isEmpty()) GTEST_SKIP() << mounted.skip.toStdString();
  if (!mounted.here) return;
  const QString lib = Home() + "/lib", view = Home() + "/view";
  Open(lib + "/a.ico");
  Slot(1);
  Open(view + "/a.ico");
  ASSERT_EQ(W().OpenFiles[1].FilePath, view + "/");
  ASSERT_FALSE(W().OpenFiles[0].Changed || W().OpenFiles[1].Changed);
  Slot(0);
  PencilStroke(*editor_, 5);
  EXPECT_EQ(SaveDialogsOf(2), QStringList{});
  EXPECT_TRUE(W().OpenFiles[1].Changed) << "slot 2 still counts as what its file holds";
  Slot(1);
  EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : a.ico ( No.2 )"});
  EXPECT_TRUE(ExitQuestion().startsWith("Icon No.2 a.ico")) << "Exit dropped slot 2's picture without a word";
  ::umount2(QFile::encodeName(view).constData(), MNT_DETACH);
}

// What a slot saved counts as seen in the next run too: orig.ico drawn on
// and saved, File > Exit, a new start; Undo gives the slot its picture and
// name back, and Save writes it without a question, as it does within one
// run; the canvas is what the file holds.  The same after that second run
// is killed and restored.
TEST_F(SlotFileWindow, WhatASlotSavedCountsAsSeenInTheNextRun) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "the next run killed and restored" : "the next run");
    const QString file = killed ? a_ : orig_;
    Slot(0);
    Open(file);
    PencilStroke(*editor_, 4);
    ASSERT_EQ(SaveDialogsOf(2), QStringList{});
    Restart({});
    Edit(0);
    ASSERT_EQ(W().File().FilePath + W().File().FileName, file) << "Undo gave the name back no more";
    if (killed) {
      KillAndRestore();
      ASSERT_EQ(W().File().FilePath + W().File().FileName, file);
    }
    const Rgb shown = W().Pic_Image.Point(4, 4);
    EXPECT_EQ(SaveDialogsOf(2), QStringList{}) << "Save asked for a name over the slot's own save";
    EXPECT_EQ(PillowPixel(file, 4, 4), Hex(shown));
    EXPECT_FALSE(W().File().Changed);
  }
}

// Two slots of orig.ico, both opened with File > Open; slot 2 is drawn on,
// undone and saved, which writes the very bytes slot 1 read.  Slot 1 still
// holds what its file holds: its Save writes without a question, and Exit
// lists nothing.
TEST_F(SlotFileWindow, AnotherSlotsSaveOfTheBytesASlotReadTakesNothingFromIt) {
  const QByteArray original = WholeFile(orig_);
  Open(orig_);
  Slot(1);
  Open(orig_);
  PencilStroke(*editor_, 4);
  Edit(0);
  ASSERT_EQ(SaveDialogsOf(2), QStringList{});
  ASSERT_EQ(WholeFile(orig_), original) << "the save wrote other bytes: no case of the same bytes";
  ASSERT_FALSE(W().OpenFiles[1].Changed);
  EXPECT_FALSE(W().OpenFiles[0].Changed) << "slot 1 counts as changed";
  Slot(0);
  EXPECT_EQ(SaveDialogsOf(2), QStringList{}) << "Save asked for a name over bytes slot 1 read";
  EXPECT_EQ(ExitQuestion(), QString());
}

// Slots 1 and 2 both open orig.ico.  Slot 2 draws, saves, undoes and saves
// again, which puts back the very bytes slot 1 read: slot 1's own picture
// is in the file again, so that its drawing is written there without a
// question; slot 2's picture is then in no file, and Exit lists it.
TEST_F(SlotFileWindow, AFileThatGetsBackTheBytesASlotReadIsNoLongerWrittenOverForIt) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QByteArray original = OpenInTheFirstTwoSlots(orig_);
  PencilStroke(*editor_, 4);
  ASSERT_EQ(SaveDialogsOf(2), QStringList{});
  ASSERT_NE(WholeFile(orig_), original);
  Edit(0);
  ASSERT_EQ(SaveDialogsOf(2), QStringList{});
  ASSERT_EQ(WholeFile(orig_), original) << "the save wrote other bytes: no case of the same bytes";
  Slot(0);
  PencilStroke(*editor_, 6);
  const Rgb drawn = W().Pic_Image.Point(4, 6);
  EXPECT_EQ(SaveDialogsOf(2), QStringList{}) << "Save asked for a name over bytes slot 1 read";
  EXPECT_EQ(PillowPixel(orig_, 4, 6), Hex(drawn));
  EXPECT_FALSE(W().OpenFiles[0].Changed);
  // Slot 2's picture is in no file now.
  EXPECT_TRUE(W().OpenFiles[1].Changed);
  EXPECT_TRUE(ExitQuestion().startsWith("Icon No.2 orig.ico" + QString(QChar(13))));
}

// Slots 1 and 2 both open orig.ico; slot 1 draws and saves.  Slot 2's Save
// asks for a name (its file holds slot 1's save), and the user gives the
// same name: the file holds again the bytes slot 1 once read, but slot 1's
// drawing is in no file.  Slot 1 stays changed and Exit lists it.
TEST_F(SlotFileWindow, ASaveThatPutsBackBytesASlotReadLeavesItsUnsavedDrawingChanged) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QByteArray original = OpenInTheFirstTwoSlots(orig_);
  Slot(0);
  PencilStroke(*editor_, 4);
  const Rgb drawn = W().Pic_Image.Point(4, 4);
  ASSERT_EQ(SaveDialogsOf(2), QStringList{});
  ASSERT_EQ(PillowPixel(orig_, 4, 4), Hex(drawn));
  ASSERT_FALSE(W().OpenFiles[0].Changed);
  Slot(1);
  ASSERT_TRUE(W().File().Changed) << "slot 2's picture is in no file";
  const size_t asked = dialogs_.fileRequests.size();
  dialogs_.files.push_back(FileDialogResult{orig_, 1});
  File(2);
  ASSERT_EQ(dialogs_.fileRequests.size(), asked + 1) << "slot 2's Save wrote over slot 1's save unasked";
  ASSERT_EQ(WholeFile(orig_), original) << "slot 2's save wrote other bytes than slot 1 read";
  EXPECT_FALSE(W().OpenFiles[1].Changed);
  EXPECT_TRUE(W().OpenFiles[0].Changed) << "slot 1's drawing is in no file";
  EXPECT_TRUE(ExitQuestion().startsWith("Icon No.1 orig.ico" + QString(QChar(13))));
}

// Save all as Multi-Format Icon (F4) into the current slot's own file: the
// file holds every slot's image, which the slot never wrote there.  A
// rectangle drawn in that slot, File > Save asks for a name rather than
// write its one image over the others, and the file keeps both sizes.
TEST_F(SlotFileWindow, AMultiFormatIconOverTheCurrentSlotsFileIsNotWrittenOverUnasked) {
  REQUIRE_OUTSIDE(Outside::Icotool, Outside::Pillow);
  Open(a_);  // 32 x 32
  Slot(1);
  Open(b_);  // 16 x 16
  Slot(0);
  QAction* f4 = editor_->Action(QStringLiteral("Menu_FileSelection"), 5);
  ASSERT_EQ(f4->shortcut(), QKeySequence(Qt::Key_F4));
  prompter_.answers = {MsgResult::Yes};
  dialogs_.files.push_back(FileDialogResult{a_, 1});
  f4->trigger();
  QApplication::processEvents();
  prompter_.answers.clear();
  ASSERT_EQ(W().CurIndex, 0);
  ASSERT_EQ(IcoSizes(a_), "16x16 32x32");
  const QByteArray multi = WholeFile(a_);

  editor_->ImageDrawtool.at(kToolRectangle)->click();
  SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2, 2);
  SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 9, 9);
  SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 9, 9);
  QApplication::processEvents();
  ASSERT_TRUE(W().File().Changed);
  QAction* save = editor_->Action(QStringLiteral("Menu_FileSelection"), 2);
  ASSERT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : a.ico ( No.1 )"}) << "Save wrote one image over the icon's two";
  EXPECT_TRUE(WholeFile(a_) == multi) << "the file changed";
  EXPECT_EQ(IcoSizes(a_), "16x16 32x32");
  EXPECT_TRUE(ExitQuestion().startsWith("Icon No.1 a.ico" + QString(QChar(13))));
}

// Every writer of a file but the slot's own save leaves the current slot
// naming that file asking, as another program's write does: Save asks for a
// name (cancelled here: the file keeps what the writer put there) and Exit
// lists the slot.
TEST_F(SlotFileWindow, EveryOtherWriterOfTheCurrentSlotsFileLeavesItAsking) {
  struct Writer {
    const char* what;
    std::function<void()> write;
  };
  // File > Save As to a.EXT, a link to a.ico, with that type chosen.
  const auto saveAsThroughLink = [this](const QString& ext, int filterIndex) {
    const QString link = Home() + "/a." + ext;
    ASSERT_EQ(::symlink("a.ico", QFile::encodeName(link).constData()), 0);
    dialogs_.files.push_back(FileDialogResult{link, filterIndex});
    File(3);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
  };
  const Writer writers[] = {
      {"palette", [this] {
         dialogs_.files.push_back(FileDialogResult{a_, 1});
         editor_->Action(QStringLiteral("Menu_ColorSelection"), 5)->trigger();
       }},
      // File > Save As writes by the extension typed, whatever type is
      // chosen: another type lands in a.ico only through a link to it.
      {"icon library (File > Save As, through a link)", [this, &saveAsThroughLink] {
         saveAsThroughLink("icl", 3);
         EXPECT_TRUE(WholeFile(a_).startsWith("MZ")) << "no icon library in a.ico";
       }},
      {"bitmap export (File > Save As, through a link)", [this, &saveAsThroughLink] {
         saveAsThroughLink("bmp", 8);
         EXPECT_TRUE(WholeFile(a_).startsWith("BM")) << "no bitmap in a.ico";
         EXPECT_EQ(PillowPixel(a_, 4, 4), Hex(RGB(200, 30, 30)));
       }},
      {"PNG export (File > Save As, through a link)", [this, &saveAsThroughLink] {
         saveAsThroughLink("png", 6);
         EXPECT_TRUE(WholeFile(a_).startsWith("\x89PNG\r\n\x1a\n")) << "no PNG in a.ico";
         EXPECT_EQ(PillowPixel(a_, 4, 4), Hex(RGB(200, 30, 30)));
       }},
      {"Save Back", [this] {
         // Imported from a.ico (the slot becomes untitled), saved as a.ico,
         // drawn on and saved back into a.ico.
         ImportIconOf(a_);
         ASSERT_EQ(W().IconSource[W().CurIndex].SourcePath, a_);
         dialogs_.files.push_back(FileDialogResult{a_, 1});
         File(3);
         ASSERT_EQ(W().File().FilePath + W().File().FileName, a_);
         ASSERT_FALSE(W().File().Changed);
         PencilStroke(*editor_, 4, Qt::RightButton);
         const QString drawn = Hex(W().Pic_Image.Point(4, 4));
         prompter_.answers = {MsgResult::Yes};
         File(10);
         ASSERT_TRUE(QFile::exists(a_ + ".001")) << "no Save Back";
         EXPECT_EQ(PillowPixel(a_, 4, 4), drawn) << "Save Back wrote the drawing";
       }},
      {"print to file", [this] {
         ModulePrinter printer;
         ASSERT_TRUE(printer.WritesPdf());
         printer.SetOutputFile(a_);
         PrintSheet sheet;
         sheet.Checked[0] = true;
         sheet.Shape[0] = SheetBox{20, 20, 32, 32, true};
         EXPECT_TRUE(PrintIcon(sheet, printer));
       }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(writer.what);
    if (editor_) EndMainWindow(editor_);
    SetUp();
    Open(a_);
    const QByteArray before = WholeFile(a_);
    writer.write();
    QApplication::processEvents();
    const QByteArray written = WholeFile(a_);
    ASSERT_NE(written, before) << "the writer wrote nothing";
    EXPECT_TRUE(W().File().Changed) << "the slot's picture is in no file";
    EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : a.ico ( No.1 )"}) << "Save wrote over what the writer put there";
    EXPECT_TRUE(WholeFile(a_) == written) << "the file changed";
    EXPECT_TRUE(ExitQuestion().startsWith("Icon No.1 a.ico" + QString(QChar(13))));
  }
}

// Levels from before an open stay the file they belonged to, even when the
// same file was opened again: orig.ico drawn on, opened once more (its
// changes discarded), drawn on, saved as new.ico.  Undo reaches the
// discarded drawing as orig.ico's; the levels since the second open are
// new.ico's.
TEST_F(SlotFileWindow, LevelsFromBeforeAnOpenKeepTheirFile) {
  Open(orig_);
  PencilStroke(*editor_, 4);
  const Rgb first = W().Pic_Image.Point(4, 4);
  prompter_.answers = {MsgResult::Yes};
  Open(orig_);
  ASSERT_TRUE(Asked("Discard changes?"));
  PencilStroke(*editor_, 8);
  dialogs_.files.push_back(FileDialogResult{Home() + "/new.ico", 1});
  File(3);
  ASSERT_EQ(W().File().FileName, "new.ico");
  Edit(0);
  EXPECT_EQ(W().Pic_Image.Point(4, 8), RGB(10, 120, 10));
  EXPECT_EQ(W().File().FileName, "new.ico");
  Edit(0);
  EXPECT_EQ(W().Pic_Image.Point(4, 4), first);
  EXPECT_EQ(W().File().FileName, "orig.ico");
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + orig_);
}

// A file the user reaches through symbolic links: lib/real.ico (mode 0640)
// and the links to it in desk/.
// One file named twice on the command line: `first` and `second`, below
// the home folder.
struct TwoNames {
  const char* what;
  const char* first;
  const char* second;
};

class LinkedFileWindow : public SlotFileWindow {
 protected:
  void SetUp() override {
    SlotFileWindow::SetUp();
    ASSERT_TRUE(QDir().mkpath(Home() + "/lib"));
    ASSERT_TRUE(QDir().mkpath(Home() + "/desk"));
    ASSERT_TRUE(QDir().mkpath(Home() + "/mid"));
  }
  // lib/name (or folder/name) as a copy of `file`, mode 0640.
  QString Real(const QString& name, const QString& file, const QString& folder = QStringLiteral("lib")) {
    const QString real = Home() + "/" + folder + "/" + name;
    WriteFileBytes(real, WholeFile(file));
    EXPECT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    return real;
  }
  // "name -> target" under Home().
  static void Link(const QString& link) {
    const QString at = Home() + "/" + link.section(" -> ", 0, 0);
    ASSERT_EQ(::symlink(QFile::encodeName(link.section(" -> ", 1)).constData(), QFile::encodeName(at).constData()), 0)
        << at.toStdString();
  }
  // What the link `at` points to as it was made ("no link" for none).
  static QString LinkText(const QString& at) {
    char to[512] = {};
    const ssize_t n = ::readlink(QFile::encodeName(at).constData(), to, sizeof to - 1);
    return n >= 0 ? QFile::decodeName(QByteArray(to, static_cast<int>(n))) : QStringLiteral("no link");
  }
  // Each link still points where it pointed; the file they lead to holds
  // `colour` at (4, row) as Pillow reads it and keeps its mode; no
  // temporary file is left anywhere.
  static void ExpectWrittenThrough(const QStringList& links, const QString& real, Rgb colour, int row) {
    for (const QString& l : links) {
      const QString at = Home() + "/" + l.section(" -> ", 0, 0);
      EXPECT_EQ(LinkText(at), l.section(" -> ", 1)) << at.toStdString() << " is no longer the link it was";
    }
    EXPECT_FALSE(QFileInfo(real).isSymLink());
    EXPECT_EQ(PillowPixel(real, 4, row), Hex(colour)) << "the save did not reach " << real.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (const char* folder : {"", "/lib", "/mid", "/desk"})
      EXPECT_TRUE(QDir(Home() + folder).entryList({".glyphora-save-*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
};

// File > Save of an icon opened through a link in the same folder, a link
// into another folder, a chain of two and a chain across folders (each link
// read from its own folder): the file the links lead to takes the drawing,
// every link stays a link, and the slot keeps the name it was opened by,
// saved.
TEST_F(LinkedFileWindow, SaveWritesTheFileTheLinksLeadTo) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  struct Case {
    const char* what;
    QStringList links;
    const char* opened;
    const char* folder = "lib";  // of the file the links lead to
  };
  const Case cases[] = {
      {"a link in the same folder", {"lib/same.ico -> real1.ico"}, "lib/same.ico"},
      {"a link into another folder", {"desk/link.ico -> ../lib/real2.ico"}, "desk/link.ico"},
      {"a chain of two", {"desk/two.ico -> one.ico", "desk/one.ico -> ../lib/real3.ico"}, "desk/two.ico"},
      {"a chain across folders", {"desk/a.ico -> ../mid/b.ico", "mid/b.ico -> real4.ico"}, "desk/a.ico", "mid"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString real = Real(QStringLiteral("real%1.ico").arg(++n), a_, c.folder);
    for (const QString& l : c.links) Link(l);
    Slot(n);
    Open(Home() + "/" + c.opened);
    ASSERT_EQ(W().File().FileName, QFileInfo(c.opened).fileName());
    PencilStroke(*editor_, 5);
    const Rgb drawn = W().Pic_Image.Point(4, 5);
    ASSERT_NE(drawn, RGB(200, 30, 30));
    File(2);
    EXPECT_TRUE(prompter_.shown.empty()) << (prompter_.shown.empty() ? std::string() : prompter_.shown.front().text.toStdString());
    EXPECT_FALSE(W().File().Changed);
    EXPECT_EQ(W().File().FilePath + W().File().FileName, Home() + "/" + c.opened);
    ExpectWrittenThrough(c.links, real, drawn, 5);
    EXPECT_EQ(QDir(Home() + "/desk").entryList(QDir::Files | QDir::NoSymLinks), QStringList())
        << "a file was made beside the links";
  }
}

// File > Save of an icon whose link was changed while it was open, into a
// loop of links or to a folder that is not there: the save is refused with
// the reason, nothing is written anywhere, and the slot keeps its drawing
// unsaved under its name.
TEST_F(LinkedFileWindow, ASaveThroughABrokenLinkSaysWhy) {
  struct Case {
    const char* what;
    QStringList links;  // what the opened desk/OPEN becomes (it is made anew)
    QString message;
  };
  const Case cases[] = {
      {"a loop of links", {"desk/OPEN -> loop.ico", "desk/loop.ico -> OPEN"},
       QStringLiteral("Too Many Links, or a Loop of Links!")},
      {"a link into a folder that is not there", {"desk/OPEN -> ../gone/real.ico"},
       QStringLiteral("The Folder does not Exist!")},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString real = Real(QStringLiteral("broken%1.ico").arg(++n), a_);
    const QByteArray before = WholeFile(real);
    const QString name = QStringLiteral("open%1.ico").arg(n), opened = Home() + "/desk/" + name;
    QStringList links = c.links;
    links.replaceInStrings("OPEN", name);
    Link("desk/" + name + " -> ../lib/" + QFileInfo(real).fileName());
    Slot(n);
    Open(opened);
    ASSERT_EQ(W().File().FileName, name);
    PencilStroke(*editor_, 5);
    ASSERT_TRUE(QFile::remove(opened));
    for (const QString& l : links) Link(l);
    prompter_.shown.clear();
    File(2);
    ASSERT_EQ(prompter_.shown.size(), 1u);
    EXPECT_EQ(prompter_.shown[0].text, c.message + "\r\r" + opened);
    EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(W().File().Changed);
    EXPECT_EQ(W().File().FilePath + W().File().FileName, opened);
    EXPECT_EQ(WholeFile(real), before);
    EXPECT_FALSE(QFileInfo::exists(Home() + "/gone"));
    for (const QString& l : links) EXPECT_EQ(LinkText(Home() + "/" + l.section(" -> ", 0, 0)), l.section(" -> ", 1));
    for (const char* folder : {"", "/lib", "/desk"})
      EXPECT_EQ(QDir(Home() + folder).entryList({".glyphora-save-*"}, QDir::Files | QDir::Hidden), QStringList());
  }
}

// Save Back of an icon taken from a program file through a link
// (desk/prog.dll -> ../lib/prog.dll, mode 0640): lib/prog.dll is patched
// and keeps its mode, the link stays, and the backup is made beside
// lib/prog.dll (not beside the link) with the same mode, so that a file
// others may not read gives them no copy to read.
TEST_F(LinkedFileWindow, SaveBackBacksUpBesideTheFileTheLinkLeadsToWithItsMode) {
  const QString real = Home() + "/lib/prog.dll";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/resources/icons64.dll"), real));
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  const QByteArray original = WholeFile(real);
  Link("desk/prog.dll -> ../lib/prog.dll");
  const QString link = Home() + "/desk/prog.dll";
  Slot(2);
  ImportIconOf(link, 6);  // found icon 7: a 32 x 32 image of 8 bits
  const IconSourceRecord& src = W().IconSource[W().CurIndex];
  ASSERT_TRUE(src.Taken);
  ASSERT_EQ(src.SourcePath, link);
  ASSERT_EQ(src.Width, 32);
  PencilStroke(*editor_, 4, Qt::RightButton);
  prompter_.shown.clear();
  prompter_.answers = {MsgResult::Yes};
  File(10);
  const QString backup = QFileInfo(Home() + "/lib").canonicalFilePath() + "/prog.dll.001";
  ASSERT_EQ(prompter_.shown.size(), 2u);
  EXPECT_EQ(prompter_.shown[1].text, QStringLiteral("Current icon data has been re-saved successfully.\r\rA backup file ") +
                                         backup + " was created.");
  EXPECT_EQ(WholeFile(backup), original);
  EXPECT_EQ(ModeOf(backup), 0640);
  EXPECT_EQ(QDir(Home() + "/desk").entryList({"prog.dll*"}, QDir::Files | QDir::NoSymLinks), QStringList())
      << "a backup beside the link";
  EXPECT_EQ(LinkText(link), "../lib/prog.dll");
  const QByteArray patched = WholeFile(real);
  EXPECT_EQ(patched.size(), original.size());
  EXPECT_NE(patched, original);
  EXPECT_EQ(ModeOf(real), 0640);
}

// Save all of a cursor opened through a link, while another slot holds
// that cursor by its own name (with nothing unsaved, or with changes of its
// own): the cursor the link leads to takes the drawing (its hot spot kept)
// and the link stays.  The other slot no longer holds what its file holds:
// it is changed, and Save all asks its name (cancelled here) rather than
// write its picture over the save just made.
TEST_F(LinkedFileWindow, SaveAllWritesTheCursorALinkLeadsToAndAsksForTheSlotOfItsOwnName) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (const bool ownChanged : {false, true}) {
    SCOPED_TRACE(ownChanged ? "its own slot changed too" : "nothing unsaved in its own slot");
    const int first = ownChanged ? 2 : 0;
    const QString real = Real(QStringLiteral("real%1.cur").arg(first), cur_);
    const QString link = QStringLiteral("desk/link%1.cur -> ../lib/real%1.cur").arg(first);
    Link(link);
    Slot(first + 1);
    Open(real);
    ASSERT_EQ(W().Icon().Kind, 1);
    if (ownChanged) PencilStroke(*editor_, 9);
    Slot(first);
    Open(Home() + "/" + link.section(" -> ", 0, 0));
    ASSERT_EQ(W().Icon().Kind, 1);
    PencilStroke(*editor_, 5);
    const Rgb drawn = W().Pic_Image.Point(4, 5);
    dialogs_.fileRequests.clear();
    // (The first round left its own slot changed: Save all asks for it too.)
    dialogs_.files = {std::nullopt, std::nullopt};
    File(4);
    EXPECT_TRUE(prompter_.shown.empty()) << (prompter_.shown.empty() ? std::string() : prompter_.shown.front().text.toStdString());
    QStringList asked;
    for (const FileDialogRequest& r : dialogs_.fileRequests)
      if (r.title.contains(QStringLiteral("%1.cur").arg(first))) asked << r.title;
    EXPECT_EQ(asked, QStringList{QStringLiteral("Save All : real%1.cur ( #%2 )").arg(first).arg(first + 2)})
        << "Save all wrote the other slot over the file without asking";
    dialogs_.files.clear();
    EXPECT_FALSE(W().OpenFiles[first].Changed);
    EXPECT_EQ(W().OpenFiles[first].FileName, QStringLiteral("link%1.cur").arg(first));
    EXPECT_TRUE(W().OpenFiles[first + 1].Changed) << "the slot of the cursor's own name still counts as saved";
    ExpectWrittenThrough({link}, real, drawn, 5);
    QString list;
    ASSERT_EQ(RunProgram("icotool", {"-l", real}, &list), 0);
    EXPECT_TRUE(list.contains(
        QStringLiteral("--hotspot-x=%1 --hotspot-y=%2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY)))
        << list.toStdString();
  }
}

// One file named twice on the command line (through a link and by its own
// name, or twice by its own name): both slots count as unsaved, as every
// handed-over file does.  The second slot's drawing is saved with Save;
// the first slot still shows the picture from before, and Save, and Save
// all after it, ask for its name (cancelled here) rather than write that
// picture back over the save.  Save all writes the second slot again.
TEST_F(LinkedFileWindow, ASlotOfTheCommandLineNeverPutsItsOlderPictureOverAnothersSave) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const TwoNames cases[] = {{"a link and the file's own name", "desk/link.ico", "lib/real.ico"},
                        {"the file's own name twice", "lib/real.ico", "lib/real.ico"}};
  Link("desk/link.ico -> ../lib/real.ico");
  for (const TwoNames& c : cases) {
    SCOPED_TRACE(c.what);
    const QString real = Real("real.ico", a_);
    Restart({Home() + "/" + c.first, Home() + "/" + c.second});
    const QString firstName = QFileInfo(c.first).fileName();
    ASSERT_EQ(W().OpenFiles[0].FileName, firstName);
    ASSERT_EQ(W().OpenFiles[1].FileName, QFileInfo(c.second).fileName());
    ASSERT_TRUE(W().OpenFiles[0].Changed && W().OpenFiles[1].Changed);
    Slot(1);
    PencilStroke(*editor_, 5);
    const Rgb drawn = W().Pic_Image.Point(4, 5);
    EXPECT_EQ(SaveDialogsOf(2), QStringList{});
    ASSERT_EQ(PillowPixel(real, 4, 5), Hex(drawn));
    Slot(0);
    ASSERT_EQ(W().Pic_Image.Point(4, 5), RGB(200, 30, 30));
    EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : " + firstName + " ( No.1 )"})
        << "Save wrote the older picture over the other slot's save";
    EXPECT_EQ(PillowPixel(real, 4, 5), Hex(drawn));
    EXPECT_EQ(SaveDialogsOf(4), QStringList{"Save All : " + firstName + " ( #1 )"})
        << "Save all wrote the older picture over the other slot's save";
    EXPECT_EQ(PillowPixel(real, 4, 5), Hex(drawn));
    EXPECT_TRUE(W().OpenFiles[0].Changed);
    EXPECT_FALSE(W().OpenFiles[1].Changed);
    EXPECT_TRUE(QFileInfo(Home() + "/desk/link.ico").isSymLink());
  }
}

// One file named twice on the command line (through a link and by its own
// name, or twice by its own name); slot 1 is drawn on, slot 2's drawing is
// saved, and the run is killed.  After the restore slot 1's Save asks for a
// name (cancelled); File > New, and Undo gives slot 1 its picture and name
// back: Save and Save all still ask rather than put that older picture over
// slot 2's save, which the file keeps.
TEST_F(LinkedFileWindow, AfterARestoreUndoNeverPutsAnOlderPictureOverAnothersSave) {
  const TwoNames cases[] = {{"a link and the file's own name", "desk/link1.ico", "lib/real1.ico"},
                        {"the file's own name twice", "lib/real2.ico", "lib/real2.ico"}};
  Link("desk/link1.ico -> ../lib/real1.ico");
  int n = 0;
  for (const TwoNames& c : cases) {
    SCOPED_TRACE(c.what);
    const QString real = Real(QStringLiteral("real%1.ico").arg(++n), a_);
    Restart({Home() + "/" + c.first, Home() + "/" + c.second});
    const QString firstName = QFileInfo(c.first).fileName();
    Slot(0);
    PencilStroke(*editor_, 3);
    const Rgb older = W().Pic_Image.Point(4, 3);
    Slot(1);
    PencilStroke(*editor_, 5);
    ASSERT_EQ(SaveDialogsOf(2), QStringList{});
    const QByteArray saved = WholeFile(real);
    KillAndRestore();
    ASSERT_EQ(W().CurIndex, 0);
    ASSERT_EQ(W().File().FileName, firstName);
    EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : " + firstName + " ( No.1 )"});
    NewIcon();
    ASSERT_EQ(W().File().FileName, "Untitled");
    Edit(0);
    ASSERT_EQ(W().File().FilePath + W().File().FileName, Home() + "/" + c.first);
    ASSERT_EQ(W().Pic_Image.Point(4, 3), older);
    EXPECT_EQ(SaveDialogsOf(2), QStringList{"Save : " + firstName + " ( No.1 )"})
        << "Save wrote the older picture over the other slot's save";
    EXPECT_EQ(SaveDialogsOf(4), QStringList{"Save All : " + firstName + " ( #1 )"})
        << "Save all wrote the older picture over the other slot's save";
    EXPECT_EQ(WholeFile(real), saved);
    EXPECT_TRUE(QFileInfo(Home() + "/desk/link1.ico").isSymLink());
  }
}

}  // namespace
}  // namespace gly
