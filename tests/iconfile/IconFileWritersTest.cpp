// The Multi-Format Icon and the icon library as bytes: the layouts of the
// worked cases, the names, the alignment shift, and what a malformed
// one-image icon contributes (nothing).
#include <gtest/gtest.h>

#include "FileTestKit.h"
#include "iconfile/IconLibraryFormat.h"
#include "iconfile/IconWriter.h"
#include "iconfile/MultiIcon.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using namespace gly::test;

// Reads the little-endian 16-bit word at byte AT, and U32 the 32-bit one; the header and table
// fields below are read through them, least significant byte first.
int U16(const QByteArray& b, int at) { return GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint32_t U32(const QByteArray& b, int at) { return GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }

class IconFileWriters : public testing::Test {
 protected:
  void SetUp() override { StartFileRun(); }
  // The one-image icon file of a test icon.
  static QByteArray Icon(int size, int bits) {
    // BuildIconFileBytes takes no icon, so it serialises the one MakeTestIcon has just made; the
    // two calls must stay in this order.
    MakeTestIcon(size, bits);
    return BuildIconFileBytes();
  }
};

TEST_F(IconFileWriters, MultiFormatIconOfTwo32PixelIcons) {
  const QByteArray a = Icon(32, 24), b = Icon(32, 8);
  const QByteArray m = BuildMultiFormatIcon({a, b});
  // The six-byte header is a reserved 0, type 1 and count 2, and two 16-byte entries follow, so
  // the images start at 6 + 2 * 16 = 38.
  EXPECT_EQ(U16(m, 0), 0);
  EXPECT_EQ(U16(m, 2), 1);
  EXPECT_EQ(U16(m, 4), 2);
  // Entries at 6 and 22, copied but for their offsets; images from 38.
  EXPECT_EQ(m.mid(6, 12), a.mid(6, 12));
  EXPECT_EQ(m.mid(22, 12), b.mid(6, 12));
  EXPECT_EQ(U32(m, 18), 38u);
  // The second image follows the first directly: 38 plus the first image's length, which the
  // one-image icon holds in its entry at 6 + 8 = 14.
  EXPECT_EQ(U32(m, 34), 38u + U32(a, 14));
  // A one-image icon's image starts at 6 + 16 = 22, so the images are the inputs' bytes from 22,
  // in input order.
  EXPECT_EQ(m.mid(38), a.mid(22) + b.mid(22));
}

TEST_F(IconFileWriters, MultiFormatIconWithA256PixelPngImage) {
  const QByteArray small = Icon(16, 4), vista = Icon(256, 32);
  const QByteArray m = BuildMultiFormatIcon({small, vista});
  EXPECT_EQ(U16(m, 4), 2);
  EXPECT_EQ(m[6], 16);
  EXPECT_EQ(m[7], 16);
  EXPECT_EQ(U32(m, 18), 38u);
  // Width and height bytes of 0 stand for the 256-pixel image, as 256 does not fit in a byte; 28
  // is that entry's bit count at 22 + 6.
  EXPECT_EQ(m[22], 0);
  EXPECT_EQ(m[23], 0);
  EXPECT_EQ(U16(m, 28), 32);
  const uint32_t second = U32(m, 34);
  EXPECT_EQ(second, 38u + U32(small, 14));
  EXPECT_TRUE(m.mid(second).startsWith("\x89PNG\r\n\x1a\n"));
}

TEST_F(IconFileWriters, AOneImageIconCutShortAddsNoEntryAndCountFollows) {
  const QByteArray a = Icon(16, 24), b = Icon(32, 24), c = Icon(48, 24);
  int entries = -1;
  // The second input lacks its last byte and the third is ten bytes of 'x'; both are left out, so
  // only a and c get entries.
  const QByteArray m = BuildMultiFormatIcon({a, b.left(b.size() - 1), QByteArray(10, 'x'), c}, &entries);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(U16(m, 4), 2);
  EXPECT_EQ(m[6], 16);
  EXPECT_EQ(m[22], 48);
  // 38 covers the header and two entries, and each kept icon adds its size less its own 22 bytes
  // of header and entry.
  EXPECT_EQ(m.size(), 38 + a.size() - 22 + c.size() - 22);
}

TEST_F(IconFileWriters, LibraryOfOneIconHasTheWorkedLayout) {
  const QByteArray icon = Icon(32, 4);
  const auto lib = BuildIconLibrary({icon}, {QStringLiteral("Star")});
  ASSERT_TRUE(lib);
  const QByteArray& b = *lib;
  EXPECT_TRUE(b.startsWith("MZ"));
  // Fields are read at 128 plus their offset: 128 + 0x40 = 192 holds the shift word that opens the
  // tables, and 128 + 108 = 236 is where the names start.
  EXPECT_EQ(U32(b, 60), 128u);
  EXPECT_EQ(b.mid(80, 46), QByteArray("Writed by Glyphora Manager or Glyphora Editor "));
  EXPECT_EQ(b.mid(126, 4), QByteArray("IMNE"));
  EXPECT_EQ(U16(b, 162), 0x40);
  EXPECT_EQ(U16(b, 164), 0x40);
  EXPECT_EQ(U16(b, 166), 108);
  EXPECT_EQ(b[182], 2);
  EXPECT_EQ(b.mid(190, 2), QByteArray("\0\3", 2));
  EXPECT_EQ(U16(b, 192), 0);  // the shift
  EXPECT_EQ(U16(b, 194), 0x800E);
  EXPECT_EQ(U16(b, 196), 1);
  // The group entry at 202, the image type at 214, the image entry at 222.
  EXPECT_EQ(U16(b, 202), 264);
  EXPECT_EQ(U16(b, 204), 32);
  EXPECT_EQ(U16(b, 206), 0x1C30);
  EXPECT_EQ(U16(b, 208), 0x8001);
  // 0x8003 heads the image entries as 0x800E headed the group entries, each followed by its count.
  EXPECT_EQ(U16(b, 214), 0x8003);
  EXPECT_EQ(U16(b, 216), 1);
  EXPECT_EQ(U16(b, 222), 296);
  EXPECT_EQ(static_cast<uint32_t>(U16(b, 224)), U32(icon, 14));
  EXPECT_EQ(U16(b, 226), 0x1C30);
  EXPECT_EQ(U16(b, 228), 0x8001);
  // A zero word closes the tables; the names follow, first "ICL" with its length byte.
  EXPECT_EQ(b.mid(234, 2), QByteArray(2, '\0'));
  EXPECT_EQ(b.mid(236, 4), QByteArray("\3ICL"));
  EXPECT_EQ(b.mid(240, 9), QByteArray("\x08Star\0\0\0\0", 9));
  // The group record at 264: one image of the icon's size and depth.
  const QByteArray group = b.mid(264, 32);
  // The group record is a six-byte header and one 14-byte image entry ending in identifier 1
  // rather than an offset, padded with zeros to 32.
  EXPECT_EQ(U16(group, 2), 1);
  EXPECT_EQ(U16(group, 4), 1);
  EXPECT_EQ(group[6], 32);
  EXPECT_EQ(group[7], 32);
  EXPECT_EQ(group[8], 0);
  EXPECT_EQ(U16(group, 10), 1);
  EXPECT_EQ(U16(group, 12), 4);
  EXPECT_EQ(U32(group, 14), U32(icon, 14));
  EXPECT_EQ(U16(group, 18), 1);
  EXPECT_EQ(group.mid(20), QByteArray(12, '\0'));
  // The image sits at 264 + 32 = 296, right after the one group record.
  EXPECT_EQ(b.mid(296), icon.mid(22));
}

TEST_F(IconFileWriters, LibraryOfTenIconsPutsEveryImageOnAnEightByteBoundary) {
  std::vector<QByteArray> icons;
  for (int k = 0; k < 10; ++k) icons.push_back(Icon(15 + k, k % 2 ? 24 : 1));  // odd lengths among them
  const auto lib = BuildIconLibrary(icons, std::vector<QString>(10, QStringLiteral("i")));
  ASSERT_TRUE(lib);
  // For ten one-character names the group records start at 632, 32 bytes each, so the first image
  // lies at 632 + 10 * 32 = 952.
  EXPECT_EQ(IclGroupsStart(10), 632);
  EXPECT_EQ(U16(*lib, 202), 632);
  // The image entries follow ten 12-byte group entries from 202 and an 8-byte type header: 202 +
  // 120 + 8 = 330.
  const int images = 210 + 12 * 10;
  EXPECT_EQ(U16(*lib, images), 952);
  for (int i = 0; i < 10; ++i) {
    const int offset = U16(*lib, images + 12 * i);
    EXPECT_EQ(offset % 8, 0);
    EXPECT_EQ(lib->mid(offset, icons[i].size() - 22), icons[i].mid(22)) << i;
    EXPECT_EQ(U16(*lib, 202 + 12 * i), 632 + 32 * i);
  }
}

TEST_F(IconFileWriters, NamesAreCutToEightCharactersWithADoubledLengthByte) {
  const QByteArray icon = Icon(16, 24);
  const auto lib = BuildIconLibrary({icon, icon, icon, icon},
                                    {QStringLiteral("Traffic Lights"), QStringLiteral("ab"), QStringLiteral("@@@Caf\u00e9"),
                                     QStringLiteral("x")});
  ASSERT_TRUE(lib);
  // The tables end at 192 + 2 + 8 + 8 + 2 + 24 per icon = 308 for four icons, and the four bytes
  // of "ICL" come next.
  const int names = 212 + 24 * 4 + 4;
  // A name keeps eight characters; n characters take 2n bytes, the characters then n zeros, and
  // the length byte holds 2n, here 16.
  EXPECT_EQ(lib->mid(names, 17), QByteArray("\x10Traffic \0\0\0\0\0\0\0\0", 17));
  EXPECT_EQ(lib->mid(names + 17, 5), QByteArray("\x04" "ab\0\0", 5));
  // Leading '@' characters are dropped and é becomes the single byte 0xE9.
  EXPECT_EQ(lib->mid(names + 22, 9), QByteArray("\x08" "Caf\xe9\0\0\0\0", 9));
  EXPECT_EQ(lib->mid(names + 31, 4), QByteArray("\x02x\0\0", 4));  // and the closing zero
  QString name = QStringLiteral("@@@LongerName");
  IconLibraryBuilder builder(1);
  ASSERT_TRUE(builder.Append(1, icon, name));
  // Append writes the cut name back into its argument.
  EXPECT_EQ(name, QStringLiteral("LongerNa"));
}

TEST_F(IconFileWriters, TheShiftIsTheSmallestAtWhichEveryFieldFits) {
  struct Case {
    uint32_t offset, length;
    std::optional<int> shift;
  };
  const Case cases[] = {
      {65528, 65535, 0},
      {65536, 100, 1},
      {131064, 131070, 1},
      // 131,071 bytes at shift 1 would be 65,536 units, stored as 0.
      {1000, 131071, 2},
      {262136, 8, 2},
      {262144, 8, 3},
      {524280, 300000, 3},
      {524296, 8, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Each case is one image entry beside a 32-byte group at 632; the shift is the least at which
    // offset and rounded-up length fit 16 bits, and 524296 has none.
    EXPECT_EQ(IclShift({IclTableEntry{632, 32, c.offset, c.length}}), c.shift);
  }
}

TEST_F(IconFileWriters, FinishingAtShiftOneHalvesOffsetsAndRoundsOddLengthsUp) {
  const QByteArray icon = Icon(16, 24);
  IconLibraryBuilder b(1);
  QString name = QStringLiteral("a");
  const auto e = b.Append(1, icon, name);
  ASSERT_TRUE(e);
  IclTableEntry big = *e;
  // Enlarged by hand so Finish must pick shift 1: 70000 does not fit 16 bits, but 70000 / 2 =
  // 35000 and (65537 + 1) / 2 = 32769 do.
  big.imageOffset = 70000;
  big.imageLength = 65537;
  ASSERT_TRUE(b.Finish({big}));
  EXPECT_EQ(U16(b.Bytes(), 192), 1);
  EXPECT_EQ(U16(b.Bytes(), 202), static_cast<int>(e->groupOffset / 2));
  // The group record's length of 32 is halved to 16 as well.
  EXPECT_EQ(U16(b.Bytes(), 204), 16);
  EXPECT_EQ(U16(b.Bytes(), 222), 35000);
  EXPECT_EQ(U16(b.Bytes(), 224), 32769);
}

TEST_F(IconFileWriters, AnIconWithoutItsImageIsRefused) {
  const QByteArray icon = Icon(16, 24);
  QString name = QStringLiteral("a");
  IconLibraryBuilder b(2);
  // Thirty bytes hold the header and entry but not the image, and index 3 lies past a builder made
  // for two icons.
  EXPECT_FALSE(b.Append(1, icon.left(30), name));
  EXPECT_FALSE(b.Append(3, icon, name));
  // Refused appends leave the bytes empty.
  EXPECT_TRUE(b.Bytes().isEmpty());
  EXPECT_FALSE(BuildIconLibrary({icon, QByteArray(5, '\0')}, {}));
}

}  // namespace
}  // namespace gly
