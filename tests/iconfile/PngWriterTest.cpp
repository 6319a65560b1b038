// The PNG stream as the program writes it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>

#include "CodecTestUtil.h"
#include "TestSupport.h"
#include "iconfile/Compress.h"
#include "iconfile/Png.h"

namespace gly {
namespace {

using test::PngChunks;

// Inflates a copy in place, with max passed as the size limit, and expects Z_OK.
ByteArray Inflate(const ByteArray& z, size_t max) {
  ByteArray d = z;
  EXPECT_EQ(UncompressByteArray(d, static_cast<int64_t>(max)), Z_OK);
  return d;
}

// Joins the data of every IDAT chunk in stream order, giving back the single zlib stream the
// writer split.
ByteArray IdatOf(const ByteArray& png) {
  ByteArray z;
  for (const auto& c : PngChunks(png))
    if (c.type == "IDAT") z.insert(z.end(), c.data.begin(), c.data.end());
  return z;
}

TEST(PngWriter, IconStreamLayout) {
  PNG png;
  png.SetWidth(256);
  png.SetHeight(256);
  const ByteArray colour = test::RandomBytes(256 * 256 * 3, 1), alpha = test::RandomBytes(256 * 256, 2);
  ByteArray out;
  // Type 6 at maxSample 255 with no palette. The header must then report depth 8 and type 6.
  ASSERT_TRUE(png.CreatePNGByteData(6, 255, {}, colour, alpha, out, false));
  EXPECT_EQ(png.BitDepth(), 8);
  EXPECT_EQ(png.ColorType(), 6);

  const ByteArray sig = {137, 80, 78, 71, 13, 10, 26, 10};
  ASSERT_TRUE(std::equal(sig.begin(), sig.end(), out.begin()));
  // IEND has zero length and a fixed CRC, and must make up the last 12 bytes.
  const ByteArray iend = {0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  ASSERT_TRUE(std::equal(iend.begin(), iend.end(), out.end() - 12));

  const auto chunks = PngChunks(out);
  // At least IHDR, four tEXt chunks, one IDAT and IEND.
  ASSERT_GE(chunks.size(), 7u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  // Width 256 and height 256 big-endian, depth 8, type 6, then compression, filter and interlace
  // all 0.
  EXPECT_EQ(chunks[0].data, (ByteArray{0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0, 0, 0}));
  const char* texts[4][2] = {{"Title", "Vista-PNG-ICON"},
                             {"Description", "[=.quietheron12.=]"},
                             {"Copyright", "Glyphora Editor"},
                             {"Software", "Glyphora Studio. Editor. Manager"}};
  // The four tEXt chunks follow IHDR in this order, each as keyword, one NUL, then the text.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chunks[1 + i].type, "tEXt");
    std::string want = texts[i][0];
    want.push_back('\0');
    want += texts[i][1];
    EXPECT_EQ(std::string(chunks[1 + i].data.begin(), chunks[1 + i].data.end()), want);
  }
  // Every chunk between the texts and IEND is IDAT. All except the last carry exactly 8192 bytes,
  // and the last carries at most 8192.
  for (size_t i = 5; i + 1 < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].type, "IDAT");
    EXPECT_LE(chunks[i].data.size(), 8192u);
    if (i + 2 < chunks.size()) EXPECT_EQ(chunks[i].data.size(), 8192u);
  }
  EXPECT_EQ(chunks.back().type, "IEND");
  for (const auto& c : chunks) EXPECT_TRUE(c.crcOk) << c.type;
}

TEST(PngWriter, FilteredRows) {
  PNG png;
  png.SetWidth(1);
  png.SetHeight(1);
  ByteArray out;
  ASSERT_TRUE(png.CreatePNGByteData(6, 255, {}, {10, 20, 30}, {40}, out, false));
  // 1x1 RGBA: one row made of filter byte 0, then R, G, B, A. The writer does not filter.
  EXPECT_EQ(Inflate(IdatOf(out), 100), (ByteArray{0, 10, 20, 30, 40}));
  // With Adam7 the single pixel lies in pass 1, so the bytes are the same, and IHDR byte 12
  // (interlace) is 1.
  ASSERT_TRUE(png.CreatePNGByteData(6, 255, {}, {10, 20, 30}, {40}, out, true));
  EXPECT_EQ(Inflate(IdatOf(out), 100), (ByteArray{0, 10, 20, 30, 40}));
  EXPECT_EQ(PngChunks(out)[0].data[12], 1);

  // 2x2 grey with Adam7: pass 6 holds (1,0), pass 7 the second row.
  png.SetWidth(2);
  png.SetHeight(2);
  ASSERT_TRUE(png.CreatePNGByteData(0, 255, {}, {1, 2, 3, 4}, {}, out, true));
  // Adam7 on 2x2: pass 1 holds (0,0) giving [0,1], and passes 2 to 5 are empty. Pass 6 holds (1,0)
  // giving [0,2], and pass 7 holds row 1 giving [0,3,4].
  EXPECT_EQ(Inflate(IdatOf(out), 100), (ByteArray{0, 1, 0, 2, 0, 3, 4}));
  ASSERT_TRUE(png.CreatePNGByteData(0, 255, {}, {1, 2, 3, 4}, {}, out, false));
  // Plain rows: each of the two rows is filter byte 0 followed by its two grey samples.
  EXPECT_EQ(Inflate(IdatOf(out), 100), (ByteArray{0, 1, 2, 0, 3, 4}));

  // Grey with alpha: the alpha byte follows each grey byte.
  ASSERT_TRUE(png.CreatePNGByteData(4, 255, {}, {1, 2, 3, 4}, {5, 6, 7, 8}, out, false));
  // Row 0 reads 0, 1, 5, 2, 6: the filter byte, then grey and alpha pairs.
  EXPECT_EQ(Inflate(IdatOf(out), 100), (ByteArray{0, 1, 5, 2, 6, 0, 3, 7, 4, 8}));
}

TEST(PngWriter, PaletteStreamCarriesPlteThenTrns) {
  PNG png;
  png.SetWidth(2);
  png.SetHeight(1);
  ByteArray out;
  const ByteArray pal = {255, 0, 0, 0, 255, 0}, trns = {0, 128};
  ASSERT_TRUE(png.CreatePNGByteData(3, 255, pal, {0, 1}, trns, out, false));
  const auto chunks = PngChunks(out);
  // IHDR, four tEXt, PLTE, tRNS, IDAT and IEND: PLTE and tRNS come after the texts and before the
  // image data.
  ASSERT_EQ(chunks.size(), 9u);
  EXPECT_EQ(chunks[5].type, "PLTE");
  EXPECT_EQ(chunks[5].data, pal);
  EXPECT_EQ(chunks[6].type, "tRNS");
  // The tRNS data is the alpha buffer passed in, unchanged.
  EXPECT_EQ(chunks[6].data, trns);
  EXPECT_EQ(chunks[7].type, "IDAT");
  // Palette output is written as depth 8, type 3.
  EXPECT_EQ(chunks[0].data[8], 8);
  EXPECT_EQ(chunks[0].data[9], 3);
}

TEST(PngWriter, ChunkCutting) {
  struct Case {
    size_t n;
    std::vector<size_t> pieces;
  } cases[] = {{0, {0}}, {100, {100}}, {8192, {8192}}, {8193, {8192, 1}}, {16384, {8192, 8192}},
               {20000, {8192, 8192, 3616}}};
  for (const auto& c : cases) {
    const ByteArray data = test::RandomBytes(c.n, 3);
    ByteArray out = {137, 80, 78, 71, 13, 10, 26, 10};
    MakePngChunk(data.data(), data.size(), "IDAT", out);
    const auto chunks = PngChunks(out);
    ASSERT_EQ(chunks.size(), c.pieces.size()) << c.n;
    ByteArray joined;
    for (size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(chunks[i].type, "IDAT");
      EXPECT_EQ(chunks[i].data.size(), c.pieces[i]);
      EXPECT_TRUE(chunks[i].crcOk);
      joined.insert(joined.end(), chunks[i].data.begin(), chunks[i].data.end());
    }
    // The pieces join back to the input, and each has its own valid CRC.
    EXPECT_EQ(joined, data);
  }
}

TEST(PngWriter, RefusedInputsLeaveTheOutputAlone) {
  struct Case {
    const char* what;
    int w, h, type, maxSample;
    size_t colour, alpha;
  } cases[] = {
      {"16-bit samples announced", 2, 2, 6, 65537, 12, 4},
      {"samples above 8 bits", 2, 2, 2, 257, 12, 0},
      {"colour type 1", 2, 2, 1, 255, 12, 4},
      {"colour type 5", 2, 2, 5, 255, 12, 4},
      {"short colour buffer", 2, 2, 6, 255, 11, 4},
      {"short alpha buffer", 2, 2, 4, 255, 4, 3},
      {"no width", 0, 2, 0, 255, 4, 0},
      {"negative height", 2, -1, 0, 255, 4, 0},
  };
  for (const auto& c : cases) {
    PNG png;
    png.SetWidth(c.w);
    png.SetHeight(c.h);
    // The one-byte output must survive every refusal, so a failed call leaves no partial stream.
    ByteArray out = {42};
    EXPECT_FALSE(png.CreatePNGByteData(c.type, c.maxSample, {}, ByteArray(c.colour, 9), ByteArray(c.alpha, 9), out,
                                       false))
        << c.what;
    EXPECT_EQ(out, ByteArray{42}) << c.what;
  }
  PNG png;
  png.SetWidth(2);
  png.SetHeight(2);
  ByteArray out;
  EXPECT_TRUE(png.CreatePNGByteData(6, 256, {}, ByteArray(12, 1), ByteArray(4, 1), out, false));
  EXPECT_TRUE(png.CreatePNGByteData(6, 0, {}, ByteArray(12, 1), ByteArray(4, 1), out, false));
}

TEST(PngWriter, FileNeedsAnAbsolutePathAndMatchesTheStream) {
  PNG png;
  png.SetWidth(3);
  png.SetHeight(2);
  const ByteArray colour = test::RandomBytes(18, 5), alpha = test::RandomBytes(6, 6);
  ByteArray stream;
  ASSERT_TRUE(png.CreatePNGByteData(6, 255, {}, colour, alpha, stream, false));

  const QString path = test::Home() + "/out.png";
  // The file starts with known content so that a refused call can be seen not to touch it.
  test::WriteAll(path, {1, 2, 3});
  // A blank path, a relative path and a refused maxSample all fail.
  EXPECT_FALSE(png.CreatePNGFile(6, 255, {}, colour, alpha, "   ", false));
  EXPECT_FALSE(png.CreatePNGFile(6, 255, {}, colour, alpha, "out.png", false));
  EXPECT_FALSE(png.CreatePNGFile(6, 65537, {}, colour, alpha, path, false));
  EXPECT_EQ(test::ReadAll(path), (ByteArray{1, 2, 3}));  // a failed build touches no file
  // Surrounding blanks are trimmed. The file then holds the same bytes CreatePNGByteData made from
  // the same inputs.
  ASSERT_TRUE(png.CreatePNGFile(6, 255, {}, colour, alpha, "  " + path + " ", false));
  EXPECT_EQ(test::ReadAll(path), stream);
}

}  // namespace
}  // namespace gly
