// Record files: 1-based positions, little-endian numbers, -1/0 booleans,
// blank-padded Windows-1252 strings; reads past the end give zeros and an
// existing file is never cut short.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "TestSupport.h"
#include "platform/RecordFile.h"
#include "platform/WorkingFile.h"

namespace gly {
namespace {

QString PathOf(const char* name) { return test::Home() + "/" + name; }

QByteArray Bytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void Put(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

TEST(RecordFile, NumbersAtOneBasedPositionsLittleEndian) {
  const QString path = PathOf("numbers.dat");
  {
    RecordFile f(path);
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.WriteInt16(1, 0x1234));
    EXPECT_TRUE(f.WriteInt32(3, 0x0A0B0C0D));
    EXPECT_TRUE(f.WriteInt16(7, -2));
    EXPECT_TRUE(f.WriteInt32(9, -1));
    EXPECT_TRUE(f.WriteByte(13, 0xFE));
    EXPECT_TRUE(f.WriteBool(14, true));
    EXPECT_TRUE(f.WriteBool(16, false));
    EXPECT_EQ(f.Length(), 17);
  }
  EXPECT_EQ(Bytes(path).toHex(' '), QByteArray("34 12 0d 0c 0b 0a fe ff ff ff ff ff fe ff ff 00 00"));
  RecordFile f(path);
  EXPECT_EQ(f.ReadInt16(1), 0x1234);
  EXPECT_EQ(f.ReadInt32(3), 0x0A0B0C0D);
  EXPECT_EQ(f.ReadInt16(7), -2);
  EXPECT_EQ(f.ReadInt32(9), -1);
  EXPECT_EQ(f.ReadByte(13), 0xFE);
  EXPECT_EQ(f.ReadInt16(14), -1) << "True is stored as -1";
  EXPECT_TRUE(f.ReadBool(14));
  EXPECT_FALSE(f.ReadBool(16));
  EXPECT_EQ(f.ReadInt16(2), static_cast<int16_t>(0x0D12)) << "an odd position reads across fields";
  EXPECT_FALSE(f.WriteInt16(0, 1)) << "position 0 does not exist";
}

TEST(RecordFile, ReadsPastTheEndGiveZeros) {
  const QString path = PathOf("short.dat");
  Put(path, QByteArray::fromHex("112233"));
  RecordFile f(path);
  EXPECT_EQ(f.ReadInt32(2), 0x3322);
  EXPECT_EQ(f.ReadInt16(3), 0x33);
  EXPECT_EQ(f.ReadInt32(100), 0);
  EXPECT_EQ(f.ReadByte(4), 0);
  EXPECT_EQ(f.ReadBytes(2, 4), QByteArray::fromHex("22330000"));
  EXPECT_EQ(f.ReadString(3, 3), QString(QChar(0x33)) + QChar(0) + QChar(0));
  EXPECT_EQ(f.Length(), 3) << "reading does not lengthen the file";
}

TEST(RecordFile, NeverTruncatesAnExistingFile) {
  const QString path = PathOf("keep.dat");
  QByteArray original(100, 'x');
  Put(path, original);
  {
    RecordFile f(path);
    EXPECT_EQ(f.Length(), 100);
    EXPECT_TRUE(f.WriteInt16(1, 0));
  }
  const QByteArray after = Bytes(path);
  ASSERT_EQ(after.size(), 100);
  EXPECT_EQ(after.left(2), QByteArray(2, '\0'));
  EXPECT_EQ(after.mid(2), original.mid(2));
  { RecordFile reopened(path); }
  EXPECT_EQ(Bytes(path).size(), 100) << "opening alone changes nothing";
}

TEST(RecordFile, CreatesAMissingFileAndFillsGapsWithZeros) {
  const QString path = PathOf("new.dat");
  RecordFile f(path);
  ASSERT_TRUE(f.IsOpen());
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(f.WriteByte(5, 7));
  EXPECT_EQ(Bytes(path), QByteArray::fromHex("0000000007"));
  RecordFile nowhere(test::Home() + "/no/such/folder/x.dat");
  EXPECT_FALSE(nowhere.IsOpen());
  EXPECT_EQ(nowhere.ReadInt32(1), 0);
  EXPECT_FALSE(nowhere.WriteInt32(1, 1));
}

TEST(RecordFile, EveryWriteReachesTheFileAtOnce) {
  const QString path = PathOf("flush.dat");
  RecordFile f(path);
  f.WriteInt32(1, 0x01020304);
  EXPECT_EQ(Bytes(path), QByteArray::fromHex("04030201")) << "seen by another reader while still open";
}

TEST(RecordFile, StringsAreWindows1252BlankPaddedAndCutByBytes) {
  const QString path = PathOf("strings.dat");
  RecordFile f(path);
  struct Case {
    QString text;
    int length;
    QByteArray bytes;
  };
  const Case cases[] = {
      {QStringLiteral("ab"), 5, "ab   "},
      {QStringLiteral("abcdefg"), 3, "abc"},
      {QString(), 2, "  "},
      {QStringLiteral("caf\u00e9"), 5, "caf\xe9 "},
      {QStringLiteral("\u20ac\u20ac\u20ac"), 2, "\x80\x80"},
      {QStringLiteral("\u201cq\u201d \u2122"), 6, "\x93q\x94 \x99 "},
      {QStringLiteral("\u4e2d"), 1, "?"},
  };
  int pos = 1;
  for (const Case& c : cases) {
    EXPECT_TRUE(f.WriteString(pos, c.length, c.text));
    EXPECT_EQ(f.ReadBytes(pos, c.length), c.bytes) << c.text.toStdString();
    EXPECT_EQ(FixedAnsi(c.text, c.length), c.bytes);
    pos += c.length;
  }
  EXPECT_EQ(f.Length(), pos - 1);
  EXPECT_EQ(f.ReadString(1, 5), QStringLiteral("ab   ")) << "the blanks are read back";
  EXPECT_EQ(FromAnsi("\x80\x9f\xff"), QStringLiteral("\u20ac\u0178\u00ff"));
}

TEST(RecordFile, EveryByteSurvivesTheTextRoundTrip) {
  // Paths in records are the file system's bytes: whatever byte was read
  // goes back unchanged, including the five that Windows-1252 leaves open.
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(ToAnsi(FromAnsi(all)), all);
}
// A file kept whole: a setting goes out flushed to the disk before the new
// file replaces the old one, the other records (the undo index) are left to
// the system's cache.  A flush that fails leaves the old file whole, and the
// setting waits, still to be flushed, for the next write.
TEST(RecordFile, ASettingIsFlushedBeforeItReplacesTheOldFile) {
  const QString path = PathOf("settings.src");
  Put(path, "........");
  RecordFile f;
  ASSERT_TRUE(f.OpenWhole(path));
  // The flush of the new file asks with its own name.
  SetScratchFault([](const QString& p) { return p.endsWith(kScratchSuffix) ? EIO : 0; });
  EXPECT_TRUE(f.WriteBytes(1, "un")) << "an undo record waited for a flush";
  EXPECT_FALSE(f.WriteSetting(3, "vi"));
  EXPECT_EQ(f.WriteResult().error, EIO);
  EXPECT_EQ(Bytes(path), "un......");
  EXPECT_FALSE(QFileInfo::exists(path + kScratchSuffix));
  EXPECT_FALSE(f.WriteBytes(5, "do")) << "the waiting setting went out unflushed";
  SetScratchFault(nullptr);
  EXPECT_TRUE(f.WriteBytes(7, "!!"));
  EXPECT_EQ(Bytes(path), "unvido!!");
  SetScratchFault([](const QString& p) { return p.endsWith(kScratchSuffix) ? EIO : 0; });
  EXPECT_TRUE(f.WriteBytes(1, "UN")) << "a setting written asks no flush of later records";
  SetScratchFault(nullptr);
}

// A file system that cannot flush (EINVAL, EROFS) takes a setting as it
// takes a save; a flush that fails for want of room or for the disk leaves
// the old file whole.
TEST(RecordFile, ASettingTakesTheFlushRuleOfASave) {
  const struct {
    int error;
    bool written;
  } cases[] = {{EINVAL, true}, {EROFS, true}, {EIO, false}, {ENOSPC, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const QString path = PathOf("options.cfg");
    Put(path, "....");
    RecordFile f;
    ASSERT_TRUE(f.OpenWhole(path));
    SetScratchFault([&c](const QString& p) { return p.endsWith(kScratchSuffix) ? c.error : 0; });
    EXPECT_EQ(f.WriteSetting(1, "on"), c.written);
    SetScratchFault(nullptr);
    EXPECT_EQ(Bytes(path), c.written ? QByteArray("on..") : QByteArray("...."));
    EXPECT_FALSE(QFileInfo::exists(path + kScratchSuffix));
  }
}

}  // namespace
}  // namespace gly
