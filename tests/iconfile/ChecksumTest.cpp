// CRC-32 and CRC-16, the byte-array helpers, bit strings and the zlib glue.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "CodecTestUtil.h"
#include "iconfile/BinHex.h"
#include "iconfile/Compress.h"
#include "iconfile/Crc.h"
#include "iconfile/Memory.h"

namespace gly {
namespace {

// Exercises the checksum and byte helpers. CRC computes CRC-32 (type 1, the default) or a 16-bit
// CRC (type 0) into a result array, high byte first. The memory helpers copy, join and offset, and
// leave their outputs untouched when they fail. The bit-string helpers convert between
// two's-complement text and numbers. The zlib wrappers compress and inflate whole arrays, or
// inflate piece by piece through InflateStream. Ascii turns a C string into bytes without its
// terminator.
ByteArray Ascii(const char* s) { return ByteArray(s, s + std::strlen(s)); }

TEST(Crc, CheckValuesMostSignificantByteFirst) {
  CRC crc;
  EXPECT_EQ(crc.CRCType(), 1);
  ByteArray r;
  ASSERT_TRUE(crc.Compute(Ascii("123456789"), r));
  // "123456789" is the usual check input; its CRC-32 is 0xCBF43926, stored high byte first.
  EXPECT_EQ(r, (ByteArray{0xCB, 0xF4, 0x39, 0x26}));

  crc.SetCRCType(0);
  ASSERT_TRUE(crc.Compute(Ascii("123456789"), r));
  EXPECT_EQ(r, (ByteArray{0x4B, 0x37}));

  // The PNG chunk CRC: over type and data.
  crc.SetCRCType(1);
  ASSERT_TRUE(crc.Compute(Ascii("IEND"), r));
  EXPECT_EQ(r, (ByteArray{0xAE, 0x42, 0x60, 0x82}));
  // Empty input gives four zero bytes.
  ASSERT_TRUE(crc.Compute(ByteArray{}, r));
  EXPECT_EQ(r, (ByteArray{0, 0, 0, 0}));
}

// A type other than 0 or 1 still returns true but writes nothing into the result.
TEST(Crc, OtherTypeLeavesTheResultAlone) {
  CRC crc;
  crc.SetCRCType(2);
  ByteArray r = {9, 9};
  EXPECT_TRUE(crc.Compute(Ascii("abc"), r));
  EXPECT_EQ(r, (ByteArray{9, 9}));
}

TEST(Memory, CopyByteRange) {
  const ByteArray src = {1, 2, 3, 4, 5};
  // A start of -1 means from byte 0, and a length of -1 means to the end. A start equal to the
  // size with length 0 gives an empty copy. A range past the end or any other negative start fails
  // and leaves out as {7}.
  struct Case {
    int64_t start, length;
    bool ok;
    ByteArray want;
  } cases[] = {
      {-1, -1, true, {1, 2, 3, 4, 5}}, {1, 3, true, {2, 3, 4}}, {-1, 2, true, {1, 2}}, {2, -1, true, {3, 4, 5}},
      {5, 0, true, {}},                {3, 3, false, {7}},      {6, 0, false, {7}},  {-2, 1, false, {7}},
  };
  for (const auto& c : cases) {
    ByteArray out = {7};
    EXPECT_EQ(CopyByteRange(out, src, c.start, c.length), c.ok) << c.start << "," << c.length;
    EXPECT_EQ(out, c.want) << c.start << "," << c.length;
  }
  ByteArray joined;
  EXPECT_TRUE(ConcatByteArrays({1, 2}, {3}, joined));
  EXPECT_EQ(joined, (ByteArray{1, 2, 3}));
  int32_t pos = 10;
  EXPECT_TRUE(AddOffset(pos, -4));
  EXPECT_EQ(pos, 6);
  // A result outside int32 fails and leaves pos at 6.
  EXPECT_FALSE(AddOffset(pos, int64_t{1} << 32));
  EXPECT_EQ(pos, 6);
}

TEST(BinHex, BitStrings) {
  // Spaces around the digits are ignored and the 'x' in "1x1" counts as a 0 bit, giving 5. Signed
  // strings take the first bit as the sign over the string's length, so "1010" is -6. LongToBin
  // writes the shortest such form with a leading sign bit, 5 as "0101".
  EXPECT_EQ(UnsignedBinToNum(""), 0);
  EXPECT_EQ(UnsignedBinToNum(" 1011 "), 11);
  EXPECT_EQ(UnsignedBinToNum("1x1"), 5);
  EXPECT_EQ(SignedBinToNum("1"), 0);
  EXPECT_EQ(SignedBinToNum("0101"), 5);
  EXPECT_EQ(SignedBinToNum("1010"), -6);
  EXPECT_EQ(BinToNum("1010", 1), -6);
  EXPECT_EQ(BinToNum("1010", 0), 10);
  EXPECT_EQ(LongToBin(0), "0");
  EXPECT_EQ(LongToBin(5), "0101");
  EXPECT_EQ(LongToBin(-6), "1010");
  for (int32_t v : {1, -1, 255, -256, 123456789, INT32_MAX, INT32_MIN})
    EXPECT_EQ(SignedBinToNum(LongToBin(v)), v) << v;
}

TEST(Compress, RoundTripAndFailures) {
  const ByteArray original = test::RandomBytes(5000, 7);
  ByteArray data = original;
  ASSERT_EQ(CompressByteArray(data), Z_OK);
  const ByteArray packed = data;

  // Inflating to a known size; one byte more than expected is still allowed.
  ByteArray d = packed;
  EXPECT_EQ(UncompressByteArray(d, 5000), Z_OK);
  EXPECT_EQ(d, original);
  d = packed;
  EXPECT_EQ(UncompressByteArray(d, 4999), Z_OK);
  EXPECT_EQ(d, original);

  // Too little room, damage and truncation leave the data as it was.
  d = packed;
  EXPECT_NE(UncompressByteArray(d, 4000), Z_OK);
  EXPECT_EQ(d, packed);
  ByteArray damaged = packed;
  damaged[0] ^= 0xFF;
  d = damaged;
  EXPECT_NE(UncompressByteArray(d, 5000), Z_OK);
  EXPECT_EQ(d, damaged);
  ByteArray cut(packed.begin(), packed.begin() + packed.size() / 2);
  d = cut;
  EXPECT_NE(UncompressByteArray(d, 5000), Z_OK);
  EXPECT_EQ(d, cut);

  // Piece by piece: the same limits, and the end of the stream is checked.
  {
    InflateStream z(packed.data(), packed.size(), 5000);
    ByteArray part(1000);
    ASSERT_TRUE(z.Read(part.data(), 1000));
    EXPECT_TRUE(std::equal(part.begin(), part.end(), original.begin()));
    ASSERT_TRUE(z.Read(part.data(), 1000));
    EXPECT_TRUE(std::equal(part.begin(), part.end(), original.begin() + 1000));
    EXPECT_TRUE(z.Finish());
  }
  {
    InflateStream z(packed.data(), packed.size(), 5000);
    ByteArray all(5000);
    ASSERT_TRUE(z.Read(all.data(), 5000));
    EXPECT_FALSE(z.Read(all.data(), 1));  // the stream has ended
  }
  {
    // A 3000-byte limit against 5000 bytes of output lets a 100-byte read pass, but Finish then
    // reports the stream is not done.
    InflateStream z(packed.data(), packed.size(), 3000);  // more output than allowed
    ByteArray part(100);
    ASSERT_TRUE(z.Read(part.data(), 100));
    EXPECT_FALSE(z.Finish());
  }
  for (const ByteArray* bad : {&damaged, &cut}) {
    InflateStream z(bad->data(), bad->size(), 5000);
    ByteArray all(5000);
    // Damage or truncation may surface in Read or in Finish, so the pair as a whole must fail.
    EXPECT_FALSE(z.Read(all.data(), 5000) && z.Finish());
  }

  int64_t lo = -1, hi = -1;
  // An empty array gives 0 and 0; otherwise hi is the last index, 4999 for 5000 bytes.
  GetArrayBounds(ByteArray{}, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  GetArrayBounds(original, lo, hi);
  EXPECT_EQ(hi, 4999);
}

}  // namespace
}  // namespace gly
