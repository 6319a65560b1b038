// The colour-group files: record layout, the mask, names and short files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ProgramRun.h"
#include "TestSupport.h"
#include <QFileInfo>
#include "gradient/ColourGroups.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly::test {
namespace {

// Joins a bare file name onto the data folder, so the test can read the same bytes that ReadGroup
// and WriteGroup reach by file name alone.
QString GroupPath(const char* name) { return DataFolder() + "/" + name; }

class ColourGroupsTest : public testing::Test {
 protected:
  // Each test begins with the data folder present and no groups.dat left by an earlier test.
  void SetUp() override {
    StartRun();
    QDir().mkpath(DataFolder());
    QFile::remove(GroupPath("groups.dat"));
  }
};

// Writing record 7 into a missing file must produce a file that ends exactly after that record,
// since each record takes 100 bytes.
TEST_F(ColourGroupsTest, RecordKLiesAtKTimes100WithMarkerMaskAndNegation) {
  GradientGroup g;
  g.GroupName = GroupNameField(QStringLiteral("Sea"));
  g.StoredColors[0] = StoreGroupColour(RGB(1, 2, 3), true);
  g.StoredColors[1] = StoreGroupColour(RGB(200, 100, 50), false);
  ASSERT_TRUE(WriteGroup("groups.dat", 7, g));
  const QByteArray file = WholeFile(GroupPath("groups.dat"));
  // (7 + 1) * 100 = 800: records 0 to 7, nothing past the one written.
  ASSERT_EQ(file.size(), 800);
  // Record 7 starts at byte 7 * 100 = 700.
  const QByteArray record = file.mid(700);
  // The name field is 68 bytes: the 3 letters, the three-backslash marker, then 62 blanks.
  EXPECT_EQ(record.left(68), QByteArray("Sea\\\\\\") + QByteArray(62, ' '));
  const auto* p = reinterpret_cast<const uint8_t*>(record.constData());
  // A slot that is on is stored at byte 68 onward as its colour XORed with the mask.
  EXPECT_EQ(static_cast<int32_t>(GetLE32(p + 68)), static_cast<int32_t>(RGB(1, 2, 3)) ^ GroupColorMask);
  // A slot that is off is stored as the negation of that masked value, here at byte 72.
  EXPECT_EQ(static_cast<int32_t>(GetLE32(p + 72)), -(static_cast<int32_t>(RGB(200, 100, 50)) ^ GroupColorMask));
  // The mask is one constant of at most 20 bits.
  EXPECT_EQ(GroupColorMask & ~0xFFFFF, 0);
  // Read back: the name, the colour, the slot that is off.
  const auto back = ReadGroup("groups.dat", 7);
  ASSERT_TRUE(back);
  EXPECT_EQ(GroupNameText(back->GroupName), QStringLiteral("Sea"));
  EXPECT_EQ(GroupColourOf(back->StoredColors[0]), std::optional<Rgb>(RGB(1, 2, 3)));
  // The slot stored negated reads back as no colour at all.
  EXPECT_FALSE(GroupColourOf(back->StoredColors[1]));
}

// 250 zero bytes hold records 0 and 1 whole (bytes 0 to 199) and only the first 50 bytes of record
// 2.
TEST_F(ColourGroupsTest, ARecordPastTheEndOfAShortFileIsNotRead) {
  // Zeros where a record should be would read as every slot on.
  WriteFileBytes(GroupPath("groups.dat"), QByteArray(250, '\0'));
  // Record 1, bytes 100 to 199, lies wholly inside the 250.
  EXPECT_TRUE(ReadGroup("groups.dat", 1));
  // Record 2 would need bytes 200 to 299, so it is refused rather than read short.
  EXPECT_FALSE(ReadGroup("groups.dat", 2));
  // A missing file gives no record and is not created by the read.
  EXPECT_FALSE(ReadGroup("missing.dat", 0));
  EXPECT_FALSE(QFile::exists(GroupPath("missing.dat")));
  EXPECT_FALSE(ReadGroup("groups.dat", 100));
  // 99 bytes is one short of a whole record.
  EXPECT_FALSE(ParseGroupRecord(QByteArray(99, 'x')));
}

TEST_F(ColourGroupsTest, NamesKeepTheirMarkerAndTheirPrefixOnce) {
  // 66 bytes: cut to 65 so that the marker still fits.
  const QString long66 = QString(66, QLatin1Char('a'));
  const QByteArray field = GroupNameField(long66);
  ASSERT_EQ(field.size(), 68);
  EXPECT_EQ(field.right(3), QByteArray("\\\\\\"));
  EXPECT_EQ(GroupNameText(field), QString(65, QLatin1Char('a')));
  // A field without its marker is read whole, blanks included.
  EXPECT_EQ(GroupNameText(QByteArray(68, 'b')), QString(68, QLatin1Char('b')));
  // k counts from 0 and the prefix shows k + 1; text already starting with its own prefix is left
  // alone, but another group's prefix, as "1 - x" at k 9, is prefixed again.
  struct Case {
    int k;
    const char* text;
    const char* shown;
  } cases[] = {{4, "Sunset", "5 - Sunset"}, {4, "5 - Sunset", "5 - Sunset"}, {0, "", "1 - "}, {9, "1 - x", "10 - 1 - x"}};
  for (const Case& c : cases)
    EXPECT_EQ(GroupShownName(c.k, QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
}

// The file that ships in the data folder must read back as whole groups with the program's mask.
TEST_F(ColourGroupsTest, TheShippedGroupsReadWithTheProgramsMask) {
  const QString shipped = DataFolder() + "/Zuzarodatg.dat";
  ASSERT_TRUE(QFile::exists(shipped));
  // 10000 bytes leaves room for 100 records of 100 bytes.
  EXPECT_EQ(QFileInfo(shipped).size(), 10000);
  for (int k = 0; k < kGroupCount; ++k) {
    const auto g = ReadGroup(kGradientGroupFile, k);
    ASSERT_TRUE(g) << k;
    const QString name = GroupNameText(g->GroupName);
    EXPECT_FALSE(name.isEmpty()) << k;
    // Stored names carry no prefix of their own; it is added only when shown.
    EXPECT_FALSE(name.startsWith(GroupPrefix(k))) << k;
    int on = 0;
    for (int32_t stored : g->StoredColors) {
      const auto c = GroupColourOf(stored);
      // An on colour that decodes above 24 bits would mean the mask does not match the file.
      if (c) EXPECT_LE(*c, 0xFFFFFFu) << k;
      on += c ? 1 : 0;
    }
    // Each shipped group must have at least two slots on.
    EXPECT_GE(on, 2) << k;
  }
}

}  // namespace
}  // namespace gly::test
