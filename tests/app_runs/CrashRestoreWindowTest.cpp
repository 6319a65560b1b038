// The real main window after a run that was killed (SIGKILL, in a child
// process of its own in the same program folder): the restore question
// answered No leaves nothing of that run to undo; Yes gives every slot back
// as the killed run showed it: a slot whose record was damaged by the kill
// from what can still be read, an animation with its frames as the builder
// showed them and its undo levels in their frames, a slot whose newest
// files a power cut left empty from its newest level left, a slot whose
// file was written over with Save all's question kept, a slot the
// restore took its file's name from Untitled through any Undo and Redo, a
// slot whose picture began with a New, an Open or an import saved as a new
// file with none of the pictures before under that name, and a cursor
// whose applied hot spot Undo and Redo take back and give.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtEndian>
#include <QLabel>
#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "HandOverKit.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "document/AniFrameIds.h"
#include "document/ShownSlots.h"
#include "document/UndoView.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/MainWindow.h"
#include "platform/SafeFile.h"

namespace gly {
namespace {

using namespace gly::test;

const Rgb kRed = RGB(200, 30, 30);
const Rgb kBlue = RGB(30, 30, 200);

// Copies a folder with all it holds, each file with its time: a file the
// copy gave a new time would count as written since the run that was
// killed.  A plain copy, not QFile::copy, which syncs every file to the
// disk: these copies are made again and again and never outlive the test.
bool CopyFolder(const QString& from, const QString& to) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path source = QFile::encodeName(from).toStdString(), target = QFile::encodeName(to).toStdString();
  fs::copy(source, target, fs::copy_options::recursive, error);
  if (error) return false;
  for (fs::recursive_directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file()) continue;
    fs::last_write_time(target / it->path().lexically_relative(source), it->last_write_time(), error);
    if (error) return false;
  }
  return !error;
}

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
  EXPECT_TRUE(QFileInfo::exists(AniFrameFile(2, 2))) << "the frames are gone";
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
// record is empty, and slot 5's and slot 3's gone.  Slots 1 and 5 come
// back from their kept pictures and their last undo level, never blank;
// what they hold unsaved no file holds, and nothing tells any more that
// they are their files' pictures and not those of another file opened
// into the slot: they come back Untitled, with the message, and Save asks.
// Slot 3, whose last level is the empty slot before its open, comes back
// from the animation the open listed for it, never as an untitled icon.
TEST_F(CrashedWindow, ASlotWhoseRecordTheKillCutComesBackFromWhatCanBeRead) {
  REQUIRE_OUTSIDE(Outside::Icotool);
  const QString shown = Home() + "/LastShown/";
  WriteFileBytes(shown + "0.dat", QByteArray());
  ASSERT_TRUE(QFile::remove(shown + "4.dat"));
  ASSERT_TRUE(QFile::remove(shown + "2.dat"));
  Restart(MsgResult::Yes);
  ASSERT_EQ(prompter_.shown.size(), 3u);
  EXPECT_EQ(prompter_.shown[1].text,
            "The icons restored as Untitled came from these files, which may have changed since they were kept:\r\r"
            "Icon No.1 " + a9_ + "\rCursor No.5 " + cur_);
  const Rgb pencil = W().CurrentColors[0];

  Slot(0);
  EXPECT_EQ(editor_->windowTitle(), Title(0, "Untitled"));
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(3, 3), pencil);
  EXPECT_EQ(Pixel(6, 6), pencil) << "the last stroke is lost";
  EXPECT_EQ(W().Icon().Width, 32);

  Slot(4);
  EXPECT_EQ(editor_->windowTitle(), Title(4, "Untitled"));
  EXPECT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(W().Icon().HotSpotX, 5);
  EXPECT_EQ(W().Icon().HotSpotY, 6);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(2, 2), pencil);
  dialogs_.files = {std::nullopt};
  File(2);
  EXPECT_FALSE(dialogs_.fileRequests.empty()) << "Save wrote without asking for a name";
  EXPECT_EQ(WholeFile(cur_), curBytes_);
  EXPECT_EQ(IcotoolHotSpot(cur_), "5 6");

  Slot(1);
  EXPECT_EQ(editor_->windowTitle(), Title(1, b_)) << "a whole record beside them is read as before";

  Slot(2);
  EXPECT_EQ(editor_->windowTitle(), Title(2, walk_));
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().Icon().AniFrames, 2);
  EXPECT_EQ(W().Icon().HotSpotX, 3);
  EXPECT_EQ(W().Icon().HotSpotY, 4);
  EXPECT_EQ(Pixel(20, 20), kRed);
}

// A power cut after the kill's last writes: the newest files are cut to
// nothing (the working files are not waited for on disk), the kept pictures
// of slot 1 and its newest level.  The slot comes back from the newest
// level that can still be read, changed, never blank; the files cut are
// named, and nothing is said of a level that cannot be restored.
TEST_F(CrashedWindow, FilesCutToNothingByAPowerCutFallBackToTheNewestLevelLeft) {
  const std::optional<ShownSlot> kept = ReadShownSlot(0);
  ASSERT_TRUE(kept);
  const int level = kept->Undo.CurLevel;
  ASSERT_GE(level, 2);
  const QString base = UndoBaseName(0, level);
  const QStringList cut = {ShownPicture(0, *kept, ShownPart::Image), ShownPicture(0, *kept, ShownPart::Mask),
                           base + "-Img.bmp", base + "-Msk.bmp", base + ".pal", base + "-Src.dat"};
  for (const QString& file : cut) WriteFileBytes(file, QByteArray());
  Restart(MsgResult::Yes);
  // One message names the files cut, none says a level cannot be restored.
  ASSERT_EQ(prompter_.shown.size(), 2u) << prompter_.shown.back().text.toStdString();
  for (const QString& file : cut)
    EXPECT_EQ(prompter_.shown[1].text.count(QDir::toNativeSeparators(file)), 1) << file.toStdString();

  Slot(0);
  EXPECT_EQ(editor_->windowTitle(), Title(0, a9_));
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(Pixel(4, 4), kRed) << "the slot came back blank";
  EXPECT_EQ(W().Icon().Width, 32);
}

// Each file the restore reads, cut to nothing or to its first half between
// the killed run and the next start: the start names it once, in one
// message, and goes on as if it were missing; the counter of each slot
// counts only the levels Undo reaches, and no file of the user's changes.
TEST_F(CrashedWindow, ADamagedWorkingFileIsNamedOnceAndTakenForMissing) {
  const std::optional<ShownSlot> kept = ReadShownSlot(0);
  ASSERT_TRUE(kept);
  const int level = kept->Undo.CurLevel;
  ASSERT_GE(level, 2);
  const QString below = UndoBaseName(0, level - 1);
  const QStringList files = {Home() + "/IconFileList.src",
                             ShownBase(0) + ".dat",
                             ShownPicture(0, *kept, ShownPart::Image),
                             below + "-Img.bmp",
                             below + ".pal",
                             below + "-Src.dat",
                             Home() + "/AniTemp/2/Frames.dat"};
  const QStringList users = {a9_, b_, cur_, walk_};
  std::vector<QByteArray> userBytes;
  for (const QString& f : users) userBytes.push_back(WholeFile(f));
  // The program folder as the kill left it, for every case.
  const QString home = Home(), copy = Home() + ".killed";
  ASSERT_TRUE(CopyFolder(home, copy));
  for (const QString& file : files) {
    for (const bool zero : {true, false}) {
      SCOPED_TRACE((zero ? "cut to nothing: " : "cut in half: ") + file.toStdString());
      if (editor_) EndMainWindow(editor_);
      QDir(home).removeRecursively();
      ASSERT_TRUE(CopyFolder(copy, home));
      const QByteArray bytes = WholeFile(file);
      ASSERT_FALSE(bytes.isEmpty());
      WriteFileBytes(file, zero ? QByteArray() : bytes.left(bytes.size() / 2));
      prompter_.answers = {MsgResult::Yes};
      Start();
      int named = 0, messages = 0;
      for (const MsgRequest& m : prompter_.shown) {
        if (m.text == kRestoreQuestion) continue;
        // Without its record, slot 1's unsaved pictures no longer name
        // their file.
        if (file == ShownBase(0) + ".dat" &&
            m.text == "The icon restored as Untitled came from " + a9_ + ", which may have changed since it was kept.")
          continue;
        ++messages;
        named += static_cast<int>(m.text.count(QDir::toNativeSeparators(file)));
        EXPECT_TRUE(m.text.startsWith("These files kept for Undo and for a restore after a crash are damaged"))
            << m.text.toStdString();
      }
      EXPECT_EQ(named, 1) << "the damaged file is not named once";
      EXPECT_EQ(messages, 1);
      for (const int s : {0, 2}) {
        Slot(s);
        const int steps = UndoCounter().mid(6).toInt();
        prompter_.shown.clear();
        for (int k = steps - 1; k >= 0; --k) {
          Edit(0);
          EXPECT_EQ(UndoCounter().mid(6).toInt(), k) << "slot " << s;
        }
        EXPECT_TRUE(prompter_.shown.empty()) << "slot " << s << ": " << prompter_.shown.front().text.toStdString();
      }
      for (size_t k = 0; k < users.size(); ++k) EXPECT_EQ(WholeFile(users[k]), userBytes[k]) << users[k].toStdString();
      if (HasFailure()) break;
    }
  }
  QDir(copy).removeRecursively();
}

const Rgb kGreen = RGB(30, 200, 30);
const Rgb kNavy = RGB(0, 0, 128);
const Rgb kOlive = RGB(128, 128, 0);

// A 16 x 16 icon of 4 bits per pixel: navy, with an olive pixel at (2, 2).
QByteArray FourBitIcon() {
  QByteArray b;
  const auto le = [&b](quint32 v, int bytes) {
    for (int k = 0; k < bytes; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  le(0, 2), le(1, 2), le(1, 2);                               // the directory
  le(16, 1), le(16, 1), le(16, 1), le(0, 1), le(1, 2), le(4, 2);  // its entry
  le(40 + 64 + 128 + 64, 4), le(22, 4);
  le(40, 4), le(16, 4), le(32, 4), le(1, 2), le(4, 2);            // the picture's header
  for (int k = 0; k < 6; ++k) le(0, 4);
  for (int k = 0; k < 16; ++k)                                    // blue, green, red, 0
    le(k == 1 ? 0x000080u : k == 2 ? 0x808000u : 0u, 4);
  for (int row = 15; row >= 0; --row)                             // bottom row first
    for (int x = 0; x < 16; x += 2) le(row == 2 && x == 2 ? 0x21 : 0x11, 1);
  for (int k = 0; k < 16 * 4; ++k) le(0, 1);                      // every pixel opaque
  return b;
}

// Home()/name with two icons, a 32 x 32 one of `first` and a 16 x 16 navy
// one: File > Open hands the file to the import.
void WriteTwoIcons(const QString& name, Rgb first) {
  const QByteArray one = WholeFile(WriteOneColourIcon("one.ico", first));
  const QByteArray two = WholeFile(WriteOneColourIcon("two.ico", kNavy, 16));
  QByteArray multi = one.left(4) + QByteArray("\x02\x00", 2);
  QByteArray entry = one.mid(6, 16);
  qToLittleEndian<quint32>(6 + 2 * 16, entry.data() + 12);
  multi += entry;
  entry = two.mid(6, 16);
  qToLittleEndian<quint32>(6 + 2 * 16 + one.size() - 22, entry.data() + 12);
  multi += entry + one.mid(22) + two.mid(22);
  WriteFileBytes(Home() + "/" + name, multi);
}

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
  // The next case in a program folder without an earlier run.
  void FreshProgramFolder() {
    if (editor_) EndMainWindow(editor_);
    for (const char* folder : {"LastShown", "UndoTemp", "AniTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
  }
  void Kill(const QStringList& args) {
    QString out;
    ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR) + "/window_crash", args, &out), -1) << out.toStdString();
    ASSERT_TRUE(out.contains("written")) << out.toStdString();
  }
  // What can become of slot 1's record between the kill and the next start.
  struct RecordDamage {
    const char* what;
    bool whole, deleted;
    std::function<void(QByteArray&)> damage;
  };
  static std::vector<RecordDamage> RecordDamages() {
    return {
        {"whole", true, false, nullptr},
        {"first bytes overwritten", false, false, [](QByteArray& b) { b.replace(0, 8, QByteArray(8, 'x')); }},
        {"random bytes of its length", false, false,
         [](QByteArray& b) {
           QRandomGenerator random(121);
           for (char& ch : b) ch = static_cast<char>(random.bounded(256));
         }},
        {"cut to half", false, false, [](QByteArray& b) { b.truncate(b.size() / 2); }},
        {"emptied", false, false, [](QByteArray& b) { b.clear(); }},
        {"deleted", false, true, nullptr},
    };
  }
  // The program folder as the killed run left it (kept in `copy`), slot
  // 1's record as `d` makes it; the window of the last case ended.
  void KilledFolder(const QString& copy, const RecordDamage& d) {
    if (editor_) EndMainWindow(editor_);
    QDir(Home()).removeRecursively();
    ASSERT_TRUE(CopyFolder(copy, Home()));
    DamageRecord(d);
  }
  // Slot 1's record as `d` makes it.
  static void DamageRecord(const RecordDamage& d) {
    const QString record = Home() + "/LastShown/0.dat";
    if (d.deleted) ASSERT_TRUE(QFile::remove(record));
    if (!d.damage) return;
    QByteArray b = WholeFile(record);
    ASSERT_FALSE(b.isEmpty());
    d.damage(b);
    WriteFileBytes(record, b);
  }
  // The next start, Yes to the restore; `said` takes the texts of the
  // messages after the question.
  void RestartYes(QStringList* said = nullptr) {
    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    for (size_t k = 1; said && k < prompter_.shown.size(); ++k) *said << prompter_.shown[k].text;
    prompter_.shown.clear();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  static Rgb Pixel(int x, int y) { return W().Pic_Image.Point(x, y); }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  QString Title() const { return editor_->windowTitle(); }
  // The bit depth icotool lists for the file's first image ("" when it
  // lists none).
  static QString IcotoolDepth(const QString& path) {
    QString list;
    if (RunProgram(QStringLiteral("icotool"), {QStringLiteral("-l"), path}, &list) != 0) return list;
    const qsizetype at = list.indexOf(QLatin1String("--bit-depth="));
    return at < 0 ? QString() : list.mid(at + 12).section(QLatin1Char(' '), 0, 0).trimmed();
  }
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
  // A Python script's start: gdk-pixbuf's iterator `it` over the .ani file
  // argv[1], at time `t`.
  static constexpr const char* kPlayAni =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_iter(t)\n";
  // The first `count` frames of an .ani file as gdk-pixbuf plays them:
  // "RRGGBB" at (20, 20), (3, 3) and (6, 6), joined by "/"; our reader
  // must find as many frames in the file.
  static QStringList PixbufFrames(const QString& path, int count) {
    const auto ani = ParseAniFile(WholeFile(path));
    if (!ani || static_cast<int>(ani->frames.size()) != count)
      return {QStringLiteral("frames: %1").arg(ani ? static_cast<int>(ani->frames.size()) : -1)};
    const QByteArray script = QByteArray(kPlayAni) +
        "out = []\n"
        "for i in range(int(sys.argv[2])):\n"
        "  pb = it.get_pixbuf(); px = pb.get_pixels(); n = pb.get_n_channels(); s = pb.get_rowstride()\n"
        "  out.append('/'.join('%02x%02x%02x' % tuple(px[y * s + x * n:y * s + x * n + 3])\n"
        "                      for x, y in ((20, 20), (3, 3), (6, 6))))\n"
        "  t.tv_usec += it.get_delay_time() * 1000; it.advance(t)\n"
        "print(' '.join(out))\n";
    QString out;
    if (RunProgram(Python3(), {"-c", QString::fromUtf8(script), path, QString::number(count)}, &out) != 0) return {out};
    return out.trimmed().split(' ');
  }
  // The delay of each frame of a three-frame .ani file as gdk-pixbuf
  // plays it, in ms, joined by " ".
  static QString PixbufDelays(const QString& path) {
    const QByteArray script = QByteArray(kPlayAni) +
        "out, ms = [], 0\n"
        "for i in range(3):\n"
        "  d = it.get_delay_time(); out.append(str(d)); ms += d\n"
        "  t.tv_sec = 1000 + ms // 1000; t.tv_usec = ms % 1000 * 1000; it.advance(t)\n"
        "print(' '.join(out))\n";
    QString out;
    if (RunProgram(Python3(), {"-c", QString::fromUtf8(script), path}, &out) != 0) return out;
    return out.trimmed();
  }
  // The hot spot of an .ani file's first frame, cut out of the file by a
  // walk of its RIFF chunks, as icotool lists it: "X Y".
  static QString AniHotSpotByIcotool(const QString& path) {
    const char* script =
        "import struct, sys\n"
        "b = open(sys.argv[1], 'rb').read()\n"
        "def chunks(at, end):\n"
        "  while at + 8 <= end:\n"
        "    n = struct.unpack('<I', b[at + 4:at + 8])[0]\n"
        "    yield b[at:at + 4], at + 8, n\n"
        "    at += 8 + n + (n & 1)\n"
        "for cid, at, n in chunks(12, len(b)):\n"
        "  if cid == b'LIST' and b[at:at + 4] == b'fram':\n"
        "    for fid, fat, fn in chunks(at + 4, at + n):\n"
        "      if fid == b'icon':\n"
        "        open(sys.argv[2], 'wb').write(b[fat:fat + fn]); sys.exit(0)\n"
        "sys.exit(1)\n";
    const QString frame = Home() + "/frame1.cur";
    QString out;
    if (RunProgram(Python3(), {"-c", script, path, frame}, &out) != 0) return "no frame: " + out;
    return IcotoolHotSpot(frame);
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
    FreshProgramFolder();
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

// A kill while the builder is open after the current frame's delay was
// changed (no other frame chosen): typed (the box left by Tab), spun with
// the arrows of its scroll bar, or by the wheel over it.  The animation comes
// back with that delay, which the builder shows and its next save writes.
TEST_F(KilledRun, AKillInTheBuilderAfterADelayChangeGivesTheDelayBack) {
  struct Case {
    const char* op;
    int delay;
    const char* played;  // in ms, as gdk-pixbuf plays the saved file
  };
  REQUIRE_OUTSIDE(Outside::GdkPixbuf);
  const Case cases[] = {
      {"delay", 25, "166 416 166"},
      {"spin", 12, "166 200 166"},  // three steps up, one down
      {"wheel", 13, "166 216 166"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    FreshProgramFolder();
    Kill({"builder", c.op});
    RestartYes();
    ASSERT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(W().Icon().AniFrame, 2);
    EXPECT_EQ(AniFrameDelay(W().CurIndex, 2), c.delay);
    QString shown;
    Builder([&](FormAni& d) {
      shown = d.TextDelay->text();
      dialogs_.files.push_back(FileDialogResult{walk3_, 1});
      d.Command1.at(6)->click();
      d.Command1.at(8)->click();
    });
    EXPECT_EQ(shown, QString::number(c.delay));
    EXPECT_EQ(PixbufDelays(walk3_), QString::fromLatin1(c.played))
        << "gdk-pixbuf plays 10, " << c.delay << " and 10 sixtieths of a second";
    WriteFileBytes(walk3_, BuildAniFile({WholeFile(Home() + "/red.ico"), WholeFile(Home() + "/green.ico"),
                                         WholeFile(Home() + "/blue.ico")},
                                        {10, 10, 10}, 3, 4));
  }
}

// A kill at each file-system step of a builder's frame operation (and of
// the records written after it), from File > Save's write of the canvas into
// frame 2 to a move, a delete and a duplicate: the start after it, answered
// Yes, gives the animation back as it was before the operation or after it,
// never between: every frame there in order, the canvas on the frame it
// showed (green with the dot), the current frame that one, one Undo taking
// the dot away in it, and nothing in the frame store beside the store's own
// list and the frames it names.  After a save in the builder, the file is
// changed exactly when the operation's frames came back.
class KilledFrameOperation : public KilledRun, public testing::WithParamInterface<const char*> {
 protected:
  // Each frame of the restored store: "R", "G", "B", or "D" for green with
  // the dot.
  QStringList StoreFrames(Rgb pencil) const {
    QStringList frames;
    for (int k = 1; k <= W().Icon().AniFrames; ++k) {
      const QImage frame = IconFilePicture(AniFrameFile(0, k));
      const Rgb body = frame.isNull() ? Rgb(-1) : FromQRgb(frame.pixel(20, 20));
      const Rgb dot = frame.isNull() ? Rgb(-1) : FromQRgb(frame.pixel(3, 3));
      frames << (body == kRed     ? "R"
                 : body == kBlue  ? "B"
                 : body != kGreen ? "?"
                 : dot == pencil  ? "D"
                                  : "G");
    }
    return frames;
  }
  QStringList StrayFiles() const {
    QStringList named{"Frames.dat"};
    for (int k = 1; k <= W().Icon().AniFrames; ++k) named << QFileInfo(AniFrameFile(0, k)).fileName();
    QStringList stray;
    for (const QString& name : QDir(AniFrameFolder(0)).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (!named.contains(name)) stray << name;
    return stray;
  }
};

TEST_P(KilledFrameOperation, AKillAtAnyStepLeavesTheAnimationBeforeOrAfterIt) {
  const QString op = GetParam();
  const QStringList before = op == "save" ? QStringList{"R", "G", "B"} : QStringList{"R", "D", "B"};
  const QStringList after = op == "left"     ? QStringList{"D", "R", "B"}
                            : op == "delete" ? QStringList{"D", "B"}
                            : op.endsWith("duplicate") ? QStringList{"R", "D", "D", "B"}
                                                       : QStringList{"R", "D", "B"};
  const QByteArray walk3 = WholeFile(walk3_);
  bool reachedEnd = false;
  for (int step = 1; step <= 200 && !reachedEnd; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    if (editor_) EndMainWindow(editor_);
    for (const char* folder : {"LastShown", "UndoTemp", "AniTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
    WriteFileBytes(walk3_, walk3);
    QString out;
    const int code =
        RunProgram(QStringLiteral(GLYPHORA_BIN_DIR) + "/window_crash", {"builder", op, QString::number(step)}, &out);
    if (code == 7) {
      ASSERT_GT(step, 1) << "no step was counted";
      reachedEnd = true;
      continue;
    }
    ASSERT_EQ(code, -1) << out.toStdString();
    ASSERT_TRUE(out.contains("written")) << out.toStdString();
    RestartYes();
    const Rgb pencil = W().CurrentColors[0];
    ASSERT_EQ(W().Icon().Kind, 2);
    const QStringList frames = StoreFrames(pencil);
    EXPECT_TRUE(frames == before || frames == after) << frames.join(' ').toStdString();
    // Saved before the operation: only the operation's frames are a change
    // the file does not hold.
    if (op == "saved-duplicate") EXPECT_EQ(W().File().Changed != 0, frames == after) << frames.join(' ').toStdString();
    EXPECT_EQ(Pixel(20, 20), kGreen) << "the canvas shows another frame";
    EXPECT_EQ(Pixel(3, 3), pencil) << "the canvas lost the dot";
    ASSERT_GE(W().Icon().AniFrame, 1);
    ASSERT_LE(W().Icon().AniFrame, frames.size());
    EXPECT_TRUE(frames[W().Icon().AniFrame - 1] == "D" || frames[W().Icon().AniFrame - 1] == "G")
        << "current frame " << W().Icon().AniFrame;
    EXPECT_TRUE(StrayFiles().isEmpty()) << StrayFiles().join(' ').toStdString();
    const int current = W().Icon().AniFrame;
    EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->isEnabled()) << "Undo is dead";
    Edit(0);
    EXPECT_EQ(W().Icon().AniFrame, current);
    EXPECT_EQ(Pixel(20, 20), kGreen);
    EXPECT_EQ(Pixel(3, 3), kGreen) << "Undo did not reach the frame's state before the dot";
    if (HasFailure()) break;
  }
  EXPECT_TRUE(reachedEnd);
}

INSTANTIATE_TEST_SUITE_P(Builder, KilledFrameOperation, testing::Values("save", "left", "delete", "duplicate", "saved-duplicate"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Save all asks for a name, after the restore as in the killed run, for a
// slot whose file another slot's save wrote over in that run while it had
// nothing unsaved (a.ico).  A slot with nothing unsaved whose file another
// program wrote since (d.ico) opens that file as it is now.  Nothing is
// written over either file.
TEST_F(KilledRun, SaveAllAsksAboutAFileWrittenOverAfterTheRestoreToo) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a = WriteOneColourIcon("a.ico", kRed);
  const QString d = WriteOneColourIcon("d.ico", kBlue);
  Kill({"over"});
  WriteOneColourIcon("d.ico", kGreen);  // another program
  const QByteArray aBytes = WholeFile(a), dBytes = WholeFile(d);
  RestartYes();
  const Rgb pencil = W().CurrentColors[0];
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + d);
  EXPECT_FALSE(W().File().Changed);
  EXPECT_EQ(Pixel(5, 5), kGreen) << "the picture from before d.ico was written came back under its name";
  dialogs_.files = {std::nullopt, std::nullopt};
  dialogs_.fileRequests.clear();
  File(4);
  QStringList titles;
  for (const FileDialogRequest& r : dialogs_.fileRequests) titles << r.title;
  EXPECT_EQ(titles, (QStringList{"Save All : a.ico ( #2 )"}));
  EXPECT_EQ(WholeFile(d), dBytes);
  EXPECT_EQ(WholeFile(a), aBytes);
  EXPECT_EQ(PillowPixel(a, 5, 5), Hex(pencil));
  EXPECT_EQ(PillowPixel(d, 5, 5), Hex(kGreen));
}

// The kill came between the steps of a write of what the slot shows: the
// second dot's picture was in its new file, the new record whole beside the
// old one, not yet renamed over it.  The old record is whole, and the slot
// comes back as that record shows it, with its file and its own pictures:
// the first dot, not the second one under the undo position before it.
TEST_F(KilledRun, AKillBetweenTheStepsOfAWriteLeavesTheOldRecordWithItsOwnPictures) {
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
  EXPECT_EQ(Pixel(6, 6), kRed) << "the next picture came back under the record before it";
  Edit(0);
  EXPECT_EQ(Pixel(3, 3), kRed) << "Undo did not reach the picture before the first dot";
  Edit(1);
  File(2);
  EXPECT_EQ(PillowPixel(a9, 3, 3), Hex(pencil));
  EXPECT_EQ(PillowPixel(a9, 6, 6), Hex(kRed));
}

// A restore whose frame store knows none of the kept frames (its frames
// were numbered anew after the kill) opens the record's frame as a new
// one: the levels of the frames before are out of Undo's reach, and the
// counter counts none of them.  Every step it counts changes the picture.
TEST_F(KilledRun, AfterARestoreOfUnknownFramesTheCounterCountsOnlyLevelsUndoReaches) {
  Kill({"frames"});
  const QString list = Home() + "/AniTemp/0/Frames.dat";
  QByteArray bytes = WholeFile(list);
  ASSERT_GE(bytes.size(), 20);
  // After the header, each frame: its number (8 bytes), its delay (2), and
  // its file's name after a length byte.
  const int count = static_cast<int>(qFromLittleEndian<quint32>(bytes.constData() + 16));
  int at = 20;
  for (int k = 0; k < count; ++k) {
    ASSERT_LE(at + 11, bytes.size());
    bytes[at + 7] = static_cast<char>(bytes[at + 7] ^ 0x40);
    at += 11 + static_cast<uint8_t>(bytes[at + 10]);
  }
  WriteFileBytes(list, bytes);
  RestartYes();
  ASSERT_EQ(W().Icon().Kind, 2);
  const QString counter = editor_->LabelUndo[0]->text();
  const int steps = counter.mid(6).toInt();
  for (int k = 1; k <= steps; ++k) {
    const QImage before = W().Pic_Image.Image();
    Edit(0);
    EXPECT_FALSE(W().Pic_Image.Image() == before) << "Undo " << k << " of " << counter.toStdString() << " changed nothing";
  }
  EXPECT_EQ(editor_->LabelUndo[0]->text(), "Undo: 00");
}

// The kill came as the slot's record followed an Undo (the Undo's pictures
// were in their new files, the record not yet in place): the slot comes
// back as the record before the Undo shows it, never the Undo's picture
// under the record before it, and Redo still reaches every level it
// reached, up to the picture with both dots, which Save writes.  At the
// first Undo (that first took the edited picture as a level) and at the
// second.
TEST_F(KilledRun, AKillAtTheRecordOfAnUndoGivesBackTheSlotBeforeItWithItsRedoLevels) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (const int undos : {1, 2}) {
    SCOPED_TRACE(undos);
    FreshProgramFolder();
    const QString a9 = WriteOneColourIcon("a9.ico", kRed);
    Kill({"undo", QString::number(undos)});
    RestartYes();
    const Rgb pencil = W().CurrentColors[0];
    const int done = undos - 1;  // the Undos whose records were written
    EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + a9);
    EXPECT_EQ(Pixel(3, 3), pencil);
    EXPECT_EQ(Pixel(6, 6), done == 0 ? pencil : kRed);
    EXPECT_EQ(editor_->LabelUndo[1]->text(), "Redo: 0" + QString::number(done));
    for (int k = 0; k < done; ++k) Edit(1);
    EXPECT_EQ(Pixel(3, 3), pencil);
    EXPECT_EQ(Pixel(6, 6), pencil) << "Redo lost the level with both dots";
    File(2);
    EXPECT_EQ(PillowPixel(a9, 3, 3), Hex(pencil));
    EXPECT_EQ(PillowPixel(a9, 6, 6), Hex(pencil));
  }
}

// A pencil stroke on a 32-bit icon whose press, move and release came as
// events of their own, the events done between them (the slot's record
// follows the press's undo level), and the kill came as the record
// followed the release.  The slot comes back as it was before the stroke
// or after it, its colours and its alpha together, never the colours
// before it with the alpha of its press; Undo from there goes back a
// picture.
TEST_F(KilledRun, AKillAtTheRecordAfterAStrokeGivesBackColoursAndAlphaOfOneMoment) {
  StartRun();
  const QString a32 = Home() + "/a32.ico";
  ASSERT_TRUE(WriteTestIcon(a32, 3, 32, 32));
  Kill({"stroke"});
  RestartYes();
  Slot(0);
  ASSERT_EQ(W().Icon().BitCount, 32);
  const Rgb opaque = RGB(0, 0, 0), half = RGB(96, 96, 96);
  const auto alpha = [](int x, int y) { return W().Pic_TempXP.Point(x, y); };
  const bool after = Pixel(3, 3) != TestIconColour(3, 3, 3);
  SCOPED_TRACE(after ? "back after the stroke" : "back before the stroke");
  for (const int x : {3, 6}) {
    EXPECT_EQ(Pixel(x, 3) != TestIconColour(3, x, 3), after) << x;
    EXPECT_EQ(alpha(x, 3), after ? half : opaque) << "the alpha at (" << x << ", 3) is of another moment";
  }
  EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + a32);
  // Undo goes back a picture: the one before the stroke, or the one before
  // the open.
  const Rgb shown = Pixel(3, 3);
  Edit(0);
  EXPECT_NE(Pixel(3, 3), shown) << "Undo changed no colour";
  if (after) {
    EXPECT_EQ(Pixel(3, 3), TestIconColour(3, 3, 3));
    EXPECT_EQ(alpha(3, 3), opaque) << "Undo did not bring back the alpha before the stroke";
  }
}

// A save killed as its new file was to take the old one's place leaves its
// temporary file beside the user's file.  The next start takes it away,
// whichever answer the restore question gets, and nothing else: the user's
// file keeps its bytes, and a name that only looks like the save's, or a
// link of the save's name, stays with what it holds.
TEST_F(KilledRun, TheStartRemovesWhatAKilledSaveLeftBesideTheFile) {
  for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
    SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
    FreshProgramFolder();
    const QString dir = Home() + "/docs/";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString icon = WriteOneColourIcon("docs/a9.ico", kRed);
    const QByteArray before = WholeFile(icon);
    const QStringList others = {"notes.txt", "x.glyphora-save-Ab3xZ9", ".glyphora-save-Ab3xZ",
                                ".glyphora-save-Ab3xZ90", ".glyphora-save-Ab3-Z9"};
    for (const QString& name : others) WriteFileBytes(dir + name, name.toUtf8());
    ASSERT_EQ(::symlink("notes.txt", QFile::encodeName(dir + ".glyphora-save-link01").constData()), 0);
    QStringList kept = others + QStringList{"a9.ico", ".glyphora-save-link01"};
    kept.sort();
    const auto inFolder = [&dir] {
      QStringList now = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      now.sort();
      return now.join(' ').toStdString();
    };

    Kill({"save", "docs/a9.ico"});
    const std::string killed = inFolder();
    ASSERT_NE(killed, kept.join(' ').toStdString()) << "the kill left nothing beside the file";
    ASSERT_EQ(WholeFile(icon), before);

    prompter_.answers = {answer};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    EXPECT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    EXPECT_EQ(inFolder(), kept.join(' ').toStdString());
    EXPECT_EQ(WholeFile(icon), before);
    for (const QString& name : others) EXPECT_EQ(WholeFile(dir + name), name.toUtf8()) << name.toStdString();
    EXPECT_TRUE(QFileInfo(dir + ".glyphora-save-link01").isSymLink());
  }
}

// The kill came once File > Save had put the slot's picture in its file,
// before the slot's record (or what the slot has seen) followed.  The file
// holds what the slot shows: the slot comes back saved.  Exit asks nothing
// about it and its levels keep their name, so that the next run's Undo
// gives the file's name back and Save writes it without asking.
TEST_F(KilledRun, AKillAfterASavePutTheFileInPlaceGivesTheSlotBackSaved) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString a9 = WriteOneColourIcon("a9.ico", kRed);
  const QByteArray before = WholeFile(a9);
  Kill({"saved", "a9.ico"});
  ASSERT_NE(WholeFile(a9), before) << "the kill came before the save put its file in place";
  RestartYes();
  const Rgb pencil = W().CurrentColors[0];
  ASSERT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + a9);
  ASSERT_EQ(Pixel(4, 4), pencil);
  EXPECT_EQ(PillowPixel(a9, 4, 4), Hex(pencil));
  EXPECT_FALSE(W().File().Changed) << "the slot came back unsaved though its file holds what it shows";
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_FileSelection"), 2)->isEnabled());

  // Exit: nothing listed as unsaved (the undo data is kept).
  prompter_.shown.clear();
  prompter_.answers = {MsgResult::Yes, MsgResult::Yes};
  File(29);
  for (const MsgRequest& m : prompter_.shown)
    EXPECT_EQ(m.text, kSaveUndoQuestion) << "Exit listed the saved slot";
  ASSERT_FALSE(editor_->isVisible()) << "File > Exit did not end";
  EndMainWindow(editor_);
  ForgetEndOfProgram();
  prompter_.answers.clear();

  Start();
  Edit(0);
  ASSERT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + a9) << "Undo gave the file's name back no more";
  PencilStroke(*editor_, 6);
  const Rgb drawn = Pixel(4, 6);
  dialogs_.fileRequests.clear();
  dialogs_.files = {std::nullopt};
  File(2);
  EXPECT_TRUE(dialogs_.fileRequests.empty()) << "Save asked for a name over the slot's own save";
  EXPECT_EQ(PillowPixel(a9, 4, 6), Hex(drawn));
  EXPECT_EQ(PillowPixel(a9, 4, 4), Hex(Pixel(4, 4)));
  EXPECT_FALSE(W().File().Changed);
}

// A 32 x 32 icon (or cursor, hot spot (5, 6)) of `bits` bits, written to
// Home()/name by the program's own writer: a red band on top (rows 0 to
// 7) over green, a block at (10..17, 10..17) of inverted pixels (at 32
// bits half transparent blue, alpha 128) and one at (20..27, 10..17) of
// transparent ones.  It uses the slots: write before a run starts.
QString WriteStoredPartsIcon(const QString& name, int bits, bool cursor = false) {
  StartRun();
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  ic.Width = ic.Height = 32;
  ic.BitCount = static_cast<int16_t>(bits);
  ic.ColorsUsed = 0;
  ic.HotSpotX = 5;
  ic.HotSpotY = 6;
  w.Pic_Image = Picture(32, 32, RGB(30, 160, 30));
  w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
  w.Pic_TempXP = Picture(32, 32, RGB(0, 0, 0));  // 255 - alpha
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool block = y >= 10 && y <= 17, left = block && x >= 10 && x <= 17, right = block && x >= 20 && x <= 27;
      if (y < 8) w.Pic_Image.SetPixel(x, y, kRed);
      if (left && bits == 32) {
        w.Pic_Image.SetPixel(x, y, kBlue);
        w.Pic_TempXP.SetPixel(x, y, RGB(127, 127, 127));
      } else if (left) {
        w.Pic_Image.SetPixel(x, y, RGB(255, 255, 255));
        w.Pic_Mask.SetPixel(x, y, RGB(255, 255, 255));
      }
      if (right) {
        w.Pic_Image.SetPixel(x, y, RGB(0, 0, 0));
        w.Pic_Mask.SetPixel(x, y, RGB(255, 255, 255));
        w.Pic_TempXP.SetPixel(x, y, RGB(255, 255, 255));
      }
    }
  const QString path = Home() + "/" + name;
  WriteFileBytes(path, cursor ? BuildCursorFileBytes() : BuildIconFileBytes());
  return path;
}

// Where the one BMP image of a 32 x 32 file of our writer keeps pixel
// (x, y): its first colour byte (an index at 4 bits: the byte holding it)
// and its AND bit.
struct StoredPixel {
  int colour = 0;
  int andByte = 0;
  char andBit = 0;
};
StoredPixel StoredAt(const QByteArray& file, int x, int y) {
  const int bits = qFromLittleEndian<quint16>(file.constData() + 22 + 14);
  const int stride = (bits * 32 + 31) / 32 * 4, xorAt = 22 + 40 + (bits <= 8 ? 4 << bits : 0);
  const int row = 31 - y;
  return {xorAt + stride * row + x * bits / 8, xorAt + stride * 32 + 4 * row + x / 8,
          static_cast<char>(0x80 >> (x & 7))};
}
void SetStoredColour(QByteArray& file, int x, int y, Rgb c) {
  const int at = StoredAt(file, x, y).colour;
  file[at] = static_cast<char>(BlueOf(c));
  file[at + 1] = static_cast<char>(GreenOf(c));
  file[at + 2] = static_cast<char>(RedOf(c));
}

// The kill came once File > Save had put the slot's picture in its file;
// then another program changed one stored part of that file and nothing
// else.  The file no longer holds what a save of the slot writes: the
// slot's unsaved pictures come back Untitled, with the message, and Save
// asks for a name rather than write over the other program's bytes.  Left
// as the save wrote it, each file gives its slot back saved.
TEST_F(KilledRun, AFileChangedInAnyStoredPartSinceAKilledSaveGivesThePicturesBackUntitled) {
  struct Case {
    const char* what;
    const char* name;
    int bits;
    std::function<void(QByteArray&)> change;  // none: the file as the save wrote it
  };
  const auto invertedMadeTransparent = [](QByteArray& f) {
    for (int y = 10; y <= 17; ++y)
      for (int x = 10; x <= 17; ++x) SetStoredColour(f, x, y, RGB(0, 0, 0));
  };
  const Case cases[] = {
      {"24 bits, as saved", "t24.ico", 24, nullptr},
      {"32 bits, as saved", "t32.ico", 32, nullptr},
      {"4 bits, as saved", "t4.ico", 4, nullptr},
      {"a cursor, as saved", "t24.cur", 24, nullptr},
      {"a colour under the mask", "t24.ico", 24, [](QByteArray& f) { SetStoredColour(f, 22, 12, RGB(10, 20, 30)); }},
      {"inverted pixels made transparent", "t24.ico", 24, invertedMadeTransparent},
      {"a cursor's inverted pixels made transparent", "t24.cur", 24, invertedMadeTransparent},
      {"an alpha", "t32.ico", 32, [](QByteArray& f) { f[StoredAt(f, 12, 12).colour + 3] = 127; }},
      {"an AND bit of a 32-bit image", "t32.ico", 32,
       [](QByteArray& f) { f[StoredAt(f, 12, 12).andByte] ^= StoredAt(f, 12, 12).andBit; }},
      {"the colour of a pixel of alpha 0", "t32.ico", 32,
       [](QByteArray& f) { SetStoredColour(f, 22, 12, RGB(10, 20, 30)); }},
      {"a colour of the table no pixel uses", "t4.ico", 4, [](QByteArray& f) { f[62 + 4 * 15] = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshProgramFolder();
    const QString path = WriteStoredPartsIcon(c.name, c.bits, QString(c.name).endsWith(".cur"));
    const QByteArray before = WholeFile(path);
    Kill({"saved", c.name});
    QByteArray bytes = WholeFile(path);
    ASSERT_NE(bytes, before) << "the kill came before the save put its file in place";
    if (c.change) {
      const QByteArray saved = bytes;
      c.change(bytes);
      ASSERT_NE(bytes, saved);
      WriteFileBytes(path, bytes);
    }
    prompter_.answers = {MsgResult::Yes};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    Slot(0);
    const Rgb pencil = W().CurrentColors[0];
    EXPECT_EQ(Pixel(4, 4), pencil) << "the killed run's dot is lost";
    EXPECT_EQ(W().Icon().BitCount, c.bits);
    if (!c.change) {
      EXPECT_EQ(prompter_.shown.size(), 1u) << prompter_.shown.back().text.toStdString();
      EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + path);
      EXPECT_FALSE(W().File().Changed) << "the slot came back unsaved though its file holds what it shows";
      continue;
    }
    EXPECT_EQ(prompter_.shown.size(), 2u) << "no message named the file";
    EXPECT_EQ(prompter_.shown.back().text,
              QString(path.endsWith(".cur") ? "The cursor" : "The icon") + " restored as Untitled came from " + path +
                  ", which was changed since it was kept.");
    EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - Untitled");
    EXPECT_TRUE(W().File().Changed);
    dialogs_.fileRequests.clear();
    dialogs_.files = {std::nullopt};
    File(2);
    EXPECT_FALSE(dialogs_.fileRequests.empty()) << "Save wrote without asking for a name";
    EXPECT_TRUE(WholeFile(path) == bytes) << "the other program's change is lost";
  }
}

// A kill after a palette entry of an 8-bit icon was edited from the colour
// panel: the slot comes back with the new colour in its pixels and its
// palette, and File > Save writes it, as Pillow reads.
TEST_F(KilledRun, AKillAfterAPaletteEntryWasEditedGivesBackItsNewColour) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  constexpr Rgb kEdited = RGB(200, 100, 50);
  const QString path = WriteStoredPartsIcon("p8.ico", 8);
  Kill({"palette", "p8.ico"});
  RestartYes();
  ASSERT_EQ(W().Icon().BitCount, 8);
  EXPECT_EQ(Pixel(3, 3), kEdited) << "the red band";
  EXPECT_EQ(Pixel(3, 20), RGB(30, 160, 30)) << "the green";
  const PaletteRow& row = W().Palette();
  EXPECT_NE(std::find(row.begin(), row.end(), kEdited), row.end()) << "the palette lost the colour";
  EXPECT_EQ(std::find(row.begin(), row.end(), kRed), row.end()) << "the palette kept the old colour";
  File(2);
  EXPECT_FALSE(W().File().Changed) << "File > Save wrote nothing";
  EXPECT_EQ(PillowPixel(path, 3, 3), Hex(kEdited));
}

// A cursor the restore brings back, its hot spot applied after the restore
// or just before the kill: Undo takes the applied hot spot back and Redo
// gives it again, and each save holds the one shown, as icotool reads it.
TEST_F(KilledRun, ARestoredCursorsHotSpotComesAndGoesWithUndoAndRedo) {
  REQUIRE_OUTSIDE(Outside::Icotool);
  QByteArray cursor = WholeFile(WriteOneColourIcon("arrow.ico", kRed));
  ASSERT_GE(cursor.size(), 22);
  cursor[2] = 2;
  cursor[10] = 12;  // hot spot (12, 20)
  cursor[12] = 20;
  const QString cur = Home() + "/arrow.cur";
  const auto hotSpot = [] {
    return QStringLiteral("%1 %2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY).toStdString();
  };
  const auto saved = [this, &cur] {
    File(2);
    EXPECT_FALSE(W().File().Changed) << "File > Save wrote nothing";
    return IcotoolHotSpot(cur).toStdString();
  };
  for (const bool appliedBeforeTheKill : {true, false}) {
    SCOPED_TRACE(appliedBeforeTheKill ? "applied before the kill" : "applied after the restore");
    FreshProgramFolder();
    WriteFileBytes(cur, cursor);
    Kill({appliedBeforeTheKill ? "hotspot" : "open", "arrow.cur"});
    RestartYes();
    ASSERT_EQ(W().File().FileName, "arrow.cur");
    ASSERT_EQ(W().Icon().Kind, 1);
    if (!appliedBeforeTheKill) {
      ASSERT_EQ(hotSpot(), "12 20");
      FormHotspotRunner() = [](FormHotspot& d) {
        d.TextSize[0]->setText("1");
        d.TextSize[1]->setText("2");
        d.CommandHS->click();
        d.CommandOK[0]->click();
      };
      editor_->Action(QStringLiteral("mOptions"), 0)->trigger();
      QApplication::processEvents();
      FormHotspotRunner() = nullptr;
    }
    ASSERT_EQ(hotSpot(), "1 2");
    Edit(0);
    EXPECT_EQ(hotSpot(), "12 20");
    EXPECT_EQ(saved(), "12 20");
    Edit(1);
    EXPECT_EQ(hotSpot(), "1 2");
    EXPECT_EQ(saved(), "1 2");
  }
}

// A kill while Arbitrary Rotation previews a quarter turn of a cursor: the
// preview was never the slot's, so the restore brings back the cursor as
// it was, its hot spot (12, 20) still on its green mark, and File > Save
// writes them together, as icotool and Pillow read the file.
TEST_F(KilledRun, AKillDuringARotationPreviewGivesBackThePictureWithItsOwnHotSpot) {
  REQUIRE_OUTSIDE(Outside::Icotool, Outside::Pillow);
  constexpr Rgb kMark = RGB(30, 160, 30);
  StartRun();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 32;
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(32, 32, kRed);
  w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
  for (int y = 19; y <= 21; ++y)
    for (int x = 11; x <= 13; ++x) w.Pic_Image.SetPixel(x, y, kMark);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  w.Icon().Kind = 1;
  w.Icon().HotSpotX = 12;
  w.Icon().HotSpotY = 20;
  ASSERT_TRUE(WriteCursor(Home() + "/", "arrow.cur"));
  const QString cur = Home() + "/arrow.cur";
  ASSERT_EQ(IcotoolHotSpot(cur), "12 20");
  FreshProgramFolder();
  Kill({"rotating", "arrow.cur"});
  RestartYes();
  ASSERT_EQ(W().File().FileName, "arrow.cur");
  ASSERT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(QStringLiteral("%1 %2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY), "12 20");
  EXPECT_EQ(Pixel(12, 20), kMark);
  EXPECT_EQ(Pixel(20, 19), kRed) << "the restore brought back the preview";
  File(2);
  EXPECT_FALSE(W().File().Changed) << "File > Save wrote nothing";
  EXPECT_EQ(IcotoolHotSpot(cur), "12 20");
  EXPECT_EQ(PillowPixel(cur, 12, 20), Hex(kMark));
}

// The slot's record as the kill left it, or damaged after the kill (its
// first bytes overwritten, random bytes of its own length, cut to half,
// emptied) or gone; the slot's file as the killed run left it, copied
// over itself, touched, or changed since by another program: under the
// mask (the inverted block made transparent), in a plain pixel, in a
// cursor's hot spot, in a palette colour no pixel uses, or put back to the
// bytes of the slot's earlier save.  Only the file's bytes as they are now
// make it the slot's own: with the record whole, the digest it kept;
// without it, what a save of the restored slot writes, never what the slot
// once saw in the file.  A file that is not the slot's own leaves the
// slot's pictures Untitled with the message, and Save, Save all and Exit
// ask, the file kept as it is; where the whole record tells that nothing
// was unsaved, the slot gives way to the file as it is now.  A slot named
// with its file writes it unasked, which the outside readers read back.
// The runs:
//   "kept"    a save, a second dot left unsaved ("edit"), or none;
//   "saved"   killed as the save put its file in place, its record behind;
//   "open"    a cursor only opened: its hot spot is read from the file;
//   "reopen"  a save, then another file opened into the slot: b.ico, as
//             the program's writer writes it, or f.ico, of another
//             writer's layout;
//   "resaved" two saves and a dot unsaved.
// Each killed run is an entry of its own: one run restarts the program for
// every record and file.
struct KilledRecordRun {
  const char* mode;
  const char* name;   // the file the run opened first
  const char* extra;  // "edit" of "kept", the second file of "reopen"
  int bits;
  bool holds;    // as left, the file the slot shows is what a save of it writes
  bool unsaved;  // the whole record says the slot has changes unsaved
};
void PrintTo(const KilledRecordRun& run, std::ostream* os) {
  *os << run.mode << ' ' << run.name << (run.extra ? std::string(" ") + run.extra : std::string());
}
class KilledRunRecordDamaged : public KilledRun, public testing::WithParamInterface<KilledRecordRun> {};

INSTANTIATE_TEST_SUITE_P(Runs, KilledRunRecordDamaged,
                         testing::Values(KilledRecordRun{"kept", "i24.ico", "edit", 24, false, true},
                                         KilledRecordRun{"kept", "c24.cur", nullptr, 24, true, false},
                                         KilledRecordRun{"saved", "i24.ico", nullptr, 24, true, true},
                                         KilledRecordRun{"saved", "c24.cur", nullptr, 24, true, true},
                                         KilledRecordRun{"saved", "i4.ico", nullptr, 4, true, true},
                                         KilledRecordRun{"open", "c24.cur", nullptr, 24, true, false},
                                         KilledRecordRun{"reopen", "i24.ico", "b.ico", 24, true, false},
                                         KilledRecordRun{"reopen", "i24.ico", "f.ico", 24, false, false},
                                         KilledRecordRun{"resaved", "i24.ico", nullptr, 24, false, true}),
                         [](const testing::TestParamInfo<KilledRecordRun>& info) {
                           std::string name = std::string(info.param.mode) + "_" + info.param.name;
                           if (info.param.extra) name += std::string("_") + info.param.extra;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

TEST_P(KilledRunRecordDamaged, ASlotTakesOnlyAFileThatHoldsItForItsOwn) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  const KilledRecordRun& run = GetParam();
  const std::string mode = run.mode;
  enum class Kind { Same, Bytes, HotSpot };
  struct Change {
    const char* what;
    bool (*applies)(const KilledRecordRun&);
    Kind kind;
    bool seen;  // the file holds bytes the slot itself read or wrote
    std::function<void(QByteArray&, const QString&)> change;  // none: the file as the slot left it
  };
  const auto icon24 = [](const KilledRecordRun& r) { return QString(r.name).endsWith(".ico") && r.bits == 24; };
  const Change changes[] = {
      {"as the slot left it", [](const KilledRecordRun&) { return true; }, Kind::Same, true, nullptr},
      {"copied over itself", [](const KilledRecordRun&) { return true; }, Kind::Same, true,
       [](QByteArray&, const QString& path) {
         const QByteArray bytes = WholeFile(path);
         ASSERT_TRUE(QFile::remove(path));
         WriteFileBytes(path, bytes);
       }},
      {"touched", [](const KilledRecordRun&) { return true; }, Kind::Same, true,
       [](QByteArray&, const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
       }},
      {"inverted pixels made transparent", icon24, Kind::Bytes, false,
       [](QByteArray& f, const QString&) {
         for (int y = 10; y <= 17; ++y)
           for (int x = 10; x <= 17; ++x) SetStoredColour(f, x, y, RGB(0, 0, 0));
       }},
      {"a visible pixel of another colour", icon24, Kind::Bytes, false,
       [](QByteArray& f, const QString&) { SetStoredColour(f, 25, 25, RGB(10, 20, 30)); }},
      {"the hot spot moved", [](const KilledRecordRun& r) { return QString(r.name).endsWith(".cur"); }, Kind::HotSpot,
       false,
       [](QByteArray& f, const QString&) {
         f[10] = 7;
         f[12] = 8;
       }},
      {"a palette colour no pixel uses", [](const KilledRecordRun& r) { return r.bits == 4; }, Kind::Bytes, false,
       [](QByteArray& f, const QString&) { f[62 + 4 * 15] = 3; }},
      {"put back to the slot's earlier save", [](const KilledRecordRun& r) { return std::string(r.mode) == "resaved"; },
       Kind::Bytes, true, [](QByteArray& f, const QString& path) { f = WholeFile(path + ".first"); }},
  };
  const QString home = Home(), copy = Home() + ".killed";
  FreshProgramFolder();
  const bool cursor = QString(run.name).endsWith(".cur");
  const QString first = WriteStoredPartsIcon(run.name, run.bits, cursor);
  const QString path = mode == "reopen" ? Home() + "/" + run.extra : first;
  if (mode == "reopen") {
    WriteOneColourIcon(run.extra, kBlue);
    if (QString(run.extra) == "f.ico") {
      // Another writer's layout of the same picture: no size of the image
      // data in its header.
      QByteArray f = WholeFile(path);
      qToLittleEndian<quint32>(0, f.data() + 22 + 20);
      WriteFileBytes(path, f);
    }
  }
  const QByteArray before = WholeFile(first);
  QStringList args{run.mode, run.name};
  if (run.extra) args << run.extra;
  Kill(args);
  const QByteArray firstSaved = WholeFile(first);
  const QByteArray saved = WholeFile(path);
  if (mode != "open") ASSERT_NE(firstSaved, before) << "the kill came before the save put its file in place";
  QDir(copy).removeRecursively();
  ASSERT_TRUE(CopyFolder(home, copy));
  // The dots the slot shows: the killed run's saved and unsaved ones.
  std::vector<QPoint> dots;
  if (mode == "kept" || mode == "saved" || mode == "resaved") dots.push_back({4, 4});
  if (run.extra && std::string(run.extra) == "edit") dots.push_back({6, 6});
  if (mode == "resaved") dots.insert(dots.end(), {{6, 6}, {8, 8}});
  for (const RecordDamage& d : RecordDamages()) {
    for (const Change& c : changes) {
      if (!c.applies(run)) continue;
      SCOPED_TRACE(std::string("the record ") + d.what + ", the file " + c.what);
      KilledFolder(copy, d);
      QByteArray bytes = saved;
      if (c.change) {
        c.change(bytes, path);
        if (bytes != saved) WriteFileBytes(path, bytes);
      }
      ASSERT_EQ(WholeFile(path), bytes);
      // What the slot comes back as.  A hot spot read from the file (a
      // cursor only opened) is the file's as it is now.
      bool named = false, changed = false, asFileIsNow = false;
      if (d.whole && c.kind == Kind::Same) {
        named = true;
        changed = run.unsaved && !run.holds;
      } else if (d.whole) {
        named = asFileIsNow = !run.unsaved;
      } else if (c.kind == Kind::Same) {
        named = run.holds;
      } else {
        named = asFileIsNow = c.kind == Kind::HotSpot && mode == "open";
      }
      QStringList said;
      RestartYes(&said);
      EXPECT_EQ(said.filter("These files kept for Undo").size(), d.damage ? 1 : 0) << said.join('|').toStdString();
      // Without its record the slot cannot tell whether a file that holds
      // what it once saw there changed since.
      const QString changedSince = QString(cursor ? "The cursor" : "The icon") +
                                   " restored as Untitled came from " + path +
                                   (!d.whole && c.seen ? ", which may have changed since it was kept."
                                                       : ", which was changed since it was kept.");
      EXPECT_EQ(said.contains(changedSince), !named) << said.join('|').toStdString();
      EXPECT_EQ(said.size(), (d.damage ? 1 : 0) + (named ? 0 : 1)) << said.join('|').toStdString();
      Slot(0);
      const Rgb pencil = W().CurrentColors[0];
      for (const QPoint& dot : dots)
        EXPECT_EQ(Pixel(dot.x(), dot.y()), pencil) << "the dot at " << dot.x() << "," << dot.y() << " is lost";
      if (mode == "reopen") EXPECT_EQ(Pixel(4, 4), kBlue) << "the slot does not show the file opened last";
      dialogs_.fileRequests.clear();
      dialogs_.files = {std::nullopt};
      if (named) {
        EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + path);
        EXPECT_EQ(W().File().Changed != 0, changed);
        if (cursor)
          EXPECT_EQ(QString("%1 %2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY), asFileIsNow ? "7 8" : "5 6");
        PencilStroke(*editor_, 26);
        File(2);
        EXPECT_TRUE(dialogs_.fileRequests.empty()) << "Save asked for a name over the slot's own file";
        EXPECT_EQ(PillowPixel(path, 4, 26), Hex(Pixel(4, 26)));
        for (const QPoint& dot : dots) EXPECT_EQ(PillowPixel(path, dot.x(), dot.y()), Hex(pencil));
        if (cursor) EXPECT_EQ(IcotoolHotSpot(path), asFileIsNow ? "7 8" : "5 6");
      } else {
        EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - Untitled");
        EXPECT_TRUE(W().File().Changed);
        File(2);
        EXPECT_FALSE(dialogs_.fileRequests.empty()) << "Save wrote without asking for a name";
        dialogs_.fileRequests.clear();
        dialogs_.files = {std::nullopt};
        File(4);
        EXPECT_FALSE(dialogs_.fileRequests.empty()) << "Save all wrote without asking for a name";
        prompter_.shown.clear();
        prompter_.answers = {MsgResult::No};
        File(29);
        const QString unsaved = QString(cursor ? "Cursor" : "Icon") + " No.1 Untitled";
        EXPECT_TRUE(!prompter_.shown.empty() && prompter_.shown[0].text.startsWith(unsaved))
            << "Exit did not ask about the Untitled slot";
        EXPECT_TRUE(WholeFile(path) == bytes) << "the file is written over";
        if (cursor) EXPECT_EQ(IcotoolHotSpot(path), c.kind == Kind::HotSpot ? "7 8" : "5 6");
      }
      // The file the slot showed before another was opened into it keeps
      // the slot's save.
      if (mode == "reopen") {
        EXPECT_TRUE(WholeFile(first) == firstSaved) << "i24.ico is written over";
        EXPECT_EQ(PillowPixel(first, 4, 4), Hex(pencil));
      }
    }
  }
  QDir(copy).removeRecursively();
}

// The roads that bring a slot back Untitled after a kill, with its record
// whole or damaged: the pictures the restore judged stay Untitled through
// any Undo and Redo, and after a second kill and restore.  An Undo to a
// level from before the restore names that level's file, as in one run; a
// Redo back is Untitled again.  Save, Save all and Exit ask, the file keeps
// its bytes, and nothing of what the slot showed is lost.  The message
// names every file the restore took from a slot, also one the slot only
// opened.  A slot brought back named and saved keeps its name throughout.
TEST_F(KilledRun, ASlotTheRestoreLeftUntitledStaysUntitledThroughUndoAndRedo) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const Rgb kOrange = RGB(255, 140, 0);
  struct Road {
    const char* what;
    QStringList args;
    const char* judged;  // the file the restore judged
    // The file as another program leaves it after the kill (none: as the
    // killed run left it).
    std::function<void(QByteArray&, const QString&)> change;
    bool untitledWhole, untitledDamaged;  // as restored, with the record whole, damaged
    // The end of the message that names the file, with the record damaged,
    // whole (none: nothing is said).
    const char* saidDamaged;
    const char* saidWhole;
    std::vector<QPoint> dots;  // the killed run's dots the slot shows
    Rgb at2x20;                // what the slot shows at (2, 20) as restored
    const char* below;         // the file the level below the restored one names
    QStringList before = {};   // an earlier killed run, whose folder goes
    // The dots the slot shows after Redo alone: a level above the restored
    // one (none: there is none).
    std::vector<QPoint> redoDots = {};
  };
  const char* kMay = ", which may have changed since it was kept.";
  const char* kWas = ", which was changed since it was kept.";
  const Rgb kGreenBody = RGB(30, 160, 30);
  const auto anotherColour = [](QByteArray& f, const QString&) { SetStoredColour(f, 25, 25, RGB(10, 20, 30)); };
  const Road roads[] = {
      {"an import over the saved slot", {"import", "i24.ico", "multi.ico"}, "i24.ico", nullptr, true, true, kMay,
       nullptr, {}, kOrange, "i24.ico"},
      {"an open of b.ico over the saved slot, b.ico changed since", {"reopen", "i24.ico", "b.ico"}, "b.ico",
       anotherColour, false, true, kWas, nullptr, {}, kBlue, "i24.ico"},
      {"another program's change of the file", {"kept", "i24.ico", "edit"}, "i24.ico", anotherColour, true, true, kWas,
       kWas, {{4, 4}, {6, 6}}, kGreenBody, "i24.ico"},
      {"the file put back to an earlier save", {"resaved", "i24.ico"}, "i24.ico",
       [](QByteArray& f, const QString& path) { f = WholeFile(path + ".first"); }, true, true, kMay, kWas,
       {{4, 4}, {6, 6}, {8, 8}}, kGreenBody, "i24.ico"},
      {"another program's change of a file only opened", {"open", "i24.ico"}, "i24.ico", anotherColour, false, true,
       kWas, nullptr, {}, kGreenBody, nullptr},
      {"another program's change of a 4-bit file only opened", {"open", "i4.ico"}, "i4.ico",
       [](QByteArray& f, const QString&) { f[StoredAt(f, 24, 24).colour] = f[StoredAt(f, 2, 2).colour]; }, false, true,
       kWas, nullptr, {}, kGreenBody, nullptr, {"kept", "i4.ico"}},
      {"another program's change of the file, killed after an Undo", {"undo", "1"}, "a9.ico", anotherColour, true,
       true, kWas, kWas, {{3, 3}}, kGreenBody, "a9.ico", {}, {{3, 3}, {6, 6}}},
      {"the control: saved, nothing unsaved", {"kept", "i24.ico"}, "i24.ico", nullptr, false, false, nullptr, nullptr,
       {{4, 4}}, kGreenBody, "i24.ico"},
  };
  const QList<QList<int>> sequences = {{0, 1}, {0, 0, 1, 1}, {1}};  // Edit > Undo 0, Redo 1
  const QString home = Home(), copy = Home() + ".killed";
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    FreshProgramFolder();
    QDir(copy).removeRecursively();
    WriteStoredPartsIcon("i24.ico", 24);
    WriteStoredPartsIcon("a9.ico", 24);
    WriteStoredPartsIcon("i4.ico", 4);
    WriteOneColourIcon("b.ico", kBlue);
    WriteTwoIcons("multi.ico", kOrange);
    if (!road.before.isEmpty()) {
      // The file as a save of the program lays it out.
      Kill(road.before);
      FreshProgramFolder();
    }
    Kill(road.args);
    const QString path = Home() + "/" + road.judged, below = road.below ? Home() + "/" + road.below : "Untitled";
    QByteArray bytes = WholeFile(path);
    if (road.change) road.change(bytes, path);
    WriteFileBytes(path, bytes);
    const QString pillowSaw = PillowPixel(path, 25, 25);
    ASSERT_TRUE(CopyFolder(home, copy));
    for (const RecordDamage& d : RecordDamages()) {
      if (QString(d.what) == "first bytes overwritten") continue;  // as random bytes show it
      SCOPED_TRACE(std::string("the record ") + d.what);
      KilledFolder(copy, d);
      const bool untitled = d.whole ? road.untitledWhole : road.untitledDamaged;
      const char* end = d.whole ? road.saidWhole : road.saidDamaged;
      QStringList said;
      RestartYes(&said);
      said = said.filter(QRegularExpression("^(?!These files kept for Undo)"));
      EXPECT_EQ(said, end ? QStringList{"The icon restored as Untitled came from " + path + end} : QStringList{});
      Slot(0);
      const Rgb pencil = W().CurrentColors[0];
      const QString title = "Glyphora Editor v6.10 : 1 - " + (untitled ? QString("Untitled") : path);
      // What the slot shows as restored, all of it there.
      const auto expectRestored = [&](const char* when, bool redone = false) {
        EXPECT_EQ(Title(), title) << when;
        EXPECT_EQ(Pixel(2, 20), road.at2x20) << when;
        for (const QPoint& dot : redone && !road.redoDots.empty() ? road.redoDots : road.dots)
          EXPECT_EQ(Pixel(dot.x(), dot.y()), pencil)
              << when << ": the dot at " << dot.x() << "," << dot.y() << " is lost";
      };
      // Save and Save all ask for a name and write nothing.
      const auto expectSavesAsk = [&](const char* when) {
        for (const int item : {2, 4}) {
          dialogs_.fileRequests.clear();
          dialogs_.files = {std::nullopt};
          File(item);
          EXPECT_FALSE(dialogs_.fileRequests.empty()) << when << ": File item " << item << " wrote without asking";
        }
        EXPECT_TRUE(WholeFile(path) == bytes) << when << ": the file is written over";
        if (road.below) EXPECT_TRUE(WholeFile(below) == WholeFile(copy + "/" + road.below)) << when << ": written over";
      };
      expectRestored("restored");
      for (const QList<int>& keys : sequences) {
        const std::string when = QString("after %1").arg(
            [&] {
              QStringList names;
              for (const int k : keys) names << (k ? "Ctrl+Y" : "Ctrl+Z");
              return names.join(' ');
            }()).toStdString();
        for (int k = 0; k < keys.size(); ++k) {
          Edit(keys[k]);
          // The level below the restored one is of before the restore:
          // Undo names its file, as in one run.
          if (k == 0 && keys[k] == 0 && untitled)
            EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + below) << when;
        }
        expectRestored(when.c_str(), keys.size() == 1);
        if (untitled) expectSavesAsk(when.c_str());
      }
      if (!untitled) {
        // The slot's own file: Save writes it unasked.
        dialogs_.fileRequests.clear();
        File(2);
        EXPECT_TRUE(dialogs_.fileRequests.empty()) << "Save asked for a name over the slot's own file";
        EXPECT_EQ(PillowPixel(path, 2, 20), Hex(Pixel(2, 20)));
        for (const QPoint& dot : road.dots) EXPECT_EQ(PillowPixel(path, dot.x(), dot.y()), Hex(pencil));
        continue;
      }
      // Killed again, in a run of its own that restored the folder as
      // the first kill left it and took the same steps, the record damaged
      // as before: the slot stays Untitled, and nothing more is said of
      // the file.
      ASSERT_NO_FATAL_FAILURE(KilledFolder(copy, d));
      QStringList again = {"restored"};
      for (const QList<int>& keys : sequences) {
        QString row;
        for (const int k : keys) row += k ? u'y' : u'z';
        again << row;
      }
      ASSERT_NO_FATAL_FAILURE(Kill(again));
      ASSERT_NO_FATAL_FAILURE(DamageRecord(d));
      said.clear();
      RestartYes(&said);
      said = said.filter(QRegularExpression("^(?!These files kept for Undo)"));
      EXPECT_EQ(said, QStringList{});
      Slot(0);
      expectRestored("restored again", true);
      Edit(0);
      Edit(1);
      expectRestored("restored again, after Ctrl+Z Ctrl+Y", true);
      expectSavesAsk("restored again");
      prompter_.shown.clear();
      prompter_.answers = {MsgResult::No};
      File(29);
      EXPECT_TRUE(!prompter_.shown.empty() && prompter_.shown[0].text.startsWith("Icon No.1 Untitled"))
          << "Exit did not ask about the Untitled slot";
      EXPECT_TRUE(WholeFile(path) == bytes) << "the exit wrote the file";
      EXPECT_EQ(PillowPixel(path, 25, 25), pillowSaw);
      ForgetEndOfProgram();
    }
  }
  QDir(copy).removeRecursively();
}

// Killed with walk3.ani just opened (hot spot (3, 4), each frame 10/60 s);
// another program then changed only its rates, or only its hot spot.  That
// file is no save of the slot: with the slot's record whole the slot gives
// way to the file as it is now (its rates and hot spot, which a save
// through the builder keeps).  With the record damaged or gone the slot
// has only the file to read its hot spot from, and its own frames and
// rates: the file whose rates are no longer the slot's leaves it Untitled,
// with the message; the one that holds its frames and rates names it, with
// the file's hot spot.
TEST_F(KilledRun, AnAnimationChangedOnlyInItsRatesOrHotSpotIsNoSaveOfTheSlot) {
  REQUIRE_OUTSIDE(Outside::GdkPixbuf, Outside::Icotool);
  std::vector<QByteArray> icons;
  for (const char* name : {"red.ico", "green.ico", "blue.ico"}) icons.push_back(WholeFile(Home() + "/" + name));
  struct Change {
    const char* what;
    std::vector<int16_t> rates;
    uint8_t x, y;
  };
  const Change changes[] = {
      {"as it was", {10, 10, 10}, 3, 4},
      {"its rates only", {10, 30, 20}, 3, 4},
      {"its hot spot only", {10, 10, 10}, 7, 8},
  };
  ASSERT_EQ(WholeFile(walk3_), BuildAniFile(icons, changes[0].rates, 3, 4));
  Kill({"open", "walk3.ani"});
  const QString home = Home(), copy = Home() + ".killed";
  QDir(copy).removeRecursively();
  ASSERT_TRUE(CopyFolder(home, copy));
  for (const RecordDamage& d : RecordDamages()) {
    const bool recordKept = d.whole;
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string("the record ") + d.what + ", the file " + c.what);
      KilledFolder(copy, d);
      const QByteArray bytes = BuildAniFile(icons, c.rates, c.x, c.y);
      const bool changed = bytes != WholeFile(walk3_);
      if (changed) WriteFileBytes(walk3_, bytes);
      QStringList delays;
      for (const int16_t r : c.rates) delays << QString::number(r * 1000 / 60);
      ASSERT_EQ(PixbufDelays(walk3_), delays.join(' '));
      QStringList said;
      RestartYes(&said);
      EXPECT_EQ(said.filter("These files kept for Undo").size(), d.damage ? 1 : 0);
      said = said.filter(QRegularExpression("^(?!These files kept for Undo)"));
      Slot(0);
      if (!recordKept && c.rates != changes[0].rates) {
        EXPECT_EQ(said, QStringList{"The cursor restored as Untitled came from " + walk3_ +
                                    ", which was changed since it was kept."});
        EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - Untitled");
        EXPECT_TRUE(W().File().Changed);
        EXPECT_EQ(WholeFile(walk3_), bytes);
        continue;
      }
      EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
      EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + walk3_);
      EXPECT_FALSE(W().File().Changed);
      ASSERT_EQ(W().Icon().Kind, 2);
      EXPECT_EQ(W().Icon().HotSpotX, c.x);
      EXPECT_EQ(W().Icon().HotSpotY, c.y);
      std::vector<int16_t> rates;
      for (const AniFrameEntry& e : AniFrameEntries(0)) rates.push_back(e.delay);
      EXPECT_EQ(rates, c.rates);
      // A dot saved through the builder keeps the rates and the hot spot.
      PencilStroke(*editor_, 26);
      SaveThroughTheBuilder();
      EXPECT_NE(WholeFile(walk3_), bytes) << "the builder saved nothing";
      EXPECT_EQ(PixbufDelays(walk3_), delays.join(' '));
      EXPECT_EQ(AniHotSpotByIcotool(walk3_), QString("%1 %2").arg(c.x).arg(c.y));
    }
  }
  QDir(copy).removeRecursively();
}

// Killed with an icon just opened through File > Open; another program then made its inverted
// pixels transparent and nothing else.  The slot has nothing unsaved: it
// gives way to the file as it is now, and a dot saved over it keeps the
// other program's transparent pixels.
TEST_F(KilledRun, AnOpenIconWhoseFileChangedUnderItsMaskOpensAsTheFileIsNow) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString path = WriteStoredPartsIcon("inv.ico", 24);
  ASSERT_EQ(PillowPixel(path, 12, 12), "ffffff00") << "Pillow reads an inverted pixel another way";
  Kill({"open", "inv.ico"});
  QByteArray bytes = WholeFile(path);
  for (int y = 10; y <= 17; ++y)
    for (int x = 10; x <= 17; ++x) SetStoredColour(bytes, x, y, RGB(0, 0, 0));
  WriteFileBytes(path, bytes);
  RestartYes();
  Slot(0);
  EXPECT_EQ(Title(), "Glyphora Editor v6.10 : 1 - " + path);
  EXPECT_FALSE(W().File().Changed);
  EXPECT_EQ(Pixel(12, 12), RGB(0, 0, 0)) << "the slot shows its inverted pixels still";
  PencilStroke(*editor_, 4);
  dialogs_.fileRequests.clear();
  dialogs_.files = {std::nullopt};
  File(2);
  EXPECT_TRUE(dialogs_.fileRequests.empty()) << "Save asked for a name over the file the slot shows";
  EXPECT_EQ(PillowPixel(path, 12, 12), "00000000") << "the other program's transparent pixels are lost";
  EXPECT_EQ(PillowPixel(path, 4, 4), Hex(Pixel(4, 4)));
}

// The kill came right after the start opened the files named on the command
// line (a 32-bit icon with alpha, a 4-bit icon and a three-frame
// animation), before any event of the run was done.  Each comes back in its
// slot with its name, depth, alpha and frames, never as a blank "Untitled"
// or a 24-bit copy; saved, each file holds what it held.
TEST_F(KilledRun, AKillRightAfterTheStartsOpensGivesBackEveryFileItShowed) {
  REQUIRE_OUTSIDE(Outside::Icotool, Outside::Pillow);
  StartRun();
  const QString alpha = Home() + "/alpha32.ico", four = Home() + "/four16.ico";
  ASSERT_TRUE(WriteTestIcon(alpha, 3, 32, 32));
  WriteFileBytes(four, FourBitIcon());
  Kill({"start", "alpha32.ico", "four16.ico", "walk3.ani"});
  RestartYes();
  const QString title = "Glyphora Editor v6.10 : %1 - %2";

  Slot(0);
  EXPECT_EQ(Title(), title.arg(1).arg(alpha));
  EXPECT_EQ(W().Icon().BitCount, 32);
  EXPECT_EQ(Pixel(5, 5), TestIconColour(3, 5, 5));
  File(2);
  EXPECT_EQ(IcotoolDepth(alpha), "32");
  EXPECT_EQ(PillowPixel(alpha, 5, 5), Hex(TestIconColour(3, 5, 5)));
  EXPECT_TRUE(PillowPixel(alpha, 1, 1).endsWith("00")) << "the alpha is lost";

  Slot(1);
  EXPECT_EQ(Title(), title.arg(2).arg(four));
  EXPECT_EQ(W().Icon().BitCount, 4);
  EXPECT_EQ(W().Icon().Width, 16);
  File(2);
  EXPECT_EQ(IcotoolDepth(four), "4");
  EXPECT_EQ(PillowPixel(four, 5, 5), Hex(kNavy));
  EXPECT_EQ(PillowPixel(four, 2, 2), Hex(kOlive));

  Slot(2);
  EXPECT_EQ(Title(), title.arg(3).arg(walk3_));
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().Icon().AniFrames, 3);
  EXPECT_EQ(Pixel(20, 20), kRed);
}

// What started the picture a slot shows: a New, an Open of a second file,
// an import of an icon or of a plain picture, each between two pencil
// strokes of slot 1; the Open also over a New made after an open of a file
// beside it, which leaves the picture before it Untitled in that file's
// folder; the import also killed before the stroke after it, when no level
// of the new picture is kept yet.
struct PictureStart {
  const char* what;
  QStringList args;  // of tools/window_crash
  friend void PrintTo(const PictureStart& p, std::ostream* os) { *os << p.what; }
};

class KilledPictureStart : public KilledRun, public testing::WithParamInterface<PictureStart> {
 protected:
  // What the user meets after Save as: the title, the title once Undo
  // shows the picture from before the start, whether Ctrl+S, F3 and File
  // > Save all wrote or asked, whether the saved file kept its bytes, and
  // the exit's question.
  struct Answers {
    QString saved, undone;
    QStringList saves;
    bool kept = false;
    QString exit;
    bool operator==(const Answers&) const = default;
    friend void PrintTo(const Answers& a, std::ostream* os) {
      *os << QString("saved as: %1 | undone: %2 | %3 | kept: %4 | exit: %5")
                 .arg(a.saved, a.undone, a.saves.join(' '), a.kept ? "yes" : "no", a.exit)
                 .toStdString();
    }
  };
  // The same start in one run of the window, without a kill.
  void StartPictureHere() {
    const QStringList& args = GetParam().args;
    const QString road = args[1];
    if (args.size() > 3) {
      Open(Home() + "/" + args[3]);
      FileNewIcon(*editor_, 3);
    }
    PencilStroke(*editor_, 4);
    prompter_.answers = {MsgResult::Yes};  // discard the slot's changes
    if (road == "new") {
      FileNewIcon(*editor_, 3);
    } else if (road == "open") {
      Open(Home() + "/" + args[2]);
    } else if (road == "picture") {
      ASSERT_TRUE(ImportPlainPicture([&] { Open(Home() + "/" + args[2]); }));
    } else {
      // The import window lists the file's two icons; the first is imported.
      int listed = -1;
      DialogImpRunner() = [&listed] {
        DialogImp d(MainWindow());
        d.show();
        listed = d.LEADImgListImp->count();
        d.LEADImgListImp->setCurrentRow(0);
        d.OKButton[0]->click();
      };
      Open(Home() + "/" + args[2]);
      DialogImpRunner() = nullptr;
      ASSERT_EQ(listed, 2);
    }
    prompter_.answers.clear();
    if (args[0] == "picture") PencilStroke(*editor_, 20);
  }
  // File > Save as to `path` (without saveAs: the slot was saved there
  // before), then the rest.
  Answers Meet(const QString& path, bool saveAs) {
    Answers a;
    Slot(0);
    if (saveAs) {
      dialogs_.files = {FileDialogResult{path, 1}};
      File(3);
    }
    a.saved = Title();
    const QByteArray bytes = WholeFile(path);
    // The file holds the picture the slot shows, never the one from before.
    const Rgb pencil = W().CurrentColors[0];
    if (Pixel(5, 20) == pencil) EXPECT_EQ(PillowPixel(path, 5, 20), Hex(pencil)) << "the stroke after the start is lost";
    EXPECT_NE(PillowPixel(path, 5, 4), Hex(pencil)) << "the file holds the picture from before the start";
    const auto before = [&] { return Pixel(5, 4) == pencil && Pixel(5, 20) != pencil; };
    for (int k = 0; k < 6 && !before(); ++k) Edit(0);
    a.undone = before() ? Title() : QString("the picture from before never shows");
    editor_->activateWindow();
    EXPECT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"Ctrl+S",
         [&] {
           QTest::keyClick(editor_->windowHandle(), Qt::Key_S, Qt::ControlModifier);
           QApplication::processEvents();
         }},
        {"F3", [] { KeyThroughWindow(Qt::Key_F3); }},
        {"Save all", [&] { File(4); }},
    };
    for (const auto& [what, save] : saves) {
      dialogs_.fileRequests.clear();
      dialogs_.files = {std::nullopt};
      prompter_.answers.clear();
      save();
      a.saves << QString(what) + (dialogs_.fileRequests.empty() ? " wrote" : " asked");
    }
    prompter_.shown.clear();
    prompter_.answers = {MsgResult::No};
    File(29);
    a.exit = prompter_.shown.empty() ? QString() : prompter_.shown[0].text.section(QChar(13), 0, 0);
    a.kept = WholeFile(path) == bytes;
    ForgetEndOfProgram();
    return a;
  }
};

INSTANTIATE_TEST_SUITE_P(Starts, KilledPictureStart,
                         testing::Values(PictureStart{"New", {"picture", "new"}},
                                         PictureStart{"Open", {"picture", "open", "b.ico"}},
                                         PictureStart{"OpenOverANewAfterAnOpen", {"picture", "open", "b.ico", "a.ico"}},
                                         PictureStart{"Import", {"picture", "import", "multi.ico"}},
                                         PictureStart{"ImportKilledBeforeAnEdit", {"started", "import", "multi.ico"}},
                                         PictureStart{"PlainPicture", {"picture", "picture", "p.png"}}),
                         [](const testing::TestParamInfo<PictureStart>& info) { return std::string(info.param.what); });

// A slot restored after a kill knows where its picture began, whatever
// became of its record, as one run knows it: Save as names only that
// picture's levels, in the restored run and after a second kill once Save
// as is done, and an Undo past the start shows the picture before it
// Untitled.  Ctrl+S, F3, Save all and the exit ask for a name, and the saved
// file keeps its bytes.  Where the record of where the picture began is
// lost (UndoTemp/0-Doc.dat deleted or overwritten), the restore never
// guesses a start: the name goes to the level shown alone, and Undo below
// it shows Untitled all the same.
TEST_P(KilledPictureStart, SaveAsAfterTheRestoreNamesOnlyThePictureTheSlotShows) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString home = Home(), copy = Home() + ".killed", saved = Home() + "/n.ico";
  FreshProgramFolder();
  const QStringList others = {WriteOneColourIcon("a.ico", kRed), WriteOneColourIcon("b.ico", kBlue)};
  WriteTwoIcons("multi.ico", RGB(255, 140, 0));
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(QColor(0, 128, 0));
  ASSERT_TRUE(picture.save(Home() + "/p.png"));
  QList<QByteArray> othersBytes;
  for (const QString& other : others) othersBytes << WholeFile(other);

  Start();
  StartPictureHere();
  const Answers oneRun = Meet(saved, true);
  EXPECT_EQ(oneRun.saved, "Glyphora Editor v6.10 : 1 - " + saved);
  EXPECT_EQ(oneRun.undone, "Glyphora Editor v6.10 : 1 - Untitled");
  EXPECT_EQ(oneRun.saves, QStringList({"Ctrl+S asked", "F3 asked", "Save all asked"}));
  EXPECT_TRUE(oneRun.kept);
  EXPECT_EQ(oneRun.exit, "Icon No.1 Untitled");

  EndMainWindow(editor_);
  FreshProgramFolder();
  QFile::remove(saved);
  QDir(copy).removeRecursively();
  Kill(GetParam().args);
  ASSERT_TRUE(CopyFolder(home, copy));
  for (const RecordDamage& d : RecordDamages()) {
    if (!d.whole && !d.deleted && QString(d.what) != "cut to half") continue;
    for (const bool killedAfterSaveAs : {false, true}) {
      SCOPED_TRACE(std::string("the record ") + d.what + (killedAfterSaveAs ? ", killed again after Save as" : ""));
      KilledFolder(copy, d);
      if (killedAfterSaveAs) Kill({"saveas", "n.ico"});
      RestartYes();
      const Answers restored = Meet(saved, !killedAfterSaveAs);
      EXPECT_EQ(restored, oneRun);
      for (qsizetype k = 0; k < others.size(); ++k)
        EXPECT_EQ(WholeFile(others[k]), othersBytes[k]) << others[k].toStdString() << " is written over";
    }
  }
  const std::pair<const char*, std::function<void(const QString&)>> lostStarts[] = {
      {"deleted", [](const QString& store) { ASSERT_TRUE(QFile::remove(store)); }},
      {"overwritten", [](const QString& store) { WriteFileBytes(store, QByteArray(12, 'x')); }},
  };
  for (const auto& [what, lose] : lostStarts) {
    SCOPED_TRACE(std::string("where the picture began ") + what);
    KilledFolder(copy, RecordDamages().front());
    const QString store = Home() + "/UndoTemp/0-Doc.dat";
    ASSERT_TRUE(QFileInfo::exists(store));
    lose(store);
    prompter_.answers = {MsgResult::Yes, MsgResult::Ok};
    Start();
    ASSERT_FALSE(prompter_.shown.empty());
    ASSERT_EQ(prompter_.shown[0].text, kRestoreQuestion);
    prompter_.shown.clear();
    EXPECT_EQ(Meet(saved, true), oneRun);
  }
  QDir(copy).removeRecursively();
}

}  // namespace
}  // namespace gly
