// The picture control's filters on small pictures, without any dialog: every
// filter keeps the size and repeats itself with a seeded source; worked
// values and properties per filter; the key colour that the staging sets.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>

#include "platform/PictureControl.h"
#include "platform/PictureFilters.h"

namespace gly {
namespace {

// A picture of a few colours in a pattern that no filter leaves alone.
QImage Pattern(int w, int h, uint32_t seed = 1) {
  QImage img(w, h, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(200, 30, 40), qRgb(10, 220, 90), qRgb(60, 70, 250), qRgb(255, 255, 0), qRgb(0, 0, 0)};
  uint32_t s = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      img.setPixel(x, y, colours[(s >> 16) % 5]);
    }
  return img;
}

QImage Flat(int w, int h, QRgb c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

QImage Filtered(QImage img, FilterMethod m, const FilterArgs& a = {}, uint32_t seed = 7) {
  EXPECT_TRUE(RunFilter(img, m, a, SeededRandom(seed)));
  return img;
}

// Typical arguments within the ranges the callers pass.
FilterArgs ArgsFor(FilterMethod m) {
  FilterArgs a;
  switch (m) {
    case FilterMethod::AddNoise: a.i0 = 30; a.flag = false; break;
    case FilterMethod::ButtonizeSmooth: a.i0 = 4; break;
    case FilterMethod::ButtonizeSimple: case FilterMethod::ButtonizeEllipse1: case FilterMethod::ButtonizeEllipse2:
    case FilterMethod::ButtonizeEllipse3: a.i0 = 4; a.i1 = 3; break;
    case FilterMethod::Colorize: a.i0 = 40; a.i1 = -20; a.i2 = 10; break;
    case FilterMethod::FishEye: a.f = 0.9f; break;
    case FilterMethod::MaskEllipse: a.colour = RGB(1, 2, 3); break;
    case FilterMethod::Mosaic: a.i0 = 3; a.i1 = 4; break;
    case FilterMethod::Posterize: a.i0 = 2; break;
    case FilterMethod::RippleRandom: case FilterMethod::RippleSine: case FilterMethod::RippleTooth:
    case FilterMethod::RippleTriangle: a.i0 = 6; break;
    case FilterMethod::ShakeLeftRight: case FilterMethod::ShakeUpDown: a.f = 0.1f; break;
    case FilterMethod::Solarize: a.i0 = 100; break;
    case FilterMethod::Swirl: a.i0 = 120; break;
    case FilterMethod::TexturedGlass: a.f = 5; a.i0 = 12; break;
    case FilterMethod::Tile1: case FilterMethod::Tile2: a.i0 = 30; break;
    case FilterMethod::TweakGamma: a.f = 1.5f; break;
    case FilterMethod::Wind: a.i0 = 8; break;
    default: break;
  }
  return a;
}

TEST(PictureFilters, EveryFilterKeepsTheSizeChangesThePictureAndRepeatsWithASeededSource) {
  const QImage in = Pattern(37, 23);
  for (FilterMethod m : kFilterMethods) {
    SCOPED_TRACE(static_cast<int>(m));
    const QImage a = Filtered(in, m, ArgsFor(m), 11), b = Filtered(in, m, ArgsFor(m), 11);
    EXPECT_EQ(a.size(), in.size());
    EXPECT_EQ(a.format(), QImage::Format_RGB32);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, in);
  }
  QImage empty;
  EXPECT_FALSE(RunFilter(empty, FilterMethod::Invert, {}, SeededRandom(1)));
  QImage one = Pattern(1, 1);
  for (FilterMethod m : kFilterMethods) EXPECT_TRUE(RunFilter(one, m, ArgsFor(m), SeededRandom(1)));
  EXPECT_EQ(one.size(), QSize(1, 1));
}

// The memory a filter takes is memory an earlier call gave back: nothing of
// that call may show in the next one, whatever came before it.
TEST(PictureFilters, AFilterGivesTheSameWhateverWasFilteredBefore) {
  const QImage small = Pattern(37, 23, 3), large = Pattern(300, 200, 4), other = Pattern(41, 23, 5);
  for (FilterMethod m : kFilterMethods) {
    SCOPED_TRACE(static_cast<int>(m));
    const QImage alone = Filtered(small, m, ArgsFor(m)), otherAlone = Filtered(other, m, ArgsFor(m));
    struct Step {
      const char* what;
      const QImage& before;
    };
    for (const Step& s : {Step{"after a larger picture", large}, Step{"after another of its height", other},
                          Step{"after itself", small}}) {
      Filtered(s.before, m, ArgsFor(m));
      EXPECT_EQ(Filtered(small, m, ArgsFor(m)), alone) << s.what;
    }
    // Two pictures in turns, each written into itself (not shared).
    for (int i = 0; i < 2; ++i) {
      QImage a = small.copy(), b = other.copy();
      ASSERT_TRUE(RunFilter(a, m, ArgsFor(m), SeededRandom(7)));
      ASSERT_TRUE(RunFilter(b, m, ArgsFor(m), SeededRandom(7)));
      EXPECT_EQ(a, alone);
      EXPECT_EQ(b, otherAlone);
    }
  }
}

TEST(PictureFilters, TheRandomFiltersFollowTheirSource) {
  const QImage in = Pattern(32, 32);
  for (FilterMethod m : {FilterMethod::AddNoise, FilterMethod::RippleRandom, FilterMethod::TexturedGlass}) {
    SCOPED_TRACE(static_cast<int>(m));
    EXPECT_NE(Filtered(in, m, ArgsFor(m), 1), Filtered(in, m, ArgsFor(m), 2));
  }
}

TEST(PictureFilters, InvertTheSwapsAndTheReflectionsTwiceGiveThePictureBack) {
  const QImage in = Pattern(9, 6);
  for (FilterMethod m : {FilterMethod::Invert, FilterMethod::SwapGreenBlue, FilterMethod::SwapRedBlue,
                         FilterMethod::SwapRedGreen, FilterMethod::ReflectLeftRight, FilterMethod::ReflectUpDown}) {
    SCOPED_TRACE(static_cast<int>(m));
    EXPECT_EQ(Filtered(Filtered(in, m), m), in);
  }
  const QImage one = Flat(1, 1, qRgb(10, 20, 30));
  EXPECT_EQ(Filtered(one, FilterMethod::Invert).pixel(0, 0), qRgb(245, 235, 225));
  EXPECT_EQ(Filtered(one, FilterMethod::SwapGreenBlue).pixel(0, 0), qRgb(10, 30, 20));
  EXPECT_EQ(Filtered(one, FilterMethod::SwapRedBlue).pixel(0, 0), qRgb(30, 20, 10));
  EXPECT_EQ(Filtered(one, FilterMethod::SwapRedGreen).pixel(0, 0), qRgb(20, 10, 30));
}

TEST(PictureFilters, ColourTablesPosterizeSolarizeAndGamma) {
  QImage ramp(256, 1, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) ramp.setPixel(i, 0, qRgb(i, 255 - i, i / 2));
  for (int bits = 1; bits <= 4; ++bits) {
    const QImage out = Filtered(ramp, FilterMethod::Posterize, {.i0 = bits});
    const int keep = (0xFF << (8 - bits)) & 0xFF;
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(out.pixel(i, 0), qRgb(i & keep, (255 - i) & keep, (i / 2) & keep)) << bits << " " << i;
  }
  struct { int threshold, in, out; } solarize[] = {{128, 0, 0}, {128, 127, 127}, {128, 128, 127}, {128, 255, 0},
                                                   {1, 0, 0}, {1, 1, 254}, {250, 249, 249}, {250, 250, 5}};
  for (auto& c : solarize)
    EXPECT_EQ(qRed(Filtered(Flat(1, 1, qRgb(c.in, 0, 0)), FilterMethod::Solarize, {.i0 = c.threshold}).pixel(0, 0)), c.out)
        << c.threshold << " " << c.in;
  // 255 * (64 / 255)^(1 / 2) = 127.75; 255 * (64 / 255)^(1 / 0.5) = 16.06.
  EXPECT_EQ(qRed(Filtered(Flat(1, 1, qRgb(64, 0, 0)), FilterMethod::TweakGamma, {.f = 2.0f}).pixel(0, 0)), 128);
  EXPECT_EQ(qRed(Filtered(Flat(1, 1, qRgb(64, 0, 0)), FilterMethod::TweakGamma, {.f = 0.5f}).pixel(0, 0)), 16);
  EXPECT_EQ(Filtered(ramp, FilterMethod::TweakGamma, {.f = 1.0f}), ramp);
  EXPECT_EQ(Filtered(ramp, FilterMethod::Colorize, {}), ramp);
  // Luminance +100 makes white, -100 black; a hue turn of 100 (180 degrees)
  // takes red to cyan.
  EXPECT_EQ(Filtered(Flat(1, 1, qRgb(200, 30, 40)), FilterMethod::Colorize, {.i2 = 100}).pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(Filtered(Flat(1, 1, qRgb(200, 30, 40)), FilterMethod::Colorize, {.i2 = -100}).pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(Filtered(Flat(1, 1, qRgb(255, 0, 0)), FilterMethod::Colorize, {.i0 = 100}).pixel(0, 0), qRgb(0, 255, 255));
}

TEST(PictureFilters, KernelsOnAFlatPictureGiveTheirDefinitionsFlatValue) {
  const QImage flat = Flat(8, 7, qRgb(100, 150, 200));
  struct { FilterMethod m; QRgb out; } cases[] = {
      {FilterMethod::Blur, qRgb(100, 150, 200)},      {FilterMethod::Soften, qRgb(100, 150, 200)},
      {FilterMethod::AntiAlias, qRgb(100, 150, 200)}, {FilterMethod::EnhanceEdge, qRgb(100, 150, 200)},
      {FilterMethod::FindEdges, qRgb(0, 0, 0)},       {FilterMethod::Emboss2, qRgb(128, 128, 128)},
      {FilterMethod::Emboss3, qRgb(128, 128, 128)},   {FilterMethod::HighPass, qRgb(128, 128, 128)},
      {FilterMethod::NeonTrace, qRgb(0, 0, 0)},
  };
  for (auto& c : cases) EXPECT_EQ(Filtered(flat, c.m), Flat(8, 7, c.out)) << static_cast<int>(c.m);
  // One bright pixel among black: Find Edges gives 8 * 10 at it and 0 where
  // its neighbours saw -10; Soften spreads 5 / 13 and 1 / 13 of it.
  QImage dot = Flat(5, 5, qRgb(0, 0, 0));
  dot.setPixel(2, 2, qRgb(26, 26, 26));
  EXPECT_EQ(qRed(Filtered(dot, FilterMethod::FindEdges).pixel(2, 2)), 208);
  EXPECT_EQ(qRed(Filtered(dot, FilterMethod::FindEdges).pixel(1, 1)), 0);
  EXPECT_EQ(qRed(Filtered(dot, FilterMethod::Soften).pixel(2, 2)), 10);
  EXPECT_EQ(qRed(Filtered(dot, FilterMethod::Soften).pixel(1, 2)), 2);
}

TEST(PictureFilters, MosaicBlocksAreUniformAndHoldTheirMean) {
  const QImage in = Pattern(37, 23);
  struct { int bw, bh; } sizes[] = {{2, 2}, {3, 5}, {20, 20}, {7, 2}};
  for (auto s : sizes) {
    const QImage out = Filtered(in, FilterMethod::Mosaic, {.i0 = s.bw, .i1 = s.bh});
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(out.pixel(x, y), out.pixel(x - x % s.bw, y - y % s.bh)) << s.bw << "x" << s.bh << " at " << x << "," << y;
  }
  QImage two = Flat(2, 1, qRgb(0, 10, 255));
  two.setPixel(1, 0, qRgb(3, 20, 0));
  // (0 + 3) / 2 = 1.5 rounds to 2, (10 + 20) / 2 = 15, 127.5 rounds to 128.
  EXPECT_EQ(Filtered(two, FilterMethod::Mosaic, {.i0 = 2, .i1 = 2}).pixel(1, 0), qRgb(2, 15, 128));
}

TEST(PictureFilters, TheMoversAddNoColour) {
  const QImage in = Pattern(31, 26);
  std::set<QRgb> colours;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) colours.insert(in.pixel(x, y));
  int movers = 0;
  for (FilterMethod m : kFilterMethods) {
    if (!IsMover(m)) continue;
    ++movers;
    const QImage out = Filtered(in, m, ArgsFor(m));
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x)
        ASSERT_TRUE(colours.count(out.pixel(x, y))) << static_cast<int>(m) << " at " << x << "," << y;
  }
  EXPECT_EQ(movers, 18);
}

TEST(PictureFilters, WorkedMoves) {
  const QImage in = Pattern(10, 8);
  // Tile1 at 100 percent is the picture itself; at 50 it holds four copies
  // of it at half size.
  EXPECT_EQ(Filtered(in, FilterMethod::Tile1, {.i0 = 100}), in);
  const QImage quarter = Filtered(in, FilterMethod::Tile1, {.i0 = 50});
  EXPECT_EQ(quarter.pixel(1, 1), in.pixel(2, 2));
  EXPECT_EQ(quarter.pixel(6, 5), in.pixel(2, 2));
  // Stretch UpLeft keeps the corners and takes pixel t from t * t / (n - 1).
  const QImage up = Filtered(in, FilterMethod::StretchUpLeft);
  EXPECT_EQ(up.pixel(9, 7), in.pixel(9, 7));
  EXPECT_EQ(up.pixel(6, 5), in.pixel(4, 3));
  const QImage down = Filtered(in, FilterMethod::StretchDownRight);
  EXPECT_EQ(down.pixel(0, 0), in.pixel(0, 0));
  EXPECT_EQ(down.pixel(3, 2), in.pixel(5, 4));
  // Shake LeftRight 0.1 on 10 wide: one pixel, even rows to the right, odd
  // rows to the left.
  const QImage shake = Filtered(in, FilterMethod::ShakeLeftRight, {.f = 0.1f});
  EXPECT_EQ(shake.pixel(3, 0), in.pixel(2, 0));
  EXPECT_EQ(shake.pixel(3, 1), in.pixel(4, 1));
  // Swirl and Fish Eye leave the corners outside their circle alone.
  EXPECT_EQ(Filtered(in, FilterMethod::Swirl, {.i0 = 300}).pixel(0, 0), in.pixel(0, 0));
  EXPECT_EQ(Filtered(in, FilterMethod::FishEye, {.f = 3.0f}).pixel(9, 7), in.pixel(9, 7));
  // Mask Ellipse paints the corners and keeps the middle.
  const QImage ellipse = Filtered(in, FilterMethod::MaskEllipse, {.colour = RGB(1, 2, 3)});
  EXPECT_EQ(ellipse.pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(ellipse.pixel(5, 4), in.pixel(5, 4));
}

TEST(PictureFilters, ButtonizeSmoothHandWorked) {
  // Depth 2 on a 4 x 4 grey 100: the edge ring +-128, the next ring +-64,
  // light where the top or left edge is the nearer, dark elsewhere (ties
  // included).
  const QImage out = Filtered(Flat(4, 4, qRgb(100, 100, 100)), FilterMethod::ButtonizeSmooth, {.i0 = 2});
  const int expected[4][4] = {{228, 228, 228, 0}, {228, 164, 36, 0}, {228, 36, 36, 0}, {0, 0, 0, 0}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(qRed(out.pixel(x, y)), expected[y][x]) << x << "," << y;
  EXPECT_EQ(Filtered(Flat(4, 4, qRgb(100, 100, 100)), FilterMethod::ButtonizeSmooth, {.i0 = 0}), Flat(4, 4, qRgb(100, 100, 100)));
}

TEST(PictureFilters, AddNoiseSpreadsUniformlyOverItsAmount) {
  const QImage flat = Flat(256, 256, qRgb(128, 128, 128));
  for (bool mono : {false, true}) {
    const QImage out = Filtered(flat, FilterMethod::AddNoise, {.i0 = 40, .flag = mono}, 5);
    double sum = 0, sq = 0;
    int most = 0;
    bool grey = true;
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const QRgb p = out.pixel(x, y);
        const int d = qRed(p) - 128;
        sum += d;
        sq += d * d;
        most = std::max(most, std::abs(d));
        grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
      }
    const double n = 256.0 * 256.0, mean = sum / n, variance = sq / n - mean * mean;
    const double a = 40 * 2.55;
    EXPECT_LT(std::abs(mean), 1.0) << mono;
    EXPECT_NEAR(variance, a * a / 3, a * a / 3 * 0.03) << mono;
    EXPECT_LE(most, 102);
    EXPECT_GE(most, 100);
    EXPECT_EQ(grey, mono);
  }
  EXPECT_EQ(Filtered(flat, FilterMethod::AddNoise, {.i0 = 0}), flat);
}

TEST(PictureFilters, TheControlNeverWritesItsKeyIntoAPixelThatDidNotCarryIt) {
  PictureControl pc;
  const Rgb key = RGB(255, 255, 255);
  QImage grey = Flat(4, 4, qRgb(200, 200, 200));
  grey.setPixel(3, 3, ToQRgb(key));
  pc.SetKeyColour(key);
  pc.SetImage(grey);
  // The bevel lightens the top-left corner of grey 200 by 128: white, the
  // key; it moves one step off it.  The keyed corner stays keyed where the
  // bevel darkens it to a colour that is no key.
  ASSERT_TRUE(pc.Filter(FilterMethod::ButtonizeSmooth, {.i0 = 2}));
  EXPECT_EQ(FromQRgb(pc.Image().pixel(0, 0)), RGB(254, 255, 255));
  // A mover carries the key exactly.
  pc.SetImage(grey);
  ASSERT_TRUE(pc.Filter(FilterMethod::ReflectLeftRight));
  EXPECT_EQ(FromQRgb(pc.Image().pixel(0, 3)), key);
  // Mask Ellipse paints the colour it is given, the key too.
  pc.SetImage(grey);
  ASSERT_TRUE(pc.Filter(FilterMethod::MaskEllipse, {.colour = key}));
  EXPECT_EQ(FromQRgb(pc.Image().pixel(0, 0)), key);
  // Without a key white stays white.
  pc.SetKeyColour(std::nullopt);
  pc.SetImage(grey);
  ASSERT_TRUE(pc.Filter(FilterMethod::ButtonizeSmooth, {.i0 = 2}));
  EXPECT_EQ(FromQRgb(pc.Image().pixel(0, 0)), key);
  // An empty control runs nothing.
  pc.Clear();
  EXPECT_FALSE(pc.Filter(FilterMethod::Invert));
}

}  // namespace
}  // namespace gly
