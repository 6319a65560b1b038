// Save all as Multi-Format Icon (F4) and Save as .icl through the real main
// window's menu actions, with three icons open and the Save dialog given a
// name: each file reads back as the three icons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
#include "canvas/CanvasView.h"
#include "canvas/forms/CanvasWidgets.h"
#include "document/CanvasFreeze.h"
#include "document/MenuState.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {
namespace {

using namespace gly::test;

int U16(const QByteArray& b, int at) { return GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint32_t U32(const QByteArray& b, int at) { return GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }

// One image of an icon file (at its entry) as a one-image icon.
std::optional<ParsedIcon> Image(const QByteArray& entry16, const QByteArray& data) {
  QByteArray file(6, '\0');
  file[2] = 1;
  file[4] = 1;
  QByteArray entry = entry16;
  PutLE32(entry, 12, 22);
  return ParseSingleImageIcon(file + entry + data);
}

class SaveAllWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    const int sizes[3] = {16, 32, 48};
    const Rgb colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
      Workspace& w = W();
      w.Icon().Width = w.Icon().Height = static_cast<int16_t>(sizes[k]);
      w.Icon().BitCount = 24;
      w.Pic_Image = Picture(sizes[k], sizes[k], colours[k]);
      w.Pic_Mask = Picture(sizes[k], sizes[k], RGB(0, 0, 0));
      ASSERT_TRUE(SaveIconFile(Home() + QStringLiteral("/i%1.ico").arg(k)));
    }
    StartRun();
    for (int k = 0; k < 3; ++k) {
      if (k > 0) Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
      uint8_t kind = 0;
      ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("i%1.ico").arg(k), kind));
    }
    editor->ApplyControls();
  }
  void TearDown() override { EndMainWindow(editor); }
  static void ExpectThree(const std::vector<std::optional<ParsedIcon>>& images) {
    ASSERT_EQ(images.size(), 3u);
    const int sizes[3] = {16, 32, 48};
    const Rgb colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(images[k]) << k;
      EXPECT_EQ(images[k]->width, sizes[k]);
      EXPECT_EQ(FromQRgb(images[k]->colour.pixel(5, 5)), colours[k]) << k;
    }
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
};

TEST_F(SaveAllWindowTest, F4WritesTheThreeIconsIntoOneFile) {
  QAction* f4 = editor->Action(QStringLiteral("Menu_FileSelection"), 5);
  ASSERT_TRUE(f4);
  EXPECT_EQ(f4->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_TRUE(f4->isEnabled());
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/all.ico", 1});
  f4->trigger();
  QApplication::processEvents();
  const QByteArray m = WholeFile(Home() + "/all.ico");
  ASSERT_GE(m.size(), 54);
  ASSERT_EQ(U16(m, 4), 3);
  std::vector<std::optional<ParsedIcon>> images;
  for (int j = 0; j < 3; ++j) {
    const QByteArray entry = m.mid(6 + 16 * j, 16);
    images.push_back(Image(entry, m.mid(U32(entry, 12), U32(entry, 8))));
  }
  ExpectThree(images);
  EXPECT_EQ(W().CurIndex, 2);
}

TEST_F(SaveAllWindowTest, SaveAsIconLibraryWritesTheThreeIcons) {
  dialogs.files.push_back(FileDialogResult{Home() + "/all.icl", 3});
  editor->Action(QStringLiteral("Menu_FileSelection"), 3)->trigger();
  QApplication::processEvents();
  const QByteArray lib = WholeFile(Home() + "/all.icl");
  ASSERT_GE(lib.size(), 300);
  ASSERT_EQ(U16(lib, 196), 3);
  const int shift = U16(lib, 192);
  std::vector<std::optional<ParsedIcon>> images;
  for (int i = 0; i < 3; ++i) {
    const QByteArray group = lib.mid(U16(lib, 202 + 12 * i) << shift, 32);
    QByteArray entry = group.mid(6, 16);
    const int image = U16(lib, 210 + 36 + 12 * i) << shift;
    images.push_back(Image(entry, lib.mid(image, U32(group, 14))));
  }
  ExpectThree(images);
  EXPECT_EQ(W().CurIndex, 2);
  EXPECT_TRUE(prompter.shown.empty());
}

// Save all over a disk that takes nothing: each file's failure is said and
// names that file, and every old file stays as it was.
TEST_F(SaveAllWindowTest, SaveAllSaysWhichFilesItCouldNotWrite) {
  QByteArray before[3];
  for (int k = 0; k < 3; ++k) {
    before[k] = WholeFile(Home() + QStringLiteral("/i%1.ico").arg(k));
    W().OpenFiles[k].Changed = kTrue;
  }
  SetIconChanged(true);
  editor->ApplyControls();
  QAction* saveAll = editor->Action(QStringLiteral("Menu_FileSelection"), 4);
  ASSERT_TRUE(saveAll->isEnabled());
  SetSafeWriteFailure([](const QString&) { return ENOSPC; });
  saveAll->trigger();
  QApplication::processEvents();
  SetSafeWriteFailure(nullptr);
  QStringList said;
  for (const MsgRequest& m : prompter.shown) said << m.text;
  QStringList expected;
  for (int k = 0; k < 3; ++k) expected << "Disk Full!\r\r" + Home() + QStringLiteral("/i%1.ico").arg(k);
  said.sort();
  EXPECT_EQ(said, expected);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(WholeFile(Home() + QStringLiteral("/i%1.ico").arg(k)), before[k]) << k;
}

// File > Save keeps the file's mode, and takes away what a save that was
// stopped before its rename left in the folder: only a file of the save's
// own name pattern, of this user, that no save holds.
TEST_F(SaveAllWindowTest, SaveKeepsTheModeAndRemovesOnlyItsOwnLeftovers) {
  const QString dir = Home() + "/";
  const QByteArray target = QFile::encodeName(dir + "i2.ico");
  ASSERT_EQ(::chmod(target.constData(), 0640), 0);
  const QStringList leftovers = {".glyphora-save-Ab3xZ9", ".glyphora-save-000000"};
  QStringList kept = {".glyphora-save-Ab3xZ",  ".glyphora-save-Ab3xZ90", ".glyphora-Ab3xZ9",
                      "x.glyphora-save-Ab3xZ9", ".glyphora-save-Ab3-Z9", ".glyphora-save-held01"};
  for (const QString& name : leftovers + kept) WriteFileBytes(dir + name, "left");
  ASSERT_TRUE(QDir().mkpath(dir + ".glyphora-save-folder"));
  kept << ".glyphora-save-folder";
  // A save under way in another program holds its file.
  const int held = ::open(QFile::encodeName(dir + ".glyphora-save-held01").constData(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Another user's file of the same name is not ours (only root can make one).
  if (::geteuid() == 0) {
    WriteFileBytes(dir + ".glyphora-save-nobody", "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(dir + ".glyphora-save-nobody").constData(), 65534, 65534), 0);
    kept << ".glyphora-save-nobody";
  }

  W().Pic_Image.SetPixel(3, 3, RGB(1, 2, 3));
  SetIconChanged(true);
  editor->ApplyControls();
  QAction* save = editor->Action(QStringLiteral("Menu_FileSelection"), 2);
  ASSERT_TRUE(save->isEnabled());
  save->trigger();
  QApplication::processEvents();
  ::close(held);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(W().File().Changed, kFalse);
  struct stat st {};
  ASSERT_EQ(::stat(target.constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  QStringList now = QDir(dir).entryList(QStringList{"*glyphora*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
  now.sort();
  kept.sort();
  EXPECT_EQ(now, kept);
}


// What the window shows: its title, the canvas's picture as the user sees
// it (its cover while it is frozen), the back buffer the canvas is composed
// in, and the canvas widget as it paints itself now (as behind a dialog
// that uncovers it).
struct Shown {
  QString title;
  QImage canvas, back, painted;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << s.title.toStdString() << ", canvas " << s.canvas.width() << " x " << s.canvas.height();
}

Shown ShownNow(const Editor& editor) {
  const Workspace& w = W();
  Shown s{editor.windowTitle(), (CanvasFrozen() ? w.Pic_EditP : w.Pic_Edit).Image(), w.Pic_TranTemp.Image(), {}};
  s.painted = editor.Pic_Edit->grab().toImage();
  return s;
}

// The scripted answers, each noting what the window showed while it was asked.
struct WatchedDialogs : ScriptedDialogs {
  std::optional<FileDialogResult> File(const FileDialogRequest& request) override {
    if (asked) asked(request.title);
    return ScriptedDialogs::File(request);
  }
  std::function<void(const QString&)> asked;
};
struct WatchedPrompter : ScriptedPrompter {
  MsgResult Show(const MsgRequest& request) override {
    if (asked) asked(request.text);
    return ScriptedPrompter::Show(request);
  }
  std::function<void(const QString&)> asked;
};

// Save all with slots 1 to 4 changed, slot 4 untitled and slot 2 current:
// behind the message about slot 1's read-only file and behind the name
// asked for slot 4 the window still shows slot 2, title and canvas; after
// it, slot 2's own.  The name given (or a Cancel) decides slot 4's fate.
class SaveAllKeepsTheWindow : public SaveAllWindowTest, public testing::WithParamInterface<bool> {};

TEST_P(SaveAllKeepsTheWindow, OnTheCurrentSlot) {
  const bool named = GetParam();
  const Rgb yellow = RGB(200, 200, 0), green = RGB(0, 200, 0);
  Workspace& w = W();
  Pic_Icons_MouseDown(3, 1, 0, 0, 0);
  const int side = w.Icon().Width;
  w.Pic_Image = Picture(side, w.Icon().Height, yellow);
  w.Pic_Mask = Picture(side, w.Icon().Height, RGB(0, 0, 0));
  RedrawWholeIcon();
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  SetIconChanged(true);
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  for (int k = 0; k < 3; ++k) w.OpenFiles[k].Changed = kTrue;
  editor->ApplyControls();
  QApplication::processEvents();
  PaintCanvasIfStale();
  ASSERT_EQ(w.CurIndex, 1);
  ASSERT_TRUE(editor->windowTitle().endsWith(" : 2 - " + Home() + "/i1.ico"));
  const QImage stored3 = w.ImageImageTemp[3].Image();
  ASSERT_EQ(FromQRgb(stored3.pixel(5, 5)), yellow);
  // Slot 1's file cannot be written: its save says so, in the middle of the round.
  const QByteArray i0 = QFile::encodeName(Home() + "/i0.ico");
  ASSERT_EQ(::chmod(i0.constData(), 0444), 0);

  const Shown before = ShownNow(*editor);
  QStringList behind;
  auto watch = [&](const QString& what) {
    const Shown now = ShownNow(*editor);
    if (now.title != before.title) behind << what + ": the title reads " + now.title;
    if (now.canvas != before.canvas) behind << what + ": the canvas shows another picture";
    if (now.back != before.back) behind << what + ": the back buffer holds another picture";
    if (now.painted != before.painted) behind << what + ": the canvas paints another picture";
  };
  WatchedDialogs watchedDialogs;
  watchedDialogs.asked = watch;
  DialogsScope dialogsHere(watchedDialogs);
  WatchedPrompter watchedPrompter;
  watchedPrompter.asked = watch;
  PrompterScope prompterHere(watchedPrompter);
  if (named) watchedDialogs.files.push_back(FileDialogResult{Home() + "/four.ico", 1});
  else watchedDialogs.files.push_back(std::nullopt);

  QAction* saveAll = editor->Action(QStringLiteral("Menu_FileSelection"), 4);
  ASSERT_TRUE(saveAll->isEnabled());
  saveAll->trigger();
  QApplication::processEvents();

  ASSERT_EQ(watchedDialogs.fileRequests.size(), 1u);
  EXPECT_EQ(watchedDialogs.fileRequests[0].title, QStringLiteral("Save All : Untitled ( #4 )"));
  EXPECT_EQ(watchedPrompter.shown.size(), 1u);
  EXPECT_TRUE(behind.isEmpty()) << behind.join('\n').toStdString();
  EXPECT_EQ(ShownNow(*editor), before);
  EXPECT_EQ(w.CurIndex, 1);
  EXPECT_EQ(w.Pic_Image.Point(5, 5), green);
  EXPECT_EQ(w.OpenFiles[0].Changed, kTrue);
  EXPECT_EQ(w.OpenFiles[2].Changed, kFalse);
  EXPECT_EQ(w.ImageImageTemp[3].Image(), stored3);
  if (named) {
    EXPECT_EQ(w.OpenFiles[3].FileName, QStringLiteral("four.ico"));
    EXPECT_EQ(w.OpenFiles[3].Changed, kFalse);
    const QStringList pixels = ReadImagePixels(QStringLiteral("pillow"), Home() + "/four.ico");
    ASSERT_EQ(pixels.size(), side * side);
    EXPECT_EQ(pixels.filter(QStringLiteral("C8C800FF"), Qt::CaseInsensitive).size(), pixels.size());
  } else {
    EXPECT_EQ(w.OpenFiles[3].FileName, QStringLiteral("Untitled"));
    EXPECT_EQ(w.OpenFiles[3].Changed, kTrue);
    EXPECT_FALSE(QFile::exists(Home() + "/four.ico"));
  }
  ::chmod(i0.constData(), 0644);
}

INSTANTIATE_TEST_SUITE_P(SaveAll, SaveAllKeepsTheWindow, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Named" : "Cancelled"; });

}  // namespace
}  // namespace gly
