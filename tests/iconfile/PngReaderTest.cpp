// Reading PNG streams: our own streams, every row filter, Adam7, and
// streams that must fail cleanly.
#include <gtest/gtest.h>
#include <zlib.h>

#include "CodecTestUtil.h"
#include "TestSupport.h"
#include "iconfile/Png.h"

namespace gly {
namespace {

// Colour types 2 and 6 carry three colour samples per pixel; the other types carry one, a grey
// level or a palette index.
int ColourSamples(int type) { return type == 2 || type == 6 ? 3 : 1; }
// Bytes per pixel at bit depth 8, counting alpha: types 0 and 3 give 1, type 4 gives 2, type 2
// gives 3, and any other type (6 here) gives 4.
int AllSamples(int type) { return type == 0 || type == 3 ? 1 : type == 4 ? 2 : type == 2 ? 3 : 4; }
// Only types 4 and 6 store an alpha sample after each pixel's colour.
bool HasAlpha(int type) { return type == 4 || type == 6; }

// Interleaves colour and alpha into the samples of the stored rows.
ByteArray Interleave(int type, const ByteArray& colour, const ByteArray& alpha, size_t pixels) {
  // Without alpha the colour buffer already has the stored layout, so it is returned as it is.
  if (!HasAlpha(type)) return colour;
  const int cc = ColourSamples(type);
  ByteArray s;
  // Pixel i takes colour[i*cc] to colour[i*cc+cc-1] and then alpha[i]. For type 6 two pixels give
  // R0 G0 B0 A0 R1 G1 B1 A1.
  for (size_t i = 0; i < pixels; ++i) {
    for (int k = 0; k < cc; ++k) s.push_back(colour[i * cc + k]);
    s.push_back(alpha[i]);
  }
  return s;
}

// Keeps the result of one LoadPNGData call together with the PNG object that made it, so header
// getters can be checked afterwards.
struct Decoded {
  bool ok = false;
  ByteArray palette, pixels, alpha;
  PNG png;
};
// Decodes into fresh buffers; ok holds LoadPNGData's return value.
Decoded Load(const ByteArray& data) {
  Decoded d;
  d.ok = d.png.LoadPNGData(data, d.palette, d.pixels, d.alpha);
  return d;
}

TEST(PngReader, OwnStreamsRoundTrip) {
  // The sizes include single-pixel rows and columns and odd sizes. With Adam7 these leave some
  // passes empty, such as passes 2 to 7 for 1x1.
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {7, 5}, {33, 17}, {1, 9}, {9, 1}};
  // Each RandomBytes call gets its own seed, so no two buffers repeat.
  uint32_t seed = 10;
  for (int type : {0, 2, 3, 4, 6})
    for (bool adam7 : {false, true})
      for (auto [w, h] : sizes) {
        const size_t n = static_cast<size_t>(w) * h;
        ByteArray colour = test::RandomBytes(n * ColourSamples(type), ++seed);
        ByteArray alpha = test::RandomBytes(HasAlpha(type) ? n : 0, ++seed);
        ByteArray palette;
        if (type == 3) {
          palette = test::RandomBytes(16 * 3, ++seed);
          // Palette indices are cut to 0..15, so each one names one of the 16 palette entries.
          for (auto& v : colour) v %= 16;
          // For palette images the alpha buffer is the transparency table. It has 5 entries, fewer
          // than the palette, and the reader must hand it back unchanged.
          alpha = test::RandomBytes(5, ++seed);
        }
        PNG png;
        png.SetWidth(w);
        png.SetHeight(h);
        ByteArray stream;
        // maxSample 255 asks for 8-bit samples; the writer tests show which values are refused.
        ASSERT_TRUE(png.CreatePNGByteData(type, 255, palette, colour, alpha, stream, adam7));
        const Decoded d = Load(stream);
        const std::string what = "type " + std::to_string(type) + (adam7 ? " adam7 " : " ") + std::to_string(w) +
                                 "x" + std::to_string(h);
        ASSERT_TRUE(d.ok) << what;
        EXPECT_EQ(d.png.Width(), w) << what;
        EXPECT_EQ(d.png.Height(), h) << what;
        EXPECT_EQ(d.png.ColorType(), type) << what;
        EXPECT_EQ(d.png.BitDepth(), 8) << what;
        EXPECT_EQ(d.png.Interlaced(), adam7 ? 1 : 0) << what;
        EXPECT_EQ(d.pixels, colour) << what;
        // Alpha is compared only where it exists: the table for type 3, and per-pixel alpha for
        // types 4 and 6.
        if (type == 3 || HasAlpha(type)) EXPECT_EQ(d.alpha, alpha) << what;
        // Without a palette the reader leaves the palette buffer as the single byte {0}, not
        // empty.
        EXPECT_EQ(d.palette, type == 3 ? palette : ByteArray{0}) << what;
      }
}

// Every filter type, in plain and interlaced rows, against the unfiltered
// samples.  The cycle starts with Average and Paeth so that both meet a
// first row without a row above.
TEST(PngReader, EveryRowFilter) {
  // PNG filter numbers are 0 None, 1 Sub, 2 Up, 3 Average and 4 Paeth. The reader must undo each
  // filter the cycles use. The one-entry cycles test a single filter on its own.
  const std::vector<std::vector<int>> cycles = {{3, 4, 1, 2, 0}, {4, 3, 2, 1, 0}, {1}, {2}, {3}, {4}};
  uint32_t seed = 100;
  for (int type : {0, 2, 3, 4, 6})
    for (bool adam7 : {false, true})
      for (const auto& filters : cycles) {
        const int w = 13, h = 11;
        // Samples as stored, with all channels interleaved: 13*11*AllSamples bytes. The odd size
        // gives uneven Adam7 pass widths.
        ByteArray samples = test::RandomBytes(static_cast<size_t>(w) * h * AllSamples(type), ++seed);
        // Smooth runs as well as noise, so that predictions matter.
        for (size_t i = 0; i < samples.size() / 2; ++i) samples[i] = static_cast<uint8_t>(i * 3);
        ByteArray palette;
        // A full 256-entry palette, since random index bytes may take any value.
        if (type == 3) palette = test::RandomBytes(256 * 3, ++seed);
        // A palette image needs a PLTE chunk, which is passed to the encoder as an extra chunk.
        auto extra = type == 3 ? std::vector<std::pair<std::string, ByteArray>>{{"PLTE", palette}}
                               : std::vector<std::pair<std::string, ByteArray>>{};
        const Decoded d = Load(test::EncodeFilteredPng(w, h, type, samples, filters, adam7, extra));
        ASSERT_TRUE(d.ok);
        const int cc = ColourSamples(type), c = AllSamples(type);
        ByteArray colour, alpha;
        // Splits the stored samples into the colour and alpha buffers the reader returns. For type
        // 6 (c=4, cc=3), pixel i gives colour samples[4i..4i+2] and alpha samples[4i+3].
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
          for (int k = 0; k < cc; ++k) colour.push_back(samples[i * c + k]);
          if (HasAlpha(type)) alpha.push_back(samples[i * c + cc]);
        }
        EXPECT_EQ(d.pixels, colour) << "type " << type << " adam7 " << adam7 << " filter " << filters[0];
        if (HasAlpha(type)) EXPECT_EQ(d.alpha, alpha);
      }
}

// Row 1 carries filter byte 7, which is not a PNG filter. The reader keeps that row's bytes
// unchanged instead of failing.
TEST(PngReader, UnknownFilterTypeLeavesTheRowAsStored) {
  const ByteArray samples = {1, 2, 3, 4, 5, 6};
  // 3x2 grey: row 0 uses filter 0 and row 1 uses filter 7.
  const Decoded d = Load(test::EncodeFilteredPng(3, 2, 0, samples, {0, 7}, false));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.pixels, samples);
}

TEST(PngReader, ToleratedStreams) {
  // 5x4 RGBA is 80 bytes; every row is Paeth-filtered in the base stream.
  const ByteArray samples = test::RandomBytes(5 * 4 * 4, 9);
  const ByteArray base = test::EncodeFilteredPng(5, 4, 6, samples, {4}, false);
  // Drops every fourth byte (the alpha) to give the colour buffer the reader should return.
  const ByteArray colour = [&] {
    ByteArray c;
    for (size_t i = 0; i < samples.size(); i += 4) c.insert(c.end(), samples.begin() + i, samples.begin() + i + 3);
    return c;
  }();
  struct Case {
    const char* what;
    ByteArray stream;
  };
  ByteArray badCrc = base;
  // The 8-byte signature, then the 4-byte length and 4-byte type, then the 13 IHDR data bytes lead
  // to the first IHDR CRC byte. A wrong CRC must not stop loading.
  badCrc[8 + 8 + 13] ^= 0xFF;  // IHDR's CRC
  ByteArray badSig = base;
  // Only the second signature byte is changed.
  badSig[1] = 'X';
  // IEND is 12 bytes (length, type, CRC, no data), so dropping the last 12 bytes removes it.
  ByteArray noIend(base.begin(), base.end() - 12);
  // Each of these streams must still load with the same colour bytes as the base stream.
  std::vector<Case> cases = {
      {"wrong CRC", badCrc},
      {"wrong signature", badSig},
      {"no IEND", noIend},
      {"other chunks", test::EncodeFilteredPng(5, 4, 6, samples, {4}, false,
                                               {{"gAMA", {0, 0, 0xB1, 0x8F}}, {"tEXt", {'a', 0, 'b'}}})},
      {"IDAT in pieces", test::EncodeFilteredPng(5, 4, 6, samples, {4}, false, {}, 7)},
  };
  for (const auto& c : cases) {
    const Decoded d = Load(c.stream);
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.pixels, colour) << c.what;
  }

  // One byte more than the rows hold is still inflated (and ignored).
  ByteArray rows = {0, 1, 2, 0, 3, 4, 9};
  // A 2x2 grey image needs 2*(1+2) = 6 row bytes; the 7th byte, 9, is one too many. compressBound
  // sizes the buffer, and compress sets len to the real length.
  uLongf len = compressBound(7);
  ByteArray z(len);
  compress(z.data(), &len, rows.data(), 7);
  z.resize(len);
  ByteArray oneMore = test::EncodeFilteredPng(2, 2, 0, {1, 2, 3, 4}, {0}, false);
  // Keeps only the signature and IHDR (8 + 25 = 33 bytes), then appends a new IDAT and IEND.
  oneMore.resize(33);
  for (const auto& part : {test::PngChunkBytes("IDAT", z), test::PngChunkBytes("IEND", {})})
    oneMore.insert(oneMore.end(), part.begin(), part.end());
  const Decoded d1 = Load(oneMore);
  ASSERT_TRUE(d1.ok);
  EXPECT_EQ(d1.pixels, (ByteArray{1, 2, 3, 4}));

  // No image data at all: loads, with nothing decoded.
  ByteArray noIdat(base.begin(), base.begin() + 8 + 25);
  // The stream is signature, IHDR and IEND. It loads, the pixels stay {0}, and the width still
  // comes from IHDR.
  const ByteArray iend = test::PngChunkBytes("IEND", {});
  noIdat.insert(noIdat.end(), iend.begin(), iend.end());
  const Decoded d = Load(noIdat);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.pixels, ByteArray{0});
  EXPECT_EQ(d.png.Width(), 5);
}

// A stream with the given IHDR fields and real image data after it.
ByteArray WithHeader(uint32_t w, uint32_t h, int depth, int type, int comp, int filter, int interlace) {
  // Starts from a valid 2x2 grey stream and puts a new IHDR over bytes 8..32. The IDAT after it
  // stays real image data, so only the header fields decide each case.
  ByteArray s = test::EncodeFilteredPng(2, 2, 0, {1, 2, 3, 4}, {0}, false);
  // IHDR stores width and height big-endian, most significant byte first.
  ByteArray ihdr = {static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
                    static_cast<uint8_t>(w),       static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                    static_cast<uint8_t>(h >> 8),  static_cast<uint8_t>(h),       static_cast<uint8_t>(depth),
                    static_cast<uint8_t>(type),    static_cast<uint8_t>(comp),    static_cast<uint8_t>(filter),
                    static_cast<uint8_t>(interlace)};
  const ByteArray chunk = test::PngChunkBytes("IHDR", ihdr);
  // The 13 data bytes make the new chunk 25 bytes again, so it fits in place and the offsets of
  // the later chunks do not move.
  std::copy(chunk.begin(), chunk.end(), s.begin() + 8);
  return s;
}

TEST(PngReader, MalformedStreamsFailWithNothingDecoded) {
  // Layout of this stream: signature bytes 0..7, IHDR 8..32, IDAT length starting at 33 and its
  // type at 37..40, zlib data from 41.
  const ByteArray good = test::EncodeFilteredPng(2, 2, 0, {1, 2, 3, 4}, {0}, false);
  ASSERT_TRUE(Load(good).ok);
  const ByteArray text = test::PngChunkBytes("tEXt", {'k', 0, 'v'});
  const ByteArray sig(good.begin(), good.begin() + 8);
  auto join = [](std::initializer_list<ByteArray> parts) {
    ByteArray s;
    for (const auto& p : parts) s.insert(s.end(), p.begin(), p.end());
    return s;
  };
  const ByteArray ihdrChunk(good.begin() + 8, good.begin() + 33);
  const ByteArray rest(good.begin() + 33, good.end());
  ByteArray hugeLength = good;
  // Byte 33 is the top byte of the IDAT length, so the length becomes at least 2^31.
  hugeLength[33] = 0x80;  // the IDAT length
  ByteArray pastEnd = good;
  // Byte 36 is the low byte of the IDAT length. The chunk now claims 64 data bytes, which runs
  // past the end of the stream.
  pastEnd[36] = 0x40;
  ByteArray badZlib = good;
  // Byte 41 is the first IDAT data byte, the first byte of the zlib header.
  badZlib[33 + 8] ^= 0x55;  // the zlib header
  // Skipping the 8 length and type bytes and dropping the last 5 (4 CRC bytes and one data byte)
  // leaves 12 of the 13 IHDR data bytes.
  ByteArray shortIhdr = join({sig, test::PngChunkBytes("IHDR", ByteArray(ihdrChunk.begin() + 8, ihdrChunk.end() - 5)),
                              rest});

  struct Case {
    const char* what;
    ByteArray stream;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"signature only", sig},
      {"IHDR not first", join({sig, text, ihdrChunk, rest})},
      {"no IHDR", join({sig, rest})},
      {"IHDR twice", join({sig, ihdrChunk, ihdrChunk, rest})},
      {"IHDR of 12 bytes", shortIhdr},
      {"bit depth 16", WithHeader(2, 2, 16, 0, 0, 0, 0)},
      {"bit depth 4", WithHeader(2, 2, 4, 0, 0, 0, 0)},
      {"bit depth 1", WithHeader(2, 2, 1, 3, 0, 0, 0)},
      {"colour type 1", WithHeader(2, 2, 8, 1, 0, 0, 0)},
      {"colour type 5", WithHeader(2, 2, 8, 5, 0, 0, 0)},
      {"colour type 7", WithHeader(2, 2, 8, 7, 0, 0, 0)},
      {"width 0", WithHeader(0, 2, 8, 0, 0, 0, 0)},
      {"height 2^31", WithHeader(2, 0x80000000u, 8, 0, 0, 0, 0)},
      {"width above the cap", WithHeader(16385, 1, 8, 0, 0, 0, 0)},
      {"too many pixels", WithHeader(16384, 16384, 8, 6, 0, 0, 0)},
      {"compression 1", WithHeader(2, 2, 8, 0, 1, 0, 0)},
      {"filter method 1", WithHeader(2, 2, 8, 0, 0, 1, 0)},
      {"interlace 2", WithHeader(2, 2, 8, 0, 0, 0, 2)},
      {"larger image than data", WithHeader(2, 3, 8, 0, 0, 0, 0)},
      {"wider samples than data", WithHeader(2, 2, 8, 2, 0, 0, 0)},
      {"more data than the image", WithHeader(2, 1, 8, 0, 0, 0, 0)},
      {"chunk length of 2^31", hugeLength},
      {"chunk past the end", pastEnd},
      {"damaged zlib data", badZlib},
      {"cut inside IDAT", ByteArray(good.begin(), good.begin() + 50)},
      {"cut inside a chunk header", ByteArray(good.begin(), good.begin() + 36)},
      {"CRC cut off", ByteArray(good.begin(), good.begin() + 31)},
  };
  for (const auto& c : cases) {
    Decoded d;
    // The buffers start non-empty, so the checks below show that a failed load resets each one to
    // {0}.
    d.palette = {5};
    d.pixels = {5, 5};
    d.alpha = {5};
    d.ok = d.png.LoadPNGData(c.stream, d.palette, d.pixels, d.alpha);
    EXPECT_FALSE(d.ok) << c.what;
    EXPECT_EQ(d.pixels, ByteArray{0}) << c.what;
    EXPECT_EQ(d.palette, ByteArray{0}) << c.what;
    EXPECT_EQ(d.alpha, ByteArray{0}) << c.what;
    EXPECT_EQ(d.png.Width(), 0) << c.what;
    EXPECT_EQ(d.png.Height(), 0) << c.what;
    // The header fields and the transparency flag are also reset on failure.
    EXPECT_FALSE(d.png.HasTRNS()) << c.what;
  }
}

TEST(PngReader, ReportsTheTransparencyTable) {
  const ByteArray pal = {10, 20, 30, 40, 50, 60};
  struct Case {
    bool present;
    ByteArray trns;
    ByteArray alpha;
  } cases[] = {{false, {}, {0}}, {true, {0}, {0}}, {true, {7, 9}, {7, 9}}, {true, {}, {0}}};
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, ByteArray>> extra = {{"PLTE", pal}};
    if (c.present) extra.push_back({"tRNS", c.trns});
    // 2x1 palette image with indices 0 and 1 and a two-entry palette.
    const Decoded d = Load(test::EncodeFilteredPng(2, 1, 3, {0, 1}, {0}, false, extra));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.png.HasTRNS(), c.present);
    EXPECT_EQ(d.png.TRNSLength(), static_cast<int64_t>(c.trns.size()));
    EXPECT_EQ(d.alpha, c.alpha);
    EXPECT_EQ(d.palette, pal);
  }
}

TEST(PngReader, FileEntry) {
  PNG png;
  ByteArray pal, pix, alpha;
  // A path of only blanks fails, as does a file that does not exist.
  EXPECT_FALSE(png.LoadPNGFile("  ", pal, pix, alpha));
  EXPECT_FALSE(png.LoadPNGFile(test::Home() + "/missing.png", pal, pix, alpha));
  const QString path = test::Home() + "/a.png";
  test::WriteAll(path, test::EncodeFilteredPng(2, 2, 0, {1, 2, 3, 4}, {1}, true));
  // The leading blank is trimmed before the file is opened. The file was written interlaced, with
  // the Sub filter.
  ASSERT_TRUE(png.LoadPNGFile(" " + path, pal, pix, alpha));
  EXPECT_EQ(pix, (ByteArray{1, 2, 3, 4}));
}

}  // namespace
}  // namespace gly
