// Animated cursors: our .ani layout, the reader of outside files, the frame
// store, and the roads through the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFiles.h"
#include "animation/AniFormat.h"
#include "animation/FrameStore.h"
#include "animation/LoadAnimation.h"
#include "animation/forms/FormAni.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/MenuState.h"
#include "document/Caption.h"
#include "document/SettingsRecords.h"
#include "document/DocumentCalls.h"
#include "document/Undo.h"
#include "iconfile/IconFormat.h"
#include "platform/AppFolder.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/WorkingFile.h"

namespace gly {
namespace {

using namespace gly::test;

const QString kInvalid = QStringLiteral("This is an invalid ANI file.");

QByteArray Le32(int64_t v) {
  QByteArray b(4, '\0');
  PutLE32(b, 0, v);
  return b;
}
QByteArray Chunk(const char* tag, const QByteArray& data, bool pad = true) {
  QByteArray b = QByteArray(tag, 4) + Le32(data.size()) + data;
  if (pad && (data.size() & 1)) b.append('\0');
  return b;
}
QByteArray Longs(std::initializer_list<int64_t> values) {
  QByteArray b;
  for (int64_t v : values) b += Le32(v);
  return b;
}
QByteArray Anih(int64_t frames = 1, int64_t steps = 1, int64_t rate = 10) {
  return Chunk("anih", Longs({36, frames, steps, 0, 0, 0, 0, rate, 1}));
}
QByteArray Riff(const QByteArray& body, const char* form = "ACON") {
  return QByteArray("RIFF", 4) + Le32(body.size() + 4) + QByteArray(form, 4) + body;
}
QByteArray Fram(const std::vector<QByteArray>& frames, bool pad = true) {
  QByteArray list("fram");
  for (const QByteArray& f : frames) list += Chunk("icon", f, pad);
  return Chunk("LIST", list);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A one-colour icon file of the given side and depth, through our writer.
QByteArray IconBytes(int side, int depth, Rgb colour) {
  Workspace& w = W();
  const IconRecord kept = w.Icon();
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = static_cast<int16_t>(depth);
  w.Pic_Image = Picture(side, side, colour);
  w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  if (depth == 32) w.Pic_TempXP = Picture(side, side, RGB(0, 0, 0));
  const QByteArray bytes = BuildIconFileBytes();
  w.Icon() = kept;
  w.Pic_Image = image;
  w.Pic_Mask = mask;
  return bytes;
}

class AniFixture : public testing::Test {
 public:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    red = IconBytes(32, 24, RGB(200, 0, 0));
    green = IconBytes(32, 24, RGB(0, 200, 0));
    blue = IconBytes(32, 24, RGB(0, 0, 200));
  }
  void TearDown() override { EndMainWindow(editor); }

  // File > Open through the window with a scripted dialog.
  void OpenThroughMenu(const QString& path) {
    dialogs.files.push_back(FileDialogResult{path, 1});
    editor->Action(QStringLiteral("Menu_FileSelection"), 1)->trigger();
    QApplication::processEvents();
  }
  QString FrameFolder() const { return AppFolder() + "/AniTemp/" + QString::number(W().CurIndex); }
  std::map<QString, QByteArray> FrameFiles() const {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(FrameFolder()).entryList(QDir::Files)) files[name] = ReadAll(FrameFolder() + "/" + name);
    return files;
  }
  bool Shown(const QString& text) const {
    for (const MsgRequest& r : prompter.shown)
      if (r.text == text) return true;
    return false;
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
  QByteArray red, green, blue;
};

// ---- our layout ----

TEST(AniLayout, EmptyAnimationIsTheFixed184Bytes) {
  const QByteArray b = BuildAniFile({}, {}, 0, 0);
  ASSERT_EQ(b.size(), 184);
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  EXPECT_EQ(b.left(4), "RIFF");
  EXPECT_EQ(GetLE32(p + 4), 176u);
  EXPECT_EQ(b.mid(8, 8), "ACONanih");
  // The header's nine fields: cbSize, frames, steps, four zeros, rate 10, flags 1.
  EXPECT_EQ(b.mid(16, 40), Longs({36, 36, 0, 0, 0, 0, 0, 0, 10, 1}));
  EXPECT_EQ(b.mid(56, 4), "LIST");
  EXPECT_EQ(GetLE32(p + 60), 100u);
  EXPECT_EQ(b.mid(64, 8), "INFOIART");
  EXPECT_EQ(GetLE32(p + 72), 88u);
  EXPECT_EQ(b.mid(76, 88), QByteArray("Created or Modified by Glyphora Editor - ").leftJustified(88, ' '));
  EXPECT_EQ(b.mid(164, 4), "rate");
  EXPECT_EQ(GetLE32(p + 168), 0u);
  EXPECT_EQ(b.mid(172, 4), "LIST");
  EXPECT_EQ(GetLE32(p + 176), 4u);
  EXPECT_EQ(b.mid(180, 4), "fram");
  EXPECT_FALSE(b.contains("seq "));
}

TEST(AniLayout, FramesCarryCursorTypeAndOneHotSpotAndOddOnesArePadded) {
  QByteArray frame = QByteArray(22, '\0') + QByteArray(40, 'x');
  frame[2] = 1;
  for (bool odd : {false, true}) {
    SCOPED_TRACE(odd);
    const QByteArray f = odd ? frame + "z" : frame;
    const int m = f.size();
    const QByteArray b = BuildAniFile({f}, {-3}, 7, 9);
    const int size = 196 + m + (odd ? 1 : 0);
    ASSERT_EQ(b.size(), size);
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
    EXPECT_EQ(GetLE32(p + 4), static_cast<uint32_t>(size - 8));
    EXPECT_EQ(GetLE32(p + 168), 4u);
    EXPECT_EQ(static_cast<int32_t>(GetLE32(p + 172)), -3);  // the stored delay, sign-extended
    EXPECT_EQ(GetLE32(p + 180), static_cast<uint32_t>(size - 184));
    EXPECT_EQ(b.mid(188, 4), "icon");
    EXPECT_EQ(GetLE32(p + 192), static_cast<uint32_t>(m));
    QByteArray expected = f;
    expected[2] = 2;
    expected[10] = 7;
    expected[12] = 9;
    EXPECT_EQ(b.mid(196, m), expected);
  }
}

// ---- the reader ----

struct ReadCase {
  const char* name;
  std::function<QByteArray(const AniFixture&)> bytes;
  int frames;  // 0: refused
  std::vector<int16_t> delays = {};
};

class AniReader : public AniFixture {};

TEST_F(AniReader, ReadsWhatItMayAndRefusesTheRest) {
  const std::vector<ReadCase> cases = {
      {"ours", [](const AniFixture& t) { return BuildAniFile({t.red, t.green, t.blue}, {5, 10, 300}, 4, 6); }, 3,
       {5, 10, 300}},
      {"seq", [](const AniFixture& t) {
         return Riff(Anih(2, 3) + Chunk("seq ", Longs({0, 0, 1})) + Fram({t.red, t.green}));
       }, 3, {10, 10, 10}},
      {"no-rate", [](const AniFixture& t) { return Riff(Anih(2, 2) + Fram({t.red, t.green})); }, 2, {10, 10}},
      // Without "rate" every step plays at the header's rate, 1 to 10000.
      {"no-rate-header-6", [](const AniFixture& t) { return Riff(Anih(2, 2, 6) + Fram({t.red, t.green})); }, 2,
       {6, 6}},
      {"no-rate-header-200", [](const AniFixture& t) { return Riff(Anih(1, 1, 200) + Fram({t.red})); }, 1, {200}},
      {"no-rate-header-0", [](const AniFixture& t) { return Riff(Anih(1, 1, 0) + Fram({t.red})); }, 1, {10}},
      {"no-rate-header-201", [](const AniFixture& t) { return Riff(Anih(1, 1, 201) + Fram({t.red})); }, 1, {201}},
      {"no-rate-header-1000", [](const AniFixture& t) { return Riff(Anih(2, 2, 1000) + Fram({t.red, t.green})); }, 2,
       {1000, 1000}},
      {"no-rate-header-past-10000", [](const AniFixture& t) { return Riff(Anih(1, 1, 10001) + Fram({t.red})); }, 1,
       {10000}},
      {"no-rate-header-negative", [](const AniFixture& t) { return Riff(Anih(1, 1, -6) + Fram({t.red})); }, 1, {10}},
      {"seq-no-rate-header-4", [](const AniFixture& t) {
         return Riff(Anih(2, 3, 4) + Chunk("seq ", Longs({0, 1, 0})) + Fram({t.red, t.green}));
       }, 3, {4, 4, 4}},
      {"rate-shorter-than-steps", [](const AniFixture& t) {
         return Riff(Anih(3, 3, 6) + Chunk("rate", Longs({30, 0})) + Fram({t.red, t.green, t.blue}));
       }, 3, {30, 10, 6}},
      {"bad-rates", [](const AniFixture& t) {
         return Riff(Anih(3, 3) + Chunk("rate", Longs({0, -5, 70000})) + Fram({t.red, t.green, t.blue}));
       }, 3, {10, 10, 10000}},
      {"long-rates", [](const AniFixture& t) {
         return Riff(Anih(3, 3) + Chunk("rate", Longs({201, 10000, 10001})) + Fram({t.red, t.green, t.blue}));
       }, 3, {201, 10000, 10000}},
      {"short-rate", [](const AniFixture& t) {
         return Riff(Anih(3, 3) + Chunk("rate", Longs({7, 8, 9, 11})) + Fram({t.red, t.green}));
       }, 2, {7, 8}},
      {"wave", [](const AniFixture& t) { return Riff(Anih() + Fram({t.red}), "WAVE"); }, 0},
      {"no-frame", [](const AniFixture&) { return Riff(Anih() + Fram({})); }, 0},
      {"no-header", [](const AniFixture& t) { return Riff(Fram({t.red})); }, 0},
      {"header-not-36", [](const AniFixture& t) {
         return Riff(Chunk("anih", Longs({40, 1, 1, 0, 0, 0, 0, 10, 1})) + Fram({t.red}));
       }, 0},
      {"index-past-frames", [](const AniFixture& t) {
         return Riff(Anih(2, 2) + Chunk("seq ", Longs({0, 2})) + Fram({t.red, t.green}));
       }, 0},
      {"steps-past-chunk", [](const AniFixture& t) {
         QByteArray seq = Chunk("seq ", Longs({0, 0}));
         PutLE32(seq, 4, 4000);
         return Riff(Anih() + Fram({t.red}) + seq);
       }, 0},
      {"rate-size-huge", [](const AniFixture& t) {
         QByteArray rate = Chunk("rate", Longs({10}));
         PutLE32(rate, 4, 0x7FFFFFFF);
         return Riff(Anih() + rate + Fram({t.red}));
       }, 0},
      {"huge-header-counts", [](const AniFixture& t) {
         return Riff(Chunk("anih", Longs({36, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0, 0, 10, 1})) + Fram({t.red}));
       }, 1, {10}},
      {"cut-short", [](const AniFixture& t) { return Riff(Anih() + Fram({t.red, t.green})).chopped(40); }, 0},
      {"riff-size-past-end", [](const AniFixture& t) {
         QByteArray b = Riff(Anih() + Fram({t.red}));
         PutLE32(b, 4, 0x7FFFFFF0);
         return b;
       }, 1, {10}},
      {"odd-with-pad", [](const AniFixture& t) { return Riff(Anih(2, 2) + Fram({t.red + "z", t.green}, true)); }, 2,
       {10, 10}},
      {"odd-without-pad", [](const AniFixture& t) { return Riff(Anih(2, 2) + Fram({t.red + "z", t.green}, false)); },
       2, {10, 10}},
      {"rate-in-info-text", [](const AniFixture& t) {
         const QByteArray info = Chunk("LIST", QByteArray("INFO") + Chunk("INAM", QByteArray("Generated 1234")));
         return Riff(Anih() + info + Chunk("rate", Longs({42})) + Fram({t.red}));
       }, 1, {42}},
      {"old-layout", [](const AniFixture& t) {
         // The text list without a list type before the header.
         const QByteArray text = QByteArray("Created or Modified by Glyphora Editor - ").leftJustified(100, ' ');
         return Riff(Chunk("LIST", text) + Anih() + Chunk("rate", Longs({20})) + Fram({t.red}));
       }, 1, {20}},
      {"frames-48", [](const AniFixture&) {
         const QByteArray big = IconBytes(48, 32, RGB(1, 2, 3));
         return Riff(Anih() + Fram({big}));
       }, 1, {10}},
      {"not-an-icon", [](const AniFixture& t) { return Riff(Anih() + Fram({t.red.left(60)})); }, 0},
      // Where a frame's image ends is its own header's to say, inside its
      // chunk, whatever length the entry lists.
      {"listed-short-of-the-mask", [](const AniFixture& t) {
         QByteArray f = t.red;
         PutLE32(f, 14, 40 + 32 * 32 * 3);
         return Riff(Anih() + Fram({f}));
       }, 1, {10}},
      {"listed-past-the-chunk", [](const AniFixture& t) {
         QByteArray f = t.red;
         PutLE32(f, 14, 0x7FFFFFF0);
         return Riff(Anih() + Fram({f}));
       }, 1, {10}},
      {"frame-of-two-images", [](const AniFixture&) {
         return Riff(Anih() + Fram({ReadAll(QStringLiteral(GLYPHORA_TEST_DATA "/resources/small.ico"))}));
       }, 1, {10}},
      {"image-past-the-chunk", [](const AniFixture& t) {
         QByteArray f = t.red.chopped(64);
         PutLE32(f, 14, f.size() - 22);
         return Riff(Anih(2, 2) + Fram({f, t.green}));
       }, 0},
      {"too-many-steps", [](const AniFixture& t) {
         return Riff(Anih() + Chunk("seq ", QByteArray(4 * 32768, '\0')) + Fram({t.red}));
       }, 0},
  };
  const QByteArray seeds = qgetenv("GLYPHORA_ANI_SEEDS");
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = c.bytes(*this);
    // The fuzz target starts from these.
    if (!seeds.isEmpty()) WriteAll(QString::fromLocal8Bit(seeds) + "/" + c.name + ".ani", bytes);
    QString why;
    const auto ani = ParseAniFile(bytes, &why);
    if (c.frames == 0) {
      EXPECT_FALSE(ani);
      continue;
    }
    ASSERT_TRUE(ani) << why.toStdString();
    EXPECT_EQ(static_cast<int>(ani->frames.size()), c.frames);
    EXPECT_EQ(ani->delays, c.delays);
    for (const QByteArray& f : ani->frames) EXPECT_TRUE(ParseSingleImageIcon(f)) << "every frame is an icon";
  }
}

TEST_F(AniReader, StepsNameTheIconChunksAndFrameOneGivesTheHotSpot) {
  QByteArray second = green;
  second[2] = 2;  // a cursor
  second[10] = 11;
  second[12] = 13;
  const auto ani = ParseAniFile(Riff(Anih(2, 3) + Chunk("seq ", Longs({1, 0, 1})) + Fram({red, second})));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->hotSpotX, 11);
  EXPECT_EQ(ani->hotSpotY, 13);
  EXPECT_EQ(ani->frames[0].mid(22), green.mid(22));
  EXPECT_EQ(ani->frames[1].mid(22), red.mid(22));
  EXPECT_EQ(ani->frames[2], ani->frames[0]);
}

// A frame stored as an icon (type 1) has no hot spot: its planes and bit
// count (1 and 32 here) are no place in the picture.
TEST_F(AniReader, FramesStoredAsIconsHaveTheHotSpotZero) {
  const QByteArray icon = IconBytes(32, 32, RGB(1, 2, 3));
  ASSERT_EQ(GetLE16(reinterpret_cast<const uint8_t*>(icon.constData()) + 2), 1);
  ASSERT_EQ(icon[10], 1);
  ASSERT_EQ(icon[12], 32);
  const auto ani = ParseAniFile(Riff(Anih(2, 2) + Fram({icon, icon})));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->hotSpotX, 0);
  EXPECT_EQ(ani->hotSpotY, 0);
  for (const QByteArray& f : ani->frames) {
    EXPECT_EQ(f[10], 0);
    EXPECT_EQ(f[12], 0);
  }
}

// Frames made by outside programs: a PNG frame (Pillow) and a BMP frame
// (icotool -c).
TEST_F(AniReader, ReadsFramesMadeByOutsidePrograms) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow, Outside::Icotool);
  const QString png = Home() + "/png.ico", bmpSource = Home() + "/frame.png", bmp = Home() + "/bmp.ico";
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {"-c",
                                   "from PIL import Image\n"
                                   "Image.new('RGBA',(48,48),(9,99,199,255)).save('" + png + "',sizes=[(48,48)])\n"
                                   "Image.new('RGBA',(32,32),(200,10,10,255)).save('" + bmpSource + "')\n"},
                       &out),
            0)
      << out.toStdString();
  ASSERT_EQ(RunProgram("icotool", {"-c", "-o", bmp, bmpSource}, &out), 0) << out.toStdString();
  const auto ani = ParseAniFile(Riff(Anih(2, 2) + Fram({ReadAll(png), ReadAll(bmp)})));
  ASSERT_TRUE(ani);
  const auto first = ParseSingleImageIcon(ani->frames[0]);
  const auto second = ParseSingleImageIcon(ani->frames[1]);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->kind, IconImageKind::Png);
  EXPECT_EQ(first->width, 48);
  EXPECT_EQ(QColor(first->colour.pixel(5, 5)), QColor(9, 99, 199));
  EXPECT_EQ(second->kind, IconImageKind::Bmp);
  EXPECT_EQ(QColor(second->colour.pixel(5, 5)), QColor(200, 10, 10));
}

// ---- through the window ----

class AniWindow : public AniFixture {};

TEST_F(AniWindow, FileOpenFillsTheSlotAndABadFileThenChangesNothing) {
  QByteArray first = red;
  first[2] = 2;  // a cursor
  first[10] = 5;
  first[12] = 8;
  WriteAll(Home() + "/walk.ani", Riff(Anih(3, 3) + Chunk("rate", Longs({5, 10, 300})) + Fram({first, green, blue})));
  OpenThroughMenu(Home() + "/walk.ani");
  Workspace& w = W();
  ASSERT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.Icon().AniFrames, 3);
  EXPECT_EQ(w.Icon().AniFrame, 1);
  EXPECT_EQ(w.Icon().HotSpotX, 5);
  EXPECT_EQ(w.Icon().HotSpotY, 8);
  EXPECT_EQ(w.File().FileName, "walk.ani");
  EXPECT_EQ(w.File().FilePath, Home() + "/");
  EXPECT_EQ(w.File().Changed, 0);
  EXPECT_EQ(w.Pic_Image.Point(3, 3), RGB(200, 0, 0));
  const auto files = FrameFiles();
  ASSERT_EQ(files.size(), 4u) << "three frames and the store's list";
  EXPECT_EQ(ReadAll(AniFrameFile(w.CurIndex, 2)).mid(22), green.mid(22));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(AniFrameDelay(w.CurIndex, k), (std::array{5, 10, 300}[k - 1])) << k;
  EXPECT_TRUE(editor->Action(QStringLiteral("Menu_FileSelection"), 2)->isEnabled());

  // A bad file: the message, and the slot, its pictures and frames stay.
  prompter.shown.clear();
  WriteAll(Home() + "/bad.ani", Riff(Anih(2, 2) + Chunk("seq ", Longs({0, 5})) + Fram({green, blue})));
  OpenThroughMenu(Home() + "/bad.ani");
  EXPECT_TRUE(Shown(kInvalid));
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.Icon().AniFrames, 3);
  EXPECT_EQ(w.File().FileName, "walk.ani");
  EXPECT_EQ(w.Pic_Image.Point(3, 3), RGB(200, 0, 0));
  EXPECT_EQ(FrameFiles(), files);
}

// Frames whose directory lists several images (a real icon of the test
// data, 32 x 32 then 16 x 16) keep their first: the open says so once,
// naming the file, before the builder shows the frames; what a save then
// writes is that image, as outside readers read the icon.
TEST_F(AniWindow, FramesOfSeveralImagesSayOnceWhichIsKept) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf);
  const QString icon = QStringLiteral(GLYPHORA_TEST_DATA "/resources/small.ico");
  const QByteArray small = ReadAll(icon);
  const QByteArray favicon = ReadAll(QStringLiteral(GLYPHORA_TEST_DATA "/resources/favicon.ico"));  // 16 first
  ASSERT_EQ(GetLE16(reinterpret_cast<const uint8_t*>(small.constData()) + 4), 2);
  QByteArray smallCursor = small;
  smallCursor[2] = 2;
  const QString saved = Home() + "/saved.ani";
  struct Case {
    const char* file;
    std::vector<QByteArray> frames;
    QString message;  // "": none
    bool save = false;  // saved from the builder, then read back
  };
  const std::vector<Case> cases = {
      {"sizes.ani", {small, smallCursor},
       "The frames of sizes.ani hold several images; only the first of each frame, 32 x 32, is opened and saved.", true},
      {"mixed.ani", {small, favicon},
       "The frames of mixed.ani hold several images; only the first of each frame is opened and saved."},
      {"single.ani", {red, green}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAll(Home() + "/" + c.file, Riff(Anih(2, 2) + Fram(c.frames)));
    prompter.shown.clear();
    prompter.answers = {MsgResult::Yes};  // open another animation
    size_t shownBeforeBuilder = 0;
    const bool save = c.save;
    QString opened;
    FormAniRunner() = [&](FormAni& d) {
      shownBeforeBuilder = prompter.shown.size();
      opened = W().File().FileName;
      if (!save) return;
      dialogs.files.push_back(FileDialogResult{saved, 1});
      d.Command1.at(6)->click();  // Save
    };
    OpenThroughMenu(Home() + "/" + c.file);
    FormAniRunner() = nullptr;
    ASSERT_EQ(opened, c.file);
    std::vector<MsgRequest> notes;
    for (const MsgRequest& r : prompter.shown)
      if (r.text.contains("several")) notes.push_back(r);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(notes.empty());
      continue;
    }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, c.message);
    EXPECT_EQ(notes[0].icon, MsgIcon::Information);
    EXPECT_EQ(notes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(shownBeforeBuilder, prompter.shown.size()) << "said before the builder shows the frames";
    if (!save) continue;
    // The saved file: one image a frame, the 32 x 32 one, as Pillow reads
    // the icon and gdk-pixbuf the animation.
    const auto back = ParseAniFile(ReadAll(saved));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->frames.size(), 2u);
    for (const QByteArray& frame : back->frames) {
      const auto one = ParseSingleImageIcon(frame);
      ASSERT_TRUE(one);
      EXPECT_EQ(one->width, 32);
    }
    const QStringList want = ReadImagePixels("pillow", icon), got = ReadImagePixels("gdk", saved);
    ASSERT_EQ(want.size(), 32 * 32);
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype k = 0; k < want.size(); ++k) {
      // Transparent pixels agree in their alpha alone.
      const bool clear = want[k].endsWith("00");
      EXPECT_EQ(clear ? got[k].right(2) : got[k], clear ? QString("00") : want[k]) << k;
    }
  }
}

// A cursor image whose entry lists fewer bytes than the image takes (its
// mask left out of the count) opens as an .ani frame as it opens as a .cur:
// the image's own header says where it ends.  Made from the first image of
// two cursors of the test data; the window shows the frame as it shows the
// .cur, and the frame holds the colours of Pillow's reading of the cursor as
// it was and the mask of gdk-pixbuf's reading of the .ani.
TEST_F(AniWindow, AFrameListedShortOfItsImageOpensAsTheCursorDoes) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf);
  struct Case {
    const char* file;
    qint64 whole;   // the image's bytes, mask included
    qint64 listed;  // what the shortened entry says
  };
  const std::vector<Case> cases = {
      {"outside/size8.cur", 744, 616},    // 32 x 32, 4 bits
      {"resources/arrows.cur", 304, 176},  // 32 x 32, 1 bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray source = ReadAll(QStringLiteral(GLYPHORA_TEST_DATA "/") + c.file);
    ASSERT_GT(source.size(), 22);
    // The first image alone, with the entry's length as given.
    auto oneImage = [&](qint64 listed) {
      QByteArray cur = source.left(22);
      PutLE16(cur, 4, 1);
      PutLE32(cur, 14, listed);
      PutLE32(cur, 18, 22);
      return cur + source.mid(GetLE32(reinterpret_cast<const uint8_t*>(source.constData()) + 18), c.whole);
    };
    const QByteArray whole = oneImage(c.whole), shortened = oneImage(c.listed);
    ASSERT_EQ(shortened.size(), 22 + c.whole);
    const auto asCursor = ParseSingleImageIcon(shortened);
    ASSERT_TRUE(asCursor) << "the .cur road opens it";
    ASSERT_EQ(asCursor->width, 32);
    WriteAll(Home() + "/whole.cur", whole);
    WriteAll(Home() + "/short.cur", shortened);
    WriteAll(Home() + "/short.ani", Riff(Anih() + Fram({shortened})));

    // The .cur through the window, then the .ani: the same pictures.
    prompter.answers = {MsgResult::Yes};
    OpenThroughMenu(Home() + "/short.cur");
    ASSERT_EQ(W().File().FileName, "short.cur");
    const QImage curImage = W().Pic_Image.Image(), curMask = W().Pic_Mask.Image();
    prompter.shown.clear();
    OpenThroughMenu(Home() + "/short.ani");
    EXPECT_FALSE(Shown(kInvalid));
    ASSERT_EQ(W().File().FileName, "short.ani");
    ASSERT_EQ(W().Icon().Kind, 2);
    EXPECT_EQ(W().Pic_Image.Image(), curImage);
    EXPECT_EQ(W().Pic_Mask.Image(), curMask);

    // The frame's colours and mask as the outside readers read them.
    const auto frame = ParseSingleImageIcon(ReadAll(AniFrameFile(W().CurIndex, 1)));
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 32);
    const QStringList colours = ReadImagePixels("pillow", Home() + "/whole.cur");
    const QStringList mask = ReadImagePixels("gdk", Home() + "/short.ani");
    ASSERT_EQ(colours.size(), 32 * 32);
    ASSERT_EQ(mask.size(), 32 * 32);
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const int k = 32 * y + x;
        const bool clear = frame->transparent[static_cast<size_t>(k)] != 0;
        const QRgb colour = frame->colour.pixel(x, y);
        const QString rgb = QString::asprintf("%02x%02x%02x", qRed(colour), qGreen(colour), qBlue(colour));
        EXPECT_EQ(colours[k].left(6), rgb) << x << "," << y;
        EXPECT_EQ(mask[k].endsWith("00"), clear) << x << "," << y;
        if (!clear) ++opaque;
      }
    EXPECT_GT(opaque, 0);
  }
}

TEST_F(AniWindow, AnotherAnimationIsAskedForAndNoKeepsTheOne) {
  WriteAll(Home() + "/walk.ani", Riff(Anih() + Fram({red})));
  WriteAll(Home() + "/run.ani", Riff(Anih() + Fram({green})));
  OpenThroughMenu(Home() + "/walk.ani");
  ASSERT_EQ(W().Icon().Kind, 2);
  const auto files = FrameFiles();
  prompter.shown.clear();
  prompter.answers = {MsgResult::No};
  OpenThroughMenu(Home() + "/run.ani");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "You are editing an animation cursor.\r\rDo you want to open another one?");
  EXPECT_EQ(W().File().FileName, "walk.ani");
  EXPECT_EQ(FrameFiles(), files);

  // Yes over a changed animation offers to save it first (cancelled here).
  SetIconChanged(true);
  prompter.shown.clear();
  prompter.answers = {MsgResult::Yes, MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/run.ani", 1});
  dialogs.files.push_back(std::nullopt);
  editor->Action(QStringLiteral("Menu_FileSelection"), 1)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogs.fileRequests.back().title, "Save Animation Cursor...");
  EXPECT_EQ(W().File().FileName, "run.ani");
  EXPECT_EQ(W().Pic_Image.Point(3, 3), RGB(0, 200, 0));
}

TEST_F(AniWindow, NoToDiscardChangesLeavesTheSlot) {
  WriteAll(Home() + "/walk.ani", Riff(Anih() + Fram({green})));
  W().Pic_Image = Picture(32, 32, RGB(1, 1, 1));
  SetIconChanged(true);
  prompter.answers = {MsgResult::No};
  OpenThroughMenu(Home() + "/walk.ani");
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_EQ(W().Pic_Image.Point(0, 0), RGB(1, 1, 1));
  EXPECT_FALSE(QDir(FrameFolder()).exists());
}

TEST_F(AniWindow, AThirtyTwoIconBecomesAOneFrameAnimation) {
  Workspace& w = W();
  WriteAll(Home() + "/smile.ico", red);
  uint8_t kind = 0;
  bool opened = false;
  DocCalls().OpenIconFile(Home() + "/", QStringLiteral("smile.ico"), opened);
  ASSERT_TRUE(opened);
  (void)kind;
  prompter.answers = {MsgResult::Yes};
  CreateAnimationFromIcon();
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.Icon().AniFrames, 1);
  EXPECT_EQ(w.File().FileName, "Untitled") << "no .ani holds it yet: the slot names no file";
  EXPECT_NE(w.File().Changed, 0) << "no .ani holds it yet";
  EXPECT_TRUE(WindowCaption().endsWith(" - Untitled"));
  EXPECT_TRUE(SlotListPath[w.CurIndex].isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Home() + "/smile.ani"));
  const auto files = FrameFiles();
  EXPECT_EQ(files.size(), 2u) << "one frame and the store's list";
  EXPECT_EQ(AniFrameDelay(w.CurIndex, 1), 10);
  const auto frame = ParseSingleImageIcon(ReadAll(AniFrameFile(w.CurIndex, 1)));
  ASSERT_TRUE(frame);
  EXPECT_EQ(QColor(frame->colour.pixel(4, 4)), QColor(200, 0, 0));
  EXPECT_EQ(w.Pic_Image.Point(4, 4), RGB(200, 0, 0));

  // Saved through the dialog: named after the file, no longer changed.
  dialogs.files.push_back(FileDialogResult{Home() + "/out.ani", 1});
  ASSERT_TRUE(SaveAniFile(QString()));
  EXPECT_EQ(dialogs.fileRequests.back().title, "Save Animation Cursor...");
  EXPECT_EQ(w.File().FileName, "out.ani");
  EXPECT_EQ(w.File().Changed, 0);
  EXPECT_EQ(SlotListPath[w.CurIndex], Home() + "/out.ani") << "the slot list names the file written";
  const QByteArray saved = ReadAll(Home() + "/out.ani");
  EXPECT_EQ(saved.size(), 196 + ReadAll(AniFrameFile(w.CurIndex, 1)).size());
  const auto back = ParseAniFile(saved);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->delays, std::vector<int16_t>{10});
  EXPECT_EQ(FrameFiles(), files) << "the frame files are not changed";
}

// The new animation's store cannot be written: said, and the icon stays
// the icon it was, under its own name.
TEST_F(AniWindow, AnIconWhoseAnimationCannotBeKeptStaysAnIcon) {
  Workspace& w = W();
  WriteAll(Home() + "/smile.ico", red);
  bool opened = false;
  DocCalls().OpenIconFile(Home() + "/", QStringLiteral("smile.ico"), opened);
  ASSERT_TRUE(opened);
  SetScratchFault([](const QString& path) { return path.endsWith("/Frames.dat") ? EIO : 0; });
  prompter.answers = {MsgResult::Yes};
  CreateAnimationFromIcon();
  SetScratchFault(nullptr);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown.back().text, "The animation was not made: the animation's frames cannot be written in " +
                                            FrameFolder() + ": Input/output error.");
  EXPECT_EQ(w.Icon().Kind, 0);
  EXPECT_EQ(w.Icon().AniFrames, 0);
  EXPECT_EQ(w.File().FileName, "smile.ico");
  EXPECT_EQ(w.File().Changed, 0);
  EXPECT_EQ(AniStoreId[static_cast<size_t>(w.CurIndex)], 0);
}

TEST_F(AniWindow, TheNewAnimationQuestionsAndNotices) {
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 32;
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(32, 32, RGB(0, 0, 200));
  w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
  prompter.answers = {MsgResult::No};
  CreateAnimationFromIcon();
  EXPECT_EQ(w.Icon().Kind, 0);
  EXPECT_FALSE(QDir(FrameFolder()).exists());

  w.Icon().Width = w.Icon().Height = 16;
  prompter.answers = {MsgResult::Yes};
  prompter.shown.clear();
  CreateAnimationFromIcon();
  EXPECT_EQ(w.Icon().Kind, 0);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, "Current icon size is 16 x 16.\r\rAnimation cursors can only be 32x32 in size.");

  w.Icon().Width = w.Icon().Height = 32;
  prompter.answers = {MsgResult::Yes};
  CreateAnimationFromIcon();
  EXPECT_EQ(w.Icon().Kind, 2);
  EXPECT_EQ(w.File().FileName, "Untitled");
}

TEST_F(AniWindow, AFailedSaveKeepsTheOldFileTheNameAndTheFlag) {
  Workspace& w = W();
  WriteAll(Home() + "/walk.ani", Riff(Anih(2, 2) + Fram({red, green})));
  OpenThroughMenu(Home() + "/walk.ani");
  ASSERT_EQ(w.Icon().Kind, 2);
  SetIconChanged(true);

  // Over a longer file: nothing of it is left.
  const QString target = Home() + "/long.ani";
  WriteAll(target, QByteArray(100000, 'q'));
  ASSERT_TRUE(SaveAniFile(target));
  EXPECT_EQ(ReadAll(target).size(), 184 + 2 * 8 + 2 * 4 + red.size() + green.size());
  EXPECT_EQ(w.File().FileName, "walk.ani") << "a given path leaves the name";

  // A missing frame refuses the save.
  QFile::remove(AniFrameFile(w.CurIndex, 2));
  prompter.shown.clear();
  const QByteArray before = ReadAll(target);
  EXPECT_FALSE(SaveAniFile(target));
  EXPECT_TRUE(Shown("Can't save the icon!\r\r" + target));
  EXPECT_EQ(ReadAll(target), before);

  // A folder that cannot be written: the message, and name and flag stay.
  WriteAll(FrameFolder() + "/2.ico", green);
  dialogs.files.push_back(FileDialogResult{Home() + "/no/such/folder.ani", 1});
  prompter.shown.clear();
  EXPECT_FALSE(SaveAniFile(QString()));
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(w.File().FileName, "walk.ani");
  EXPECT_NE(w.File().Changed, 0);
}

// ---- what a save of an animation holds, and the slot's name ----

// An open animation of two red frames with a pencil stroke on the canvas
// (frame 1), the slot changed.
class AniEdit : public AniFixture {
 protected:
  void SetUp() override {
    AniFixture::SetUp();
    walk = Home() + "/walk.ani";
    WriteAll(walk, Riff(Anih(2, 2) + Fram({red, red})));
    OpenThroughMenu(walk);
    ASSERT_EQ(W().Icon().Kind, 2);
    PencilStroke(*editor, 4);
    drawn = W().Pic_Image.Point(4, 4);
    ASSERT_NE(drawn, RGB(200, 0, 0));
    ASSERT_NE(W().File().Changed, 0);
    prompter.shown.clear();
  }
  void File(int item) {
    editor->Action(QStringLiteral("Menu_FileSelection"), item)->trigger();
    QApplication::processEvents();
  }
  // Pixel (4, 4) of frame `frame` of an .ani file (-2: no such frame).
  static Rgb FramePixel(const QString& path, int frame) {
    const auto ani = ParseAniFile(ReadAll(path));
    if (!ani || static_cast<int>(ani->frames.size()) <= frame) return -2;
    const auto icon = ParseSingleImageIcon(ani->frames[static_cast<size_t>(frame)]);
    return icon ? FromQRgb(icon->colour.pixel(4, 4)) : -2;
  }
  bool Asked(const QString& start) const {
    for (const MsgRequest& r : prompter.shown)
      if (r.text.startsWith(start)) return true;
    return false;
  }
  QString walk;
  Rgb drawn = 0;
};

// Save all writes the canvas's edit into the animation's current frame,
// as gdk-pixbuf shows it, and only then counts the slot saved.
TEST_F(AniEdit, SaveAllKeepsTheEditOfTheCurrentFrame) {
  dialogs.files.push_back(FileDialogResult{walk, 1});
  File(4);
  EXPECT_EQ(dialogs.fileRequests.back().title, "Save Animation Cursor...");
  EXPECT_EQ(FramePixel(walk, 0), drawn);
  EXPECT_EQ(FramePixel(walk, 1), RGB(200, 0, 0));
  EXPECT_EQ(W().File().Changed, 0);
  EXPECT_EQ(W().Pic_Image.Point(4, 4), drawn) << "the slot shows what was saved";

  REQUIRE_OUTSIDE(Outside::Python3, Outside::GdkPixbuf);
  const char* script =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf\n"
      "pb = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_static_image()\n"
      "px = pb.get_pixels(); o = 4 * pb.get_rowstride() + 4 * pb.get_n_channels()\n"
      "print('%d,%d,%d' % (px[o], px[o+1], px[o+2]))\n";
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {"-c", script, walk}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed(), QString("%1,%2,%3").arg(drawn & 255).arg((drawn >> 8) & 255).arg((drawn >> 16) & 255));
}

// A frame that cannot take the edit loses nothing: the canvas stands in for
// the frame's file, the save writes what the canvas shows without a word
// about the working file, and the slot counts as saved.
TEST_F(AniEdit, AFrameThatCannotTakeTheEditIsSavedFromTheCanvas) {
  // The store's list cannot take the frame's new file: a folder is in its
  // place.
  QFile::remove(FrameFolder() + "/Frames.dat");
  ASSERT_TRUE(QDir().mkpath(FrameFolder() + "/Frames.dat"));
  dialogs.files.push_back(FileDialogResult{walk, 1});
  File(4);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text.toStdString();
  EXPECT_EQ(FramePixel(walk, 0), drawn);
  EXPECT_EQ(FramePixel(walk, 1), RGB(200, 0, 0));
  EXPECT_EQ(W().File().Changed, 0);
  EXPECT_EQ(W().Pic_Image.Point(4, 4), drawn);
}

// File > New over the changed animation: Yes to closing it saves it, the
// canvas's edit with it.
TEST_F(AniEdit, NewOverTheChangedAnimationSavesTheEdit) {
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{walk, 1});
  File(0);
  EXPECT_TRUE(Asked("You are editing an animation cursor."));
  EXPECT_EQ(FramePixel(walk, 0), drawn);
  EXPECT_FALSE(Asked("Icon: No.")) << "nothing unsaved is left to discard";
}

// File > Open of an icon over the changed animation: Yes to closing it
// runs its save; with the save cancelled, "Discard changes?" names the
// animation, and Yes opens the icon under its own name.
TEST_F(AniEdit, OpeningAnIconOffersTheAnimationsSaveFirst) {
  WriteAll(Home() + "/a.ico", blue);
  prompter.answers = {MsgResult::Yes, MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/a.ico", 1});
  dialogs.files.push_back(std::nullopt);  // the animation's Save dialog, cancelled
  File(1);
  ASSERT_GE(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text,
            "You are editing an animation cursor.\r\rDo you want to close it and open another icon file?");
  EXPECT_EQ(dialogs.fileRequests.back().title, "Save Animation Cursor...");
  EXPECT_EQ(prompter.shown[1].text, "Icon: No.1\rName: walk.ani\rPath: " + Home() + "/\r\rDiscard changes?");
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "a.ico");
  EXPECT_EQ(SlotListPath[0], Home() + "/a.ico");
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(0, 0, 200));
}

TEST_F(AniEdit, OpeningAnIconSavesTheAnimationWithItsEdit) {
  WriteAll(Home() + "/a.ico", blue);
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/a.ico", 1});
  dialogs.files.push_back(FileDialogResult{Home() + "/kept.ani", 1});
  File(1);
  EXPECT_EQ(FramePixel(Home() + "/kept.ani", 0), drawn);
  EXPECT_FALSE(Asked("Icon: No.")) << "the animation was saved";
  EXPECT_EQ(W().File().FileName, "a.ico");

  // No to closing an animation opens nothing into it.
  WriteAll(walk, Riff(Anih(2, 2) + Fram({red, red})));
  OpenThroughMenu(walk);
  ASSERT_EQ(W().Icon().Kind, 2);
  prompter.shown.clear();
  prompter.answers = {MsgResult::No};
  OpenThroughMenu(Home() + "/a.ico");
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName, "walk.ani");
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(200, 0, 0));
}

// Tools > Animation Cursor Builder on a.ico: the slot names no file until
// the animation is written; saved as built.ani, the slot, its File-menu
// entry and the slot list name built.ani.
TEST_F(AniWindow, TheBuilderNamesTheSlotAfterTheFileItWrites) {
  WriteAll(Home() + "/a.ico", red);
  OpenThroughMenu(Home() + "/a.ico");
  ASSERT_EQ(W().File().FileName, "a.ico");
  QAction* builder = editor->Action(QStringLiteral("Menu_ToolsSelection"), 18);
  ASSERT_TRUE(builder);
  prompter.answers = {MsgResult::Yes};  // create an animation cursor
  builder->trigger();
  QApplication::processEvents();
  ASSERT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_FALSE(QFileInfo::exists(Home() + "/a.ani"));
  EXPECT_NE(SlotListPath[0], Home() + "/a.ani");
  EXPECT_EQ(editor->Action(QStringLiteral("Menu_FileSelection"), 12)->text(), "&1 - Untitled");

  const QString built = Home() + "/built.ani";
  dialogs.files.push_back(FileDialogResult{built, 1});
  FormAniRunner() = [](FormAni& d) { d.Command1.at(6)->click(); };  // Save
  builder->trigger();
  FormAniRunner() = nullptr;
  QApplication::processEvents();
  ASSERT_TRUE(QFileInfo::exists(built));
  EXPECT_EQ(W().File().FileName, "built.ani");
  EXPECT_EQ(W().File().Changed, 0);
  EXPECT_EQ(SlotListPath[0], built);
  EXPECT_EQ(editor->Action(QStringLiteral("Menu_FileSelection"), 12)->text(), EntryCaptionFor(1, built));
  EXPECT_TRUE(editor->windowTitle().endsWith(" : 1 - " + built));
}

// An animation opened over a.ico, then Undo: a.ico's picture comes back as
// a.ico's, not as a frame of the animation (Save would write it there).
TEST_F(AniWindow, UndoOfAnAnimationsOpenBringsBackTheIconItReplaced) {
  WriteAll(Home() + "/a.ico", blue);
  WriteAll(Home() + "/walk.ani", Riff(Anih(2, 2) + Fram({red, green})));
  OpenThroughMenu(Home() + "/a.ico");
  OpenThroughMenu(Home() + "/walk.ani");
  ASSERT_EQ(W().Icon().Kind, 2);
  ASSERT_EQ(W().File().FileName, "walk.ani");
  editor->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(0, 0, 200));
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "a.ico");
  EXPECT_EQ(SlotListPath[0], Home() + "/a.ico");
}

// Undo inside one animation keeps it, also after it was saved under a new
// name; a frame of another animation, opened over it, comes back untitled.
TEST_F(AniWindow, UndoKeepsTheAnimationOnlyForItsOwnFrames) {
  WriteAll(Home() + "/walk.ani", Riff(Anih(2, 2) + Fram({red, green})));
  WriteAll(Home() + "/run.ani", Riff(Anih(1, 1) + Fram({blue})));
  OpenThroughMenu(Home() + "/walk.ani");
  PencilStroke(*editor, 4);
  dialogs.files.push_back(FileDialogResult{Home() + "/walk2.ani", 1});
  ASSERT_TRUE(SaveAnimation());
  ASSERT_EQ(W().File().FileName, "walk2.ani");
  QAction* undo = editor->Action(QStringLiteral("Menu_EditSelection"), 0);
  undo->trigger();
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(200, 0, 0)) << "the frame before the stroke";
  EXPECT_EQ(W().Icon().Kind, 2);
  EXPECT_EQ(W().File().FileName, "walk2.ani");

  prompter.answers = {MsgResult::Yes, MsgResult::Yes};  // another one; discard the undone frame
  OpenThroughMenu(Home() + "/run.ani");
  ASSERT_EQ(W().File().FileName, "run.ani");
  undo->trigger();
  EXPECT_EQ(W().Pic_Image.Point(4, 4), RGB(200, 0, 0)) << "walk's frame is back";
  EXPECT_EQ(W().Icon().Kind, 0) << "but not as a frame of run.ani";
  EXPECT_EQ(W().File().FileName, "Untitled");
}

TEST_F(AniWindow, FrameDelayKeepsADelayPerFrameAndReadsTenPastTheEnd) {
  WriteAll(Home() + "/walk.ani", Riff(Anih() + Fram({red, green})));
  OpenThroughMenu(Home() + "/walk.ani");
  ASSERT_EQ(W().Icon().AniFrames, 2);
  int16_t d = 33;
  FrameDelay(QStringLiteral("SAVE"), d, 2);
  int16_t got = 0;
  FrameDelay(QStringLiteral("Get"), got, 2);
  EXPECT_EQ(got, 33);
  FrameDelay(QStringLiteral("Get"), got, 1);
  EXPECT_EQ(got, 10);
  d = 44;
  FrameDelay(QStringLiteral("SAVE"), d, 3);  // no such frame
  FrameDelay(QStringLiteral("Get"), got, 3);
  EXPECT_EQ(got, 10);
  got = 5;
  FrameDelay(QStringLiteral("Get"), got, 0);
  EXPECT_EQ(got, 5);
  EXPECT_EQ(FrameFiles().size(), 3u) << "nothing beside the frames and the store's list";
}

// The "rate" chunk of an .ani file, found by walking the top-level chunks:
// one signed Long per step.
std::vector<int32_t> RateChunk(const QByteArray& b) {
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  for (qint64 at = 12; at + 8 <= b.size();) {
    const qint64 size = GetLE32(p + at + 4);
    if (std::memcmp(p + at, "rate", 4) == 0) {
      std::vector<int32_t> rates;
      for (qint64 i = 0; i + 4 <= size && at + 8 + i + 4 <= b.size(); i += 4)
        rates.push_back(static_cast<int32_t>(GetLE32(p + at + 8 + i)));
      return rates;
    }
    at += 8 + size + (size & 1);
  }
  return {};
}

// The delays typed into the builder's box, from the shortest to the
// longest it takes, are saved as typed, and the file opened again gives
// every frame its delay back: the builder shows it and the next save
// writes the same rates.  A typed 20000 is the box's 10000; 0, which
// plays as nothing, comes back as 10.
TEST_F(AniWindow, EveryDelayTheBuilderWritesComesBackAsWritten) {
  const QStringList typed = {"1", "200", "201", "300", "10000", "0", "20000"};
  const std::vector<int32_t> written = {1, 200, 201, 300, 10000, 0, 10000};
  const std::vector<int32_t> back = {1, 200, 201, 300, 10000, 10, 10000};
  WriteAll(Home() + "/seven.ani", Riff(Anih(7, 7) + Fram({red, green, blue, red, green, blue, red})));
  const QString saved = Home() + "/delays.ani", again = Home() + "/again.ani";
  FormAniRunner() = [&](FormAni& d) {
    for (int k = 0; k < typed.size(); ++k) {
      ClickMiddle(d.ImageAni[static_cast<size_t>(k)]);
      d.TextDelay->setText(typed[k]);
    }
    ClickMiddle(d.ImageAni[0]);
    dialogs.files.push_back(FileDialogResult{saved, 1});
    d.Command1.at(6)->click();  // Save
    d.Command1.at(8)->click();  // Quit
  };
  OpenThroughMenu(Home() + "/seven.ani");
  EXPECT_EQ(RateChunk(ReadAll(saved)), written);

  std::vector<int32_t> shown;
  FormAniRunner() = [&](FormAni& d) {
    for (int k = 0; k < typed.size(); ++k) {
      ClickMiddle(d.ImageAni[static_cast<size_t>(k)]);
      shown.push_back(d.TextDelay->text().toInt());
    }
    dialogs.files.push_back(FileDialogResult{again, 1});
    d.Command1.at(6)->click();
    d.Command1.at(8)->click();
  };
  prompter.answers = {MsgResult::Yes};  // "Do you want to open another one?"
  OpenThroughMenu(saved);
  FormAniRunner() = nullptr;
  ASSERT_EQ(shown.size(), back.size()) << "the builder opened on delays.ani";
  EXPECT_EQ(shown, back) << "the builder shows each frame's delay";
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(AniFrameDelay(W().CurIndex, k), back[static_cast<size_t>(k - 1)]) << k;
  EXPECT_EQ(RateChunk(ReadAll(again)), back);
  const auto ani = ParseAniFile(ReadAll(again));
  ASSERT_TRUE(ani);
  EXPECT_EQ(ani->delays, std::vector<int16_t>(back.begin(), back.end()));

  // gdk-pixbuf plays each frame for its delay.
  if (!HaveOutside({Outside::Python3, Outside::GdkPixbuf})) return;
  const char* play =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_iter(t)\n"
      "ms = []\n"
      "for i in range(7):\n"
      "  ms.append(it.get_delay_time()); t.tv_sec += ms[-1] // 1000; t.tv_usec += ms[-1] % 1000 * 1000\n"
      "  t.tv_sec += t.tv_usec // 1000000; t.tv_usec %= 1000000; it.advance(t)\n"
      "print(' '.join(map(str, ms)))\n";
  QStringList expected;
  for (int32_t d : back) expected << QString::number(d * 1000 / 60);
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {"-c", play, again}, &out), 0) << out.toStdString();
  EXPECT_EQ(out.trimmed().toStdString(), expected.join(' ').toStdString());
}

// Our files open in gdk-pixbuf: the frames loop with their delays, and the
// first frame's pixels are ours.
TEST_F(AniFixture, GdkPixbufOpensOurFiles) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::GdkPixbuf);
  const QByteArray four = IconBytes(32, 4, RGB(0, 0, 128));
  const QByteArray full = IconBytes(32, 32, RGB(10, 200, 30));
  struct Case {
    const char* name;
    std::vector<QByteArray> frames;
    std::vector<int16_t> delays;
    QColor first;
  };
  std::vector<QByteArray> twelve;
  std::vector<int16_t> twelveDelays;
  for (int i = 0; i < 12; ++i) {
    twelve.push_back(i % 2 ? green : red);
    twelveDelays.push_back(static_cast<int16_t>(6 + 3 * i));
  }
  const std::vector<Case> cases = {
      {"one", {red}, {10}, QColor(200, 0, 0)},
      {"three", {red, green, blue}, {5, 20, 60}, QColor(200, 0, 0)},
      {"twelve", twelve, twelveDelays, QColor(200, 0, 0)},
      {"odd", {blue + "z", red}, {9, 12}, QColor(0, 0, 200)},
      {"four-bit", {four, four}, {30, 30}, QColor(0, 0, 128)},
      {"alpha", {full}, {15}, QColor(10, 200, 30)},
  };
  const char* script =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "anim = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1])\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = anim.get_iter(t)\n"
      "pb = it.get_pixbuf()\n"
      "px = pb.get_pixels()\n"
      "n = pb.get_n_channels(); s = pb.get_rowstride()\n"
      "o = 4 * s + 4 * n\n"
      "print('%d,%d,%d' % (px[o], px[o+1], px[o+2]))\n"
      "d = []\n"
      "for i in range(int(sys.argv[2])):\n"
      "  ms = it.get_delay_time(); d.append(ms)\n"
      "  t.tv_usec += ms * 1000\n"
      "  t.tv_sec += t.tv_usec // 1000000; t.tv_usec %= 1000000\n"
      "  it.advance(t)\n"
      "print(' '.join(map(str, d)))\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Home() + "/" + c.name + ".ani";
    const QByteArray bytes = BuildAniFile(c.frames, c.delays, 3, 3);
    WriteAll(path, bytes);
    QString out;
    const int n = static_cast<int>(c.frames.size());
    ASSERT_EQ(RunProgram(Python3(), {"-c", script, path, QString::number(2 * n)}, &out), 0) << out.toStdString();
    const QStringList lines = out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("%1,%2,%3").arg(c.first.red()).arg(c.first.green()).arg(c.first.blue()));
    QStringList expected;
    for (int round = 0; round < 2; ++round)
      for (int16_t d : c.delays) expected << QString::number(d * 1000 / 60);
    EXPECT_EQ(lines[1], expected.join(' '));
    // Our reader reads it back the same.
    const auto back = ParseAniFile(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->delays, c.delays);
    EXPECT_EQ(static_cast<int>(back->frames.size()), n);
  }
}

// An animated cursor without "rate" plays at its header's rate in
// gdk-pixbuf, and at the same rate after our open and save (iconcheck: the
// program's open path, then Save through the animated-cursor writer); frames
// stored as icons come back with the hot spot (0, 0).
TEST_F(AniFixture, TheHeadersRateSurvivesOpenAndSave) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::GdkPixbuf);
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR) + "/iconcheck";
  const char* delays =
      "import sys, gi\n"
      "gi.require_version('GdkPixbuf', '2.0')\n"
      "from gi.repository import GdkPixbuf, GLib\n"
      "t = GLib.TimeVal(); t.tv_sec = 1000; t.tv_usec = 0\n"
      "it = GdkPixbuf.PixbufAnimation.new_from_file(sys.argv[1]).get_iter(t)\n"
      "d = []\n"
      "for i in range(3):\n"
      "  ms = it.get_delay_time(); d.append(ms)\n"
      "  t.tv_usec += ms * 1000\n"
      "  t.tv_sec += t.tv_usec // 1000000; t.tv_usec %= 1000000\n"
      "  it.advance(t)\n"
      "print(' '.join(map(str, d)))\n";
  for (int rate : {6, 30}) {
    SCOPED_TRACE(rate);
    const QString in = Home() + "/norate.ani", out = Home() + "/saved.ani";
    WriteAll(in, Riff(Anih(3, 3, rate) + Fram({red, green, blue})));
    QFile::remove(out);
    QString text;
    const QString ms = QString::number(rate * 1000 / 60);
    const QString expected = ms + " " + ms + " " + ms;
    ASSERT_EQ(RunProgram(Python3(), {"-c", delays, in}, &text), 0) << text.toStdString();
    EXPECT_EQ(text.trimmed(), expected) << "the original";
    ASSERT_EQ(RunProgram(tool, {in, out}, &text), 0) << text.toStdString();
    ASSERT_EQ(RunProgram(Python3(), {"-c", delays, out}, &text), 0) << text.toStdString();
    EXPECT_EQ(text.trimmed(), expected) << "after our open and save";
    const auto saved = ParseAniFile(ReadAll(out));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->hotSpotX, 0);
    EXPECT_EQ(saved->hotSpotY, 0);
  }
}

// tools/iconcheck takes .ani both ways; Python walks the RIFF chunks of the
// file we write and Pillow opens its frame, and the frame of an opened .ani
// comes out as a picture.
TEST_F(AniFixture, IconcheckWritesAndReadsAnimatedCursors) {
  REQUIRE_OUTSIDE(Outside::Python3, Outside::Pillow);
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR) + "/iconcheck";
  WriteAll(Home() + "/red.ico", red);
  QString out;
  ASSERT_EQ(RunProgram(tool, {Home() + "/red.ico", Home() + "/red.ani"}, &out), 0) << out.toStdString();
  const char* walk =
      "import sys, struct\n"
      "from PIL import Image\n"
      "b = open(sys.argv[1], 'rb').read()\n"
      "assert b[:4] == b'RIFF' and b[8:12] == b'ACON' and struct.unpack('<I', b[4:8])[0] == len(b) - 8\n"
      "tags, frames, at = [], [], 12\n"
      "while at < len(b):\n"
      "  tag, size = b[at:at+4], struct.unpack('<I', b[at+4:at+8])[0]\n"
      "  tags.append(tag.decode())\n"
      "  if tag == b'LIST' and b[at+8:at+12] == b'fram':\n"
      "    i = at + 12\n"
      "    while i < at + 8 + size:\n"
      "      n = struct.unpack('<I', b[i+4:i+8])[0]\n"
      "      frames.append(b[i+8:i+8+n]); i += 8 + n + (n & 1)\n"
      "  at += 8 + size + (size & 1)\n"
      "open(sys.argv[2], 'wb').write(frames[0])\n"
      "im = Image.open(sys.argv[2]).convert('RGB')\n"
      "print(' '.join(tags), len(frames), im.size[0], im.getpixel((4, 4)))\n";
  ASSERT_EQ(RunProgram(Python3(), {"-c", walk, Home() + "/red.ani", Home() + "/frame.cur"}, &out), 0)
      << out.toStdString();
  EXPECT_EQ(out.trimmed(), "anih LIST rate LIST 1 32 (200, 0, 0)");

  WriteAll(Home() + "/three.ani", BuildAniFile({green, red, blue}, {5, 6, 7}, 1, 1));
  ASSERT_EQ(RunProgram(tool, {Home() + "/three.ani", Home() + "/first.png"}, &out), 0) << out.toStdString();
  ASSERT_EQ(RunProgram(Python3(), {"-c",
                                   "import sys\nfrom PIL import Image\n"
                                   "print(Image.open(sys.argv[1]).convert('RGB').getpixel((4, 4)))",
                                   Home() + "/first.png"},
                       &out),
            0);
  EXPECT_EQ(out.trimmed(), "(0, 200, 0)");

  WriteAll(Home() + "/bad.ani", Riff(Anih() + Fram({})));
  EXPECT_EQ(RunProgram(tool, {Home() + "/bad.ani", Home() + "/bad.png"}, &out), 2);
  EXPECT_TRUE(out.contains(kInvalid));
  EXPECT_FALSE(QFile::exists(Home() + "/bad.png"));
}

}  // namespace
}  // namespace gly
