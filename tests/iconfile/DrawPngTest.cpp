// Painting PNG images over a background, and their transparency masks.
#include <gtest/gtest.h>

#include "CodecTestUtil.h"
#include "Outside.h"
#include "TestSupport.h"
#include "iconfile/DrawPng.h"
#include "iconfile/Png.h"

namespace gly {
namespace {

const Rgb kWhite = RGB(255, 255, 255), kBlack = 0;

ByteArray Stream(int w, int h, int type, const ByteArray& palette, const ByteArray& colour, const ByteArray& alpha) {
  PNG png;
  png.SetWidth(w);
  png.SetHeight(h);
  ByteArray out;
  EXPECT_TRUE(png.CreatePNGByteData(type, 255, palette, colour, alpha, out, false));
  return out;
}

// Decodes and runs one painter over a fresh picture filled with `fill`.
Picture Paint(const ByteArray& stream, bool mask, Rgb background = kWhite, Rgb fill = RGB(1, 2, 3)) {
  PNG png;
  ByteArray palette, pixels, alpha;
  EXPECT_TRUE(png.LoadPNGData(stream, palette, pixels, alpha));
  Picture pic(png.Width(), png.Height(), fill);
  pic.BackColor = fill;
  pic.Cls();
  auto painter = mask ? PaintPngPixels : PaintPngPixelsIco;
  painter(pic, palette, pixels, alpha, png.TRNSLength(), png.ColorType(), png.Width(), png.Height(), true,
          RedOf(background), GreenOf(background), BlueOf(background));
  return pic;
}

TEST(DrawPng, BlendingOverTheBackground) {
  struct Case {
    int c, a, b, want;
  } cases[] = {{0, 128, 255, 127}, {255, 128, 0, 128}, {0, 1, 255, 254}, {200, 0, 17, 17},
               {200, 255, 17, 200}, {100, 64, 200, 175}};
  for (const auto& k : cases) EXPECT_EQ(BlendChannel(k.c, k.a, k.b), k.want) << k.c << " " << k.a << " " << k.b;

  // A 256x256 RGBA image: transparent pixels become the background exactly,
  // opaque ones keep their colour exactly.
  const int n = 256 * 256;
  ByteArray colour = test::RandomBytes(n * 3, 1), alpha(n);
  for (int i = 0; i < n; ++i) alpha[i] = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : 128;
  const Picture pic = Paint(Stream(256, 256, 6, {}, colour, alpha), false, RGB(10, 20, 30));
  for (int i = 0; i < n; i += 97) {
    const Rgb got = pic.Point(i % 256, i / 256);
    const int r = colour[3 * i], g = colour[3 * i + 1], b = colour[3 * i + 2];
    if (alpha[i] == 0) EXPECT_EQ(got, RGB(10, 20, 30));
    if (alpha[i] == 255) EXPECT_EQ(got, RGB(r, g, b));
    if (alpha[i] == 128)
      EXPECT_EQ(got, RGB(BlendChannel(r, 128, 10), BlendChannel(g, 128, 20), BlendChannel(b, 128, 30)));
  }
}

TEST(DrawPng, PaletteTransparencyCoversEveryIndexBelowTheTableLength) {
  const ByteArray pal = {200, 0, 0, 0, 200, 0, 0, 0, 200};
  const ByteArray idx = {0, 1, 2, 7};  // 7 lies outside the palette
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, ByteArray>> chunks;
    std::vector<Rgb> colours;
    std::vector<Rgb> mask;
  } cases[] = {
      {"no table", {{"PLTE", pal}}, {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), kBlack}, {kBlack, kBlack, kBlack, kBlack}},
      {"one entry", {{"PLTE", pal}, {"tRNS", {0}}}, {kWhite, RGB(0, 200, 0), RGB(0, 0, 200), kBlack}, {kWhite, kBlack, kBlack, kBlack}},
      {"every entry", {{"PLTE", pal}, {"tRNS", {255, 128, 0}}},
       {RGB(200, 0, 0), RGB(BlendChannel(0, 128, 255), BlendChannel(200, 128, 255), BlendChannel(0, 128, 255)), kWhite, kBlack},
       {kBlack, kBlack, kWhite, kBlack}},
      {"empty table", {{"PLTE", pal}, {"tRNS", {}}}, {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), kBlack}, {kBlack, kBlack, kBlack, kBlack}},
      {"no palette", {}, {kBlack, kBlack, kBlack, kBlack}, {kBlack, kBlack, kBlack, kBlack}},
  };
  for (const auto& c : cases) {
    const ByteArray stream = test::EncodeFilteredPng(4, 1, 3, idx, {0}, false, c.chunks);
    const Picture colours = Paint(stream, false), mask = Paint(stream, true);
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(colours.Point(x, 0), c.colours[x]) << c.what << " x=" << x;
      EXPECT_EQ(mask.Point(x, 0), c.mask[x]) << c.what << " x=" << x;
    }
  }
}

TEST(DrawPng, MasksByColourType) {
  const ByteArray twoGrey = {10, 20};
  EXPECT_EQ(Paint(Stream(2, 1, 0, {}, twoGrey, {}), true).Point(1, 0), kBlack);
  EXPECT_EQ(Paint(Stream(2, 1, 2, {}, ByteArray(6, 9), {}), true).Point(0, 0), kBlack);
  const Picture ga = Paint(Stream(2, 1, 4, {}, twoGrey, {0, 1}), true);
  EXPECT_EQ(ga.Point(0, 0), kWhite);
  EXPECT_EQ(ga.Point(1, 0), kBlack);
  const Picture gaColour = Paint(Stream(2, 1, 4, {}, twoGrey, {0, 255}), false, RGB(0, 0, 255));
  EXPECT_EQ(gaColour.Point(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(gaColour.Point(1, 0), RGB(20, 20, 20));

  // With the use-alpha flag off the mask is all black.
  PNG png;
  ByteArray palette, pixels, alpha;
  ASSERT_TRUE(png.LoadPNGData(Stream(2, 1, 6, {}, ByteArray(6, 9), {0, 0}), palette, pixels, alpha));
  Picture pic(2, 1, kWhite);
  PaintPngPixels(pic, palette, pixels, alpha, 0, 6, 2, 1, false, 0, 0, 0);
  EXPECT_EQ(pic.Point(0, 0), kBlack);
}

TEST(DrawPng, FilesIconsAndBadInput) {
  const ByteArray stream = Stream(3, 2, 6, {}, ByteArray(18, 50), {0, 255, 255, 255, 255, 0});
  ByteArray ico(22, 0);
  ico.insert(ico.end(), stream.begin(), stream.end());
  const QString icoPath = test::Home() + "/a.ico", pngPath = test::Home() + "/a.png";
  test::WriteAll(icoPath, ico);
  test::WriteAll(pngPath, stream);

  Picture pic(4, 3, RGB(9, 9, 9));
  DrawIcoPng(icoPath, pic, kWhite);
  EXPECT_EQ(pic.Point(0, 0), kWhite);
  EXPECT_EQ(pic.Point(1, 0), RGB(50, 50, 50));
  EXPECT_EQ(pic.Point(3, 0), RGB(9, 9, 9));  // outside the image
  DrawPngFile(pngPath, pic, kBlack);
  EXPECT_EQ(pic.Point(0, 0), kWhite);
  EXPECT_EQ(pic.Point(1, 0), kBlack);
  EXPECT_EQ(pic.Point(2, 1), kWhite);

  // A smaller picture is painted where it overlaps.
  Picture small(1, 1, RGB(9, 9, 9));
  DrawPngFile(pngPath, small, kBlack);
  EXPECT_EQ(small.Point(0, 0), kWhite);

  // No valid stream: nothing painted.
  ByteArray bad = ico;
  bad.resize(60);
  test::WriteAll(icoPath, bad);
  Picture untouched(4, 3, RGB(9, 9, 9));
  DrawIcoPng(icoPath, untouched, kWhite);
  DrawPngFile(icoPath, untouched, kWhite);
  DrawPngFile(test::Home() + "/missing.png", untouched, kWhite);
  test::WriteAll(icoPath, ByteArray(10, 0));
  DrawIcoPng(icoPath, untouched, kWhite);
  EXPECT_EQ(untouched, Picture(4, 3, RGB(9, 9, 9)));
}

// Grey and RGB pictures with a colour key (tests/data/outside/make.py), as
// the import window paints their mask and as the thumbnail paints their
// colours: a pixel that matches the key is transparent, where Pillow makes
// it transparent too; a key out of range for the depth keys nothing.
TEST(DrawPng, AColourKeyMakesItsPixelsTransparent) {
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  struct Case {
    const char* file;
    int keyed;  // transparent pixels in the fixture
    bool pillowAgrees;
  };
  const Case cases[] = {
      {"grey-key.png", 64, true},
      {"rgb-key.png", 128, true},
      // Pillow compares a key below 8 bits with the scaled grey, and keys
      // the low byte of an out-of-range red: the format's own values here.
      {"grey4-key.png", 16, false},
      {"rgb-key-out-of-range.png", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = QStringLiteral(GLYPHORA_TEST_DATA "/outside/") + c.file;
    QString out;
    ASSERT_EQ(test::RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.value(0), QStringLiteral("16 16"));
    Picture mask(16, 16, RGB(9, 9, 9));
    DrawPngFile(path, mask, kBlack);
    // The colours, over a background no pixel has, through the thumbnail's
    // painter (the stream inside a one-image icon).
    const ByteArray stream = test::ReadAll(path);
    ByteArray ico(22, 0);
    ico.insert(ico.end(), stream.begin(), stream.end());
    const QString icoPath = test::Home() + "/keyed.ico";
    test::WriteAll(icoPath, ico);
    Picture colours(16, 16, RGB(9, 9, 9));
    const Rgb background = RGB(1, 254, 3);
    DrawIcoPng(icoPath, colours, background);
    int keyed = 0;
    for (int y = 0; y < 16; ++y) {
      const QStringList words = lines.value(y + 1).split(' ');
      for (int x = 0; x < 16; ++x) {
        const uint32_t v = words.value(x).toUInt(nullptr, 16);
        const bool clear = mask.Point(x, y) == kWhite;
        keyed += clear;
        EXPECT_TRUE(clear || mask.Point(x, y) == kBlack) << x << "," << y;
        if (c.pillowAgrees) EXPECT_EQ(clear, (v & 0xFF) == 0) << x << "," << y;
        EXPECT_EQ(colours.Point(x, y), clear ? background : RGB(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF))
            << x << "," << y;
      }
    }
    EXPECT_EQ(keyed, c.keyed);
  }
}

}  // namespace
}  // namespace gly
