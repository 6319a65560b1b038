// Save Back: an icon taken out of a library is edited and written into the
// file it came from, in place, after a numbered backup; every refusal leaves
// the file and its backups as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <sys/stat.h>

#include "FileTestKit.h"
#include "ProgramRun.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconExtract.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveBack.h"
#include "platform/AppFolder.h"

namespace gly {
namespace {

using namespace gly::test;

// The re-save messages break lines with a bare carriage return.
const QString kCR = QString(QChar(13));

// The library is copied under a name with capitals and a space, with mode 0640. The test checks
// that mode again after a write. `original` holds the bytes that every "unchanged" check compares
// against.
class SaveBackTest : public ::testing::Test {
 public:
  void SetUp() override {
    StartFileRun();
    dll = Home() + "/Icons Lib.dll";  // the exact path, capitals and blank kept
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/resources/icons64.dll"), dll));
    QFile::setPermissions(dll, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    original = FileBytes(dll);
  }

  // What the import does with found icon n: opens it into the slot and
  // records where it came from.
  void Take(int n) {
    ImportPath = dll;
    LoadIconsOfFile(0);
    ASSERT_GE(ImportFoundCount, n);
    const QString folder = AppFolder() + "/IconTempPriv";
    uint8_t kind = 0;
    const QString path = FoundIconPath(folder, n);
    ASSERT_TRUE(NowOpenIconFile(QFileInfo(path).path() + "/", QFileInfo(path).fileName(), kind));
    ASSERT_TRUE(FoundIconSource(folder, n, dll, W().IconSource[W().CurIndex]));
    source = W().IconSource[W().CurIndex];
  }

  // The answers are queued before the scope installs the prompter. The scope lasts only for this
  // one ResaveIcon call.
  void Run(std::deque<MsgResult> answers) {
    prompter.answers = std::move(answers);
    PrompterScope scope(prompter);
    ResaveIcon();
  }

  // Only numbered backups of the library match, sorted by name, so ".001" comes before ".002".
  QStringList Backups() const { return QDir(Home()).entryList({"Icons Lib.dll.*"}, QDir::Files, QDir::Name); }

  QString dll;
  QByteArray original;
  IconSourceRecord source;
  ScriptedPrompter prompter;
};

// Found icon 7 of icons64.dll: group 1's 32 x 32 image of 8 bits.
constexpr int kEightBit = 7;

TEST_F(SaveBackTest, WritesOnlyTheImageAndBacksUpFirst) {
  ASSERT_NO_FATAL_FAILURE(Take(kEightBit));
  ASSERT_EQ(source.Width, 32);
  ASSERT_EQ(source.BitCount, 8);
  W().Pic_Image.SetPixel(3, 4, W().Pic_Image.Point(10, 10) ^ 0x00FFFFFF);
  W().Pic_Mask.SetPixel(0, 0, 0);
  Run({MsgResult::Yes});
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, "Current icon will be re-saved into:" + kCR + kCR + dll + kCR + kCR + kCR +
                                        "Are you sure?");
  EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompter.shown[1].text, "Current icon data has been re-saved successfully." + kCR + kCR +
                                        "A backup file " + dll + ".001 was created.");
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Information);
  EXPECT_EQ(FileBytes(dll + ".001"), original);
  const QByteArray now = FileBytes(dll);
  ASSERT_EQ(now.size(), original.size());
  // `Position` is 1-based, so subtracting 1 gives the byte offset of the image data. Only the
  // `Length` bytes from there may change, and the file size stays the same.
  const qint64 at = source.Position - 1;
  EXPECT_EQ(now.left(at), original.left(at));
  EXPECT_EQ(now.mid(at + source.Length), original.mid(at + source.Length));
  EXPECT_NE(now.mid(at, source.Length), original.mid(at, source.Length));
  // The written span equals a fresh icon file's bytes after its 22-byte head (6-byte header plus
  // one 16-byte directory entry), which is the image alone.
  EXPECT_EQ(now.mid(at, source.Length), BuildIconFileBytes().mid(22));
  EXPECT_EQ(ModeOf(dll) & 0777, 0640);

  // wrestool reads the new pixels out of the library.
  REQUIRE_OUTSIDE(Outside::Wrestool);
  const QString out = Home() + "/g1.ico";
  // wrestool pulls icon group 1, language 1033, out of the rewritten library. The group must now
  // hold the new image bytes.
  ASSERT_EQ(RunProgram("wrestool", {"-x", "-t14", "-n1", "-L1033", "-o", out, dll}), 0);
  EXPECT_TRUE(FileBytes(out).contains(BuildIconFileBytes().mid(22)));

  // Again: the next backup.
  Run({MsgResult::Yes});
  EXPECT_EQ(Backups(), (QStringList{"Icons Lib.dll.001", "Icons Lib.dll.002"}));
}

// With backups .001 through .101 present, the search stops at .100 and replaces it. The .099 and
// .101 files keep "old". A file with no backups starts at .001.
TEST_F(SaveBackTest, TheHundredthBackupIsReplacedWhenAllAreTaken) {
  ASSERT_NO_FATAL_FAILURE(Take(kEightBit));
  for (int k = 1; k <= 101; ++k) {
    QFile f(dll + QStringLiteral(".%1").arg(k, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  W().Pic_Image.SetPixel(5, 5, 0x123456);
  Run({MsgResult::Yes});
  EXPECT_EQ(FileBytes(dll + ".100"), original);
  EXPECT_EQ(FileBytes(dll + ".101"), "old");
  EXPECT_EQ(FileBytes(dll + ".099"), "old");
  EXPECT_TRUE(prompter.shown.back().text.endsWith("A backup file " + dll + ".100 was created."));
  EXPECT_EQ(SaveBackBackupName(Home() + "/none.dll"), Home() + "/none.dll.001");
}

// `change` runs after the icon is taken and edited. `answers` feeds the prompts, and `message` is
// matched as a prefix of the last text shown.
struct Refusal {
  const char* name;
  std::function<void(SaveBackTest&)> change;
  std::deque<MsgResult> answers;
  QString message;  // the last message shown
};

// Size and depth are checked before the confirmation, which is why those cases have no answers.
// The source checks run only after a Yes. Every case leaves the library's bytes as they were and
// makes no backup.
TEST_F(SaveBackTest, RefusalsLeaveTheFileAndMakeNoBackup) {
  const QString cannot = "Current icon cannot be re-saved." + kCR + kCR;
  const std::vector<Refusal> cases = {
      {"size changed", [](SaveBackTest&) { W().Icon().Width = W().Icon().Height = 48; }, {},
       cannot + "Icon Size has been changed."},
      {"depth changed", [](SaveBackTest&) { W().Icon().BitCount = 24; }, {}, cannot + "Color Depth has been changed."},
      {"both changed",
       [](SaveBackTest&) {
         W().Icon().Width = 48;
         W().Icon().BitCount = 4;
       },
       {}, cannot + "Icon Size has been changed." + kCR + "Color Depth has been changed."},
      {"answered No", [](SaveBackTest&) {}, {MsgResult::No},
       "Current icon will be re-saved into:" + kCR + kCR + QString() /* path follows */},
      {"the source changed",
       [](SaveBackTest& t) {
         QByteArray b = t.original;
         // In a BMP-style image header, offset 4 is the width field, so the stored header now
         // reads 64 instead of 32. `original` is updated so the "unchanged" check compares against
         // the altered file.
         b[t.source.Position - 1 + 4] = 64;  // the recorded header no longer matches
         WriteFileBytes(t.dll, b);
         t.original = b;
       },
       {MsgResult::Yes}, cannot + "The source file has changed."},
      {"the source got shorter",
       [](SaveBackTest& t) {
         t.original = t.original.left(t.source.Position + 100);
         WriteFileBytes(t.dll, t.original);
       },
       {MsgResult::Yes}, cannot + "The source file has changed."},
      {"read-only source",
       [](SaveBackTest& t) { ::chmod(QFile::encodeName(t.dll).constData(), 0444); }, {MsgResult::Yes},
       "The File is Read Only!"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ::chmod(QFile::encodeName(dll).constData(), 0640);
    WriteFileBytes(dll, FileBytes(QStringLiteral(GLYPHORA_TEST_DATA "/resources/icons64.dll")));
    original = FileBytes(dll);
    ASSERT_NO_FATAL_FAILURE(Take(kEightBit));
    W().Pic_Image.SetPixel(1, 1, 0x010203);
    c.change(*this);
    prompter.shown.clear();
    Run(c.answers);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(prompter.shown.back().text.startsWith(c.message)) << qPrintable(prompter.shown.back().text);
    EXPECT_EQ(FileBytes(dll), original);
    EXPECT_TRUE(Backups().isEmpty());
  }
}

// Re-encoding the PNG frame changes its length, so the new data cannot fit in place. The save is
// refused after the Yes, before any backup is made.
TEST_F(SaveBackTest, APngFrameWhoseDataChangesLengthIsInvalid) {
  ASSERT_NO_FATAL_FAILURE(Take(11));  // group 1's 256 x 256 PNG frame
  ASSERT_EQ(source.Width, 256);
  W().Pic_Image.SetPixel(9, 9, 0x0000FF);
  Run({MsgResult::Yes});
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, "Current icon data is invalid.");
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_EQ(FileBytes(dll), original);
  EXPECT_TRUE(Backups().isEmpty());
}

}  // namespace
}  // namespace gly

namespace gly {
namespace {

// A 32-bit BMP icon file of w x h whose left half is opaque red and right
// half transparent.
QByteArray BigIconFile(int w, int h) {
  // Mask rows are padded to 32 bits; for w = 194 that is 4 × 7 = 28 bytes per row.
  const int maskStride = 4 * ((w + 31) / 32);
  QByteArray image(40 + 4 * w * h + maskStride * h, '\0');
  auto* p = reinterpret_cast<uchar*>(image.data());
  qToLittleEndian<uint32_t>(40, p);
  qToLittleEndian<int32_t>(w, p + 4);
  // The height field counts the colour rows and the mask rows together, so it holds 2h.
  qToLittleEndian<int32_t>(2 * h, p + 8);
  qToLittleEndian<uint16_t>(1, p + 12);
  qToLittleEndian<uint16_t>(32, p + 14);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) {
      uchar* px = p + 40 + 4 * (y * w + x);
      // Pixels are stored as BGRA, so byte 2 is red and byte 3 is alpha. The right half stays all
      // zero, which is fully transparent. The mask is left all zero.
      px[2] = 255;
      px[3] = 255;
    }
  IconFileHeader head;
  head.BitCount = 32;
  head.BytesInRes = static_cast<uint32_t>(image.size());
  return head.Bytes() + image;
}

TEST(FittedFrameTest, LargeFramesOpenFittedAndSaveBackRefusesThem) {
  StartFileRun();
  struct Case {
    int w, h, fw, fh;
  };
  for (const Case c : {Case{194, 313, 158, 255}, Case{300, 300, 256, 256}, Case{256, 128, 255, 128}}) {
    SCOPED_TRACE(c.w);
    // Fitting keeps the aspect ratio: 194 × 313 becomes 158 × 255, since 194 × 255 / 313 ≈ 158.
    // 300 × 300 becomes 256 × 256, and 256 × 128 becomes 255 × 128.
    EXPECT_EQ(FittedFrameSize(c.w, c.h), QSize(c.fw, c.fh));
    const QString name = QStringLiteral("big%1.ico").arg(c.w);
    WriteFileBytes(Home() + "/" + name, BigIconFile(c.w, c.h));
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    uint8_t kind = 0;
    W().File().Changed = kFalse;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The image is %1 x %2 pixels. It was fitted to %3 x %4 pixels.")
                                          .arg(c.w).arg(c.h).arg(c.fw).arg(c.fh));
    EXPECT_EQ(W().Icon().Width, c.fw);
    EXPECT_EQ(W().Icon().Height, c.fh);
    EXPECT_EQ(W().Icon().BitCount, 32);
    EXPECT_EQ(W().Pic_Image.Point(2, c.fh / 2), RGB(255, 0, 0));
    // The alpha came along: opaque on the left, clear on the right.
    EXPECT_EQ(W().Pic_TempXP.Point(2, c.fh / 2), RGB(0, 0, 0));
    EXPECT_EQ(W().Pic_TempXP.Point(c.fw - 2, c.fh / 2), RGB(255, 255, 255));

    // Taken from a library as it was stored, it cannot go back.
    W().IconSource[W().CurIndex] = {kTrue, Home() + "/" + name, 23, static_cast<int32_t>(BigIconFile(c.w, c.h).size() - 22),
                                    static_cast<int16_t>(c.w), static_cast<int16_t>(c.h), 32};
    prompter.shown.clear();
    ResaveIcon();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Current icon cannot be re-saved." + kCR + kCR + "Icon Size has been changed.");
  }
}

}  // namespace
}  // namespace gly
