// The drawing surface: the exact pixels of lines, boxes, ellipses, block
// transfers, raster operations and the flood fill, as small pictures drawn as
// rows of characters.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "platform/Picture.h"

namespace gly {
namespace {

using Rows = std::vector<std::string>;
using test::FromRows;
using test::ToRows;

const std::vector<std::pair<char, Rgb>> kLegend = {
    {'.', RGB(255, 255, 255)}, {'k', RGB(0, 0, 0)},     {'r', RGB(255, 0, 0)},     {'g', RGB(0, 255, 0)},
    {'b', RGB(0, 0, 255)},     {'y', RGB(255, 255, 0)}, {'c', RGB(0, 255, 255)},   {'m', RGB(255, 0, 255)},
    {'a', RGB(192, 192, 192)}, {'d', RGB(128, 128, 128)}, {'n', RGB(0, 0, 128)},  {'o', RGB(255, 128, 0)}};

Picture Pic(const Rows& rows) { return FromRows(rows, kLegend); }
Rows Draw(const Picture& p) { return ToRows(p, kLegend); }
constexpr Rgb kRed = RGB(255, 0, 0);
constexpr Rgb kGreen = RGB(0, 255, 0);

// ---- lines ---------------------------------------------------------------

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  Rows expect;
};

TEST(PictureLine, EndPointIsLeftOut) {
  const LineCase cases[] = {
      {"horizontal", 0, 2, 4, 2, {".....", ".....", "rrrr.", ".....", "....."}},
      {"right to left keeps its first pixel", 4, 2, 0, 2, {".....", ".....", ".rrrr", ".....", "....."}},
      {"vertical", 1, 0, 1, 3, {".r...", ".r...", ".r...", ".....", "....."}},
      {"bottom to top", 3, 4, 3, 0, {".....", "...r.", "...r.", "...r.", "...r."}},
      {"diagonal", 0, 0, 3, 3, {"r....", ".r...", "..r..", ".....", "....."}},
      {"diagonal backwards", 4, 4, 1, 1, {".....", ".....", "..r..", "...r.", "....r"}},
      {"one step", 2, 2, 3, 2, {".....", ".....", "..r..", ".....", "....."}},
      {"no length draws nothing", 2, 2, 2, 2, {".....", ".....", ".....", ".....", "....."}},
      {"clipped at the left", -2, 1, 3, 1, {".....", "rrr..", ".....", ".....", "....."}},
      {"wholly outside", -5, -1, 9, -1, {".....", ".....", ".....", ".....", "....."}},
  };
  for (const LineCase& c : cases) {
    Picture p(5, 5);
    p.Line(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(Draw(p), c.expect) << c.name;
    EXPECT_EQ(p.CurrentX, c.x2) << c.name;
    EXPECT_EQ(p.CurrentY, c.y2) << c.name;
  }
}

TEST(PictureLine, PenColourAndDottedStyle) {
  Picture p(9, 1);
  p.ForeColor = kGreen;
  p.DrawStyle = kStyleDot;
  p.Line(0, 0, 9, 0);
  EXPECT_EQ(Draw(p), Rows({"g.g.g.g.g"}));
}

// ---- boxes ---------------------------------------------------------------

struct BoxCase {
  const char* name;
  int x1, y1, x2, y2;
  bool filled;
  Rows expect;
};

// A line reaching far outside the picture is walked only where it can be
// seen, and its visible pixels are those of the whole line: a window of a
// large picture and a small picture at the window's place agree, for every
// slope, direction, pen width and pattern.
TEST(PictureLine, ClippedToThePictureLikeTheWholeLine) {
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  constexpr int kBig = 420, kAt = 160, kSmall = 100;
  for (int i = 0; i < 600; ++i) {
    const int x1 = next(kBig), y1 = next(kBig), x2 = next(kBig), y2 = next(kBig);
    const int width = 1 + next(3) * 2, style = width > 1 ? kStyleSolid : next(3);
    SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " - " << x2 << "," << y2 << " width " << width);
    Picture big(kBig, kBig, 0xFFFFFF), small(kSmall, kSmall, 0xFFFFFF);
    big.DrawWidth = small.DrawWidth = width;
    big.DrawStyle = small.DrawStyle = style;
    big.Line(x1, y1, x2, y2, 0);
    small.Line(x1 - kAt, y1 - kAt, x2 - kAt, y2 - kAt, 0);
    ASSERT_EQ(small.Image(), big.Image().copy(kAt, kAt, kSmall, kSmall));
  }
  // A line of some 180,000 pixels crossing a small picture costs its
  // visible part only (this would take minutes walked in full).
  Picture pic(256, 256, 0xFFFFFF);
  for (int k = 0; k < 20000; ++k) pic.Line(360, -91700 + k * 9, -361, 92000 + k * 9, 0);
  EXPECT_EQ(pic.Point(0, 0), 0);
}

// A band of lines each one row below the last leaves the pixels that
// drawing them one by one leaves, with the pen and without it.
TEST(PictureLine, ShiftedLinesAsDrawnOneByOne) {
  uint32_t seed = 777;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int i = 0; i < 400; ++i) {
    const int x1 = next(200) - 100, y1 = next(400) - 300, x2 = next(200) - 100, y2 = next(400) - 200;
    const long long count = next(300);
    const int style = next(4) == 0 ? kStyleDot : kStyleSolid;
    SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " - " << x2 << "," << y2 << " x" << count);
    auto colour = [](long long k) { return static_cast<Rgb>(k * 7919 % 0xFFFFFF); };
    Picture band(40, 30, 0xFFFFFF), oneByOne(40, 30, 0xFFFFFF);
    band.DrawStyle = oneByOne.DrawStyle = style;
    band.ShiftedLines(x1, y1, x2, y2, count, colour);
    for (long long k = 0; k < count; ++k) oneByOne.Line(x1, y1 + static_cast<int>(k), x2, y2 + static_cast<int>(k), colour(k));
    ASSERT_EQ(band.Image(), oneByOne.Image());
  }
}

TEST(PictureBox, BothCornersIncluded) {
  const Rows outline = {"......", ".rrrr.", ".r..r.", ".rrrr.", "......"};
  const Rows filled = {"......", ".rrrr.", ".rrrr.", ".rrrr.", "......"};
  const BoxCase cases[] = {
      {"B", 1, 1, 4, 3, false, outline},
      {"B from the far corner", 4, 3, 1, 1, false, outline},
      {"B from the lower left", 1, 3, 4, 1, false, outline},
      {"BF", 1, 1, 4, 3, true, filled},
      {"BF from the far corner", 4, 3, 1, 1, true, filled},
      {"Step(n-1, n-1) BF is n x n", 2, 1, 2 + 2, 1 + 2, true, {"......", "..rrr.", "..rrr.", "..rrr.", "......"}},
      {"one pixel", 2, 2, 2, 2, false, {"......", "......", "..r...", "......", "......"}},
      {"one row", 1, 2, 4, 2, false, {"......", "......", ".rrrr.", "......", "......"}},
      {"one column", 3, 1, 3, 3, false, {"......", "...r..", "...r..", "...r..", "......"}},
      {"clipped", -1, -1, 2, 2, false, {"..r...", "..r...", "rrr...", "......", "......"}},
  };
  for (const BoxCase& c : cases) {
    Picture p(6, 5);
    p.Box(c.x1, c.y1, c.x2, c.y2, kRed, c.filled);
    EXPECT_EQ(Draw(p), c.expect) << c.name;
    EXPECT_EQ(p.CurrentX, c.x2) << c.name << ": the pen ends at the second corner";
    EXPECT_EQ(p.CurrentY, c.y2) << c.name;
  }
}

TEST(PictureBox, WidePenGivesABorderOfThatWidth) {
  // A rectangle drawn with pen width 3 gets a 3-pixel border centred on its
  // outline (the shapes' redraw allows PenSize \ 2 + 1 around it).
  Picture p(10, 10);
  p.DrawWidth = 3;
  p.Box(2, 2, 7, 7, kRed, false);
  EXPECT_EQ(Draw(p), Rows({"..........", ".rrrrrrrr.", ".rrrrrrrr.", ".rrrrrrrr.", ".rrr..rrr.",
                           ".rrr..rrr.", ".rrrrrrrr.", ".rrrrrrrr.", ".rrrrrrrr.", ".........."}));
}

// ---- ellipses ------------------------------------------------------------

struct Extent {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Extent ExtentOf(const Picture& p, Rgb background = RGB(255, 255, 255)) {
  Extent e;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Point(x, y) != background) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

// Every outline pixel touches at least two others (8-neighbourhood): the
// outline is a closed curve without gaps.
void ExpectClosedOutline(const Picture& p, Rgb colour, const char* name) {
  int pixels = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      if (p.Point(x, y) != colour) continue;
      ++pixels;
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && p.Point(x + dx, y + dy) == colour) ++n;
      EXPECT_GE(n, 2) << name << ": outline pixel (" << x << ", " << y << ") is an end of a broken curve";
    }
  EXPECT_GT(pixels, 0) << name;
}

void ExpectMirrorSymmetric(const Picture& p, int cx, int cy, const char* name) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      EXPECT_EQ(p.Point(x, y), p.Point(2 * cx - x, y)) << name << " left-right at " << x << "," << y;
      EXPECT_EQ(p.Point(x, y), p.Point(x, 2 * cy - y)) << name << " top-bottom at " << x << "," << y;
    }
}

TEST(PictureCircle, SmallCircleIsRound) {
  Picture p(7, 7);
  p.Circle(3, 3, 2, kRed);
  EXPECT_EQ(Draw(p), Rows({".......", "..rrr..", ".r...r.", ".r...r.", ".r...r.", "..rrr..", "......."}));
}

TEST(PictureCircle, AspectMakesWiderAndTallerEllipses) {
  struct Case {
    const char* name;
    double aspect;
    int rx, ry;  // the half-axes the outline must reach
  };
  // r is the longer radius: aspect below 1 keeps it horizontal, above 1 vertical.
  const Case cases[] = {{"circle", 1.0, 5, 5}, {"wider", 0.6, 5, 3}, {"taller", 5.0 / 3.0, 3, 5},
                        {"flat", 0.2, 5, 1}};
  for (const Case& c : cases) {
    Picture p(15, 15);
    p.Circle(7, 7, 5, kRed, c.aspect);
    const Extent e = ExtentOf(p);
    EXPECT_EQ(e.left, 7 - c.rx) << c.name;
    EXPECT_EQ(e.right, 7 + c.rx) << c.name;
    EXPECT_EQ(e.top, 7 - c.ry) << c.name;
    EXPECT_EQ(e.bottom, 7 + c.ry) << c.name;
    ExpectClosedOutline(p, kRed, c.name);
    ExpectMirrorSymmetric(p, 7, 7, c.name);
    EXPECT_EQ(p.Point(7, 7), RGB(255, 255, 255)) << c.name << ": FillStyle 1 leaves the inside";
  }
}

TEST(PictureCircle, FilledWithFillStyleSolid) {
  for (double aspect : {1.0, 0.5, 2.0}) {
    Picture p(17, 17);
    p.FillStyle = kFillSolid;
    p.FillColor = kGreen;
    p.Circle(8, 8, 6, kRed, aspect);
    const double rx = aspect <= 1 ? 6 : 6 / aspect, ry = aspect <= 1 ? 6 * aspect : 6;
    int outline = 0, inside = 0;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x) {
        const double dx = (x - 8) / rx, dy = (y - 8) / ry;
        const Rgb c = p.Point(x, y);
        if (dx * dx + dy * dy <= 0.999) {
          EXPECT_TRUE(c == kGreen || c == kRed) << "aspect " << aspect << " hole at " << x << "," << y;
        }
        outline += c == kRed;
        inside += c == kGreen;
      }
    EXPECT_EQ(p.Point(8, 8), kGreen) << aspect;
    EXPECT_GT(inside, outline) << aspect;
    const Extent e = ExtentOf(p);
    EXPECT_EQ(e.right - e.left, static_cast<int>(2 * rx)) << aspect;
    EXPECT_EQ(e.bottom - e.top, static_cast<int>(2 * ry)) << aspect;
  }
}

TEST(PictureCircle, EllipseInscribedInADraggedRectangle) {
  // A drag over columns 0..5 and rows 0..4 gives centre (2.5, 2), radius 2.5
  // and aspect 4 / 5: the ellipse fills that rectangle exactly.
  Picture p(8, 7);
  p.Circle(2.5, 2, 2.5, kRed, 4.0 / 5.0);
  const Extent e = ExtentOf(p);
  EXPECT_EQ(e.left, 0);
  EXPECT_EQ(e.right, 5);
  EXPECT_EQ(e.top, 0);
  EXPECT_EQ(e.bottom, 4);
  ExpectClosedOutline(p, kRed, "inscribed");
}

TEST(PictureCircle, AspectZeroIsAHorizontalLine) {
  Picture p(9, 3);
  p.Circle(4, 1, 3, kRed, 0.0);
  EXPECT_EQ(Draw(p), Rows({".........", ".rrrrrrr.", "........."}));
}

// ---- invert mode: a second identical drawing erases the first -------------

TEST(PictureInvert, DrawnTwiceLeavesThePictureAsItWas) {
  const Rows start = {"rgbykycmadno", "kkkk....rrrr", "............", "rgbrgbrgbrgb", "ygygygygygyg",
                      "............", "nnnnnnnnnnnn", "abababababab", "mmmm....kkkk", "cococococoon"};
  struct Figure {
    const char* name;
    std::function<void(Picture&)> draw;
  };
  const Figure figures[] = {
      {"line", [](Picture& p) { p.Line(1, 1, 10, 7, 0); }},
      {"wide line", [](Picture& p) { p.DrawWidth = 3; p.Line(10, 1, 2, 8, 0); }},
      {"box", [](Picture& p) { p.Box(1, 1, 9, 7, 0, false); }},
      {"box from the far corner", [](Picture& p) { p.Box(9, 7, 1, 1, 0, false); }},
      {"dotted box", [](Picture& p) { p.DrawStyle = kStyleDot; p.Box(0, 0, 8, 6, 0, false); }},
      {"filled box", [](Picture& p) { p.Box(2, 2, 6, 5, 0, true); }},
      {"circle", [](Picture& p) { p.Circle(5, 4, 4, 0); }},
      {"filled ellipse", [](Picture& p) { p.FillStyle = kFillSolid; p.Circle(5, 4, 5, 0, 0.7); }},
      {"wide ellipse", [](Picture& p) { p.DrawWidth = 3; p.Circle(6, 5, 3, 0, 1.5); }},
      {"pixel", [](Picture& p) { p.PSet(3, 3, 0); }},
  };
  for (const Figure& f : figures) {
    const Picture before = Pic(start);
    Picture p = before;
    p.DrawMode = kDrawInvert;
    f.draw(p);
    EXPECT_FALSE(p == before) << f.name << " drew nothing";
    f.draw(p);
    EXPECT_TRUE(p == before) << f.name;
  }
}

TEST(PictureInvert, EachPixelOfAFigureIsInvertedOnce) {
  // The corners of a box and the ends of its edges are shared: inverted twice
  // they would stay white.
  Picture p(6, 5);
  p.DrawMode = kDrawInvert;
  p.Box(1, 1, 4, 3, kRed, false);
  EXPECT_EQ(Draw(p), Rows({"......", ".kkkk.", ".k..k.", ".kkkk.", "......"}));
  Picture q(9, 9);
  q.DrawMode = kDrawInvert;
  q.FillStyle = kFillSolid;
  q.Circle(4, 4, 3, kRed);
  Picture expect(9, 9);
  expect.FillStyle = kFillSolid;
  expect.FillColor = 0;
  expect.Circle(4, 4, 3, 0);
  EXPECT_EQ(Draw(q), Draw(expect)) << "outline and inside of a filled ellipse are each inverted once";
}

// ---- single pixels -------------------------------------------------------

TEST(PicturePoint, OutsideIsMinusOne) {
  Picture p(4, 3, RGB(1, 2, 3));
  EXPECT_EQ(p.Point(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(p.Point(3, 2), RGB(1, 2, 3));
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}, {-100, 200}})
    EXPECT_EQ(p.Point(x, y), kNoColour) << x << "," << y;
  EXPECT_EQ(Picture().Point(0, 0), kNoColour);
  p.PSet(-1, 0, kRed);  // outside: nothing happens
  p.PSet(4, 2, kRed);
  EXPECT_TRUE(p == Picture(4, 3, RGB(1, 2, 3)));
}

// ---- block transfers and raster operations --------------------------------

TEST(PictureBlt, EachRasterOperation) {
  const Rgb d = RGB(0x12, 0x34, 0x56), s = RGB(0xF0, 0x0F, 0xAA);
  struct Case {
    uint32_t rop;
    Rgb expect;
  };
  const Case cases[] = {{SRCCOPY, s}, {SRCAND, d & s}, {SRCPAINT, d | s}, {SRCINVERT, d ^ s}};
  for (const Case& c : cases) {
    Picture dst(3, 2, d), src(3, 2, s);
    BitBlt(dst, 1, 0, 1, 1, src, 0, 0, c.rop);
    EXPECT_EQ(dst.Point(1, 0), c.expect) << std::hex << c.rop;
    EXPECT_EQ(dst.Point(0, 0), d) << "outside the block";
    EXPECT_EQ(dst.Point(1, 1), d) << "outside the block";
    // The same through a stretched transfer (zoom 2) and a mirrored one.
    Picture big(4, 4, d);
    StretchBlt(big, 0, 0, 2, 2, src, 0, 0, 1, 1, c.rop);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(big.Point(x, y), x < 2 && y < 2 ? c.expect : d) << std::hex << c.rop << " at " << x << "," << y;
  }
}

TEST(PictureBlt, ClippedAtBothPictures) {
  const Picture src = Pic({"rgb", "ykc"});
  Picture dst(4, 3);
  BitBlt(dst, -1, 1, 3, 2, src, 0, 0, SRCCOPY);
  EXPECT_EQ(Draw(dst), Rows({"....", "gb..", "kc.."}));
  Picture dst2(4, 3);
  BitBlt(dst2, 2, 0, 5, 5, src, 1, 0, SRCCOPY);
  EXPECT_EQ(Draw(dst2), Rows({"..gb", "..kc", "...."}));
}

TEST(PictureBlt, OverlappingTransferWithinOnePicture) {
  Picture p = Pic({"rgbyk"});
  BitBlt(p, 1, 0, 4, 1, p, 0, 0, SRCCOPY);
  EXPECT_EQ(Draw(p), Rows({"rrgby"}));
}

TEST(PictureStretch, NegativeExtentsMirror) {
  const Picture src = Pic({"rgb", "kym"});
  struct Case {
    const char* name;
    int x, y, w, h;
    Rows expect;
  };
  const Case cases[] = {
      {"left-right", 2, 0, -3, 2, {"bgr", "myk"}},
      {"top-bottom", 0, 1, 3, -2, {"kym", "rgb"}},
      {"both", 2, 1, -3, -2, {"myk", "bgr"}},
  };
  for (const Case& c : cases) {
    Picture dst(3, 2);
    StretchBlt(dst, c.x, c.y, c.w, c.h, src, 0, 0, 3, 2, SRCCOPY);
    EXPECT_EQ(Draw(dst), c.expect) << c.name;
  }
  // Zoomed and mirrored at once.
  Picture wide(6, 1);
  StretchBlt(wide, 5, 0, -6, 1, src, 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(Draw(wide), Rows({"bbggrr"}));
}

TEST(PictureStretch, MirrorARegionInPlace) {
  // The flip: source (x1, y1, w, h), destination origin (x2 - 1, y1), width -w.
  Picture p = Pic({"kkkkkk", "krgbyk", "kkkkkk"});
  StretchBlt(p, 4, 1, -4, 1, p, 1, 1, 4, 1, SRCCOPY);
  EXPECT_EQ(Draw(p), Rows({"kkkkkk", "kybgrk", "kkkkkk"}));
  Picture q = Pic({"rg", "by", "kc"});
  StretchBlt(q, 0, 2, 2, -3, q, 0, 0, 2, 3, SRCCOPY);
  EXPECT_EQ(Draw(q), Rows({"kc", "by", "rg"}));
}

TEST(PictureStretch, ZoomRepeatsEachPixel) {
  const Picture src = Pic({"rg", "bk"});
  Picture dst(7, 7);
  StretchBlt(dst, 1, 1, 6, 6, src, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Draw(dst), Rows({".......", ".rrrggg", ".rrrggg", ".rrrggg", ".bbbkkk", ".bbbkkk", ".bbbkkk"}));
  Picture clipped(4, 4);
  StretchBlt(clipped, -2, -1, 6, 6, src, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Draw(clipped), Rows({"rggg", "rggg", "bkkk", "bkkk"}));
}

TEST(PictureStretch, AgreesWithThePixelRuleEverywhere) {
  // Destination pixel i (counted from the origin in the direction of the
  // extent) takes source pixel i * |source extent| \ |destination extent|;
  // every shortcut of the transfer must give exactly that.
  Picture src(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.PSet(x, y, RGB(x * 30, y * 50, (x * y * 13) % 256));
  const Rgb back = RGB(9, 8, 7);
  struct Case {
    int x, y, w, h, sx, sy, sw, sh;
  };
  const Case cases[] = {{0, 0, 14, 10, 0, 0, 7, 5},  {1, 2, 21, 15, 0, 0, 7, 5}, {-3, -2, 14, 10, 0, 0, 7, 5},
                        {13, 9, -14, -10, 0, 0, 7, 5}, {0, 0, 10, 4, 1, 1, 5, 3}, {0, 0, 3, 2, 0, 0, 7, 5},
                        {5, 0, 9, 7, 6, 4, -4, -3},   {0, 0, 7, 5, 0, 0, 7, 5},  {2, 1, 12, 9, 3, 2, 6, 6}};
  for (uint32_t rop : {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT}) {
    for (const Case& c : cases) {
      Picture dst(16, 12, back);
      StretchBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, rop);
      Picture want(16, 12, back);
      for (int r = 0; r < std::abs(c.h); ++r)
        for (int i = 0; i < std::abs(c.w); ++i) {
          const int dx = c.w > 0 ? c.x + i : c.x - i, dy = c.h > 0 ? c.y + r : c.y - r;
          const int si = i * std::abs(c.sw) / std::abs(c.w), sr = r * std::abs(c.sh) / std::abs(c.h);
          const Rgb s = src.Point(c.sw > 0 ? c.sx + si : c.sx - si, c.sh > 0 ? c.sy + sr : c.sy - sr);
          const Rgb d = want.Point(dx, dy);
          if (s < 0 || d < 0) continue;
          want.PSet(dx, dy, rop == SRCCOPY ? s : rop == SRCAND ? (d & s) : rop == SRCPAINT ? (d | s) : (d ^ s));
        }
      EXPECT_TRUE(dst == want) << std::hex << rop << std::dec << " case " << c.x << "," << c.y << "," << c.w << ","
                               << c.h << " from " << c.sx << "," << c.sy << "," << c.sw << "," << c.sh;
    }
  }
}

// ---- composition of an icon over a pattern ---------------------------------

TEST(PictureCompose, MaskWithAndThenImageWithXor) {
  // Mask: k opaque, . transparent; image black wherever the mask is white,
  // except one white-on-white pixel, which inverts what lies beneath.
  const Picture pattern = Pic({"adad", "dada", "adad", "dada"});
  const Picture mask = Pic({"kk..", "k..k", "....", "kkk."});
  const Picture image = Pic({"rgkk", "bkky", "kk.k", "myck"});
  Picture canvas = pattern;
  BitBlt(canvas, 0, 0, 4, 4, mask, 0, 0, SRCAND);
  BitBlt(canvas, 0, 0, 4, 4, image, 0, 0, SRCINVERT);
  // (2, 2) is white in mask and image: the pattern there (a, light grey 192)
  // becomes its inverse, RGB(63, 63, 63).
  const std::vector<std::pair<char, Rgb>> legend = [] {
    auto l = kLegend;
    l.push_back({'i', RGB(63, 63, 63)});
    return l;
  }();
  EXPECT_EQ(ToRows(canvas, legend), Rows({"rgad", "bady", "adid", "myca"}));

  // Zoomed by 2, as the canvas draws it.
  Picture zoomed = Picture(8, 8);
  StretchBlt(zoomed, 0, 0, 8, 8, pattern, 0, 0, 4, 4, SRCCOPY);
  StretchBlt(zoomed, 0, 0, 8, 8, mask, 0, 0, 4, 4, SRCAND);
  StretchBlt(zoomed, 0, 0, 8, 8, image, 0, 0, 4, 4, SRCINVERT);
  Picture expected(8, 8);
  StretchBlt(expected, 0, 0, 8, 8, canvas, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(ToRows(zoomed, legend), ToRows(expected, legend));
}

// ---- flood fill ----------------------------------------------------------

TEST(PictureFloodFill, FourConnectedAreaOfOneExactColour) {
  // The fill does not leak through the diagonal gap at (3, 2)-(2, 3), nor
  // into the near-white pixel 'w'.
  const std::vector<std::pair<char, Rgb>> legend = [] {
    auto l = kLegend;
    l.push_back({'w', RGB(254, 255, 255)});
    return l;
  }();
  const Rows start = {"kkkkkkk", "k...k.k", "k..k..k", "k.k..wk", "kkkkkkk"};
  Picture p = FromRows(start, legend);
  ExtFloodFill(p, 1, 1, RGB(255, 255, 255), kRed);
  EXPECT_EQ(ToRows(p, legend), Rows({"kkkkkkk", "krrrk.k", "krrk..k", "krk..wk", "kkkkkkk"}));

  Picture q = FromRows(start, legend);
  ExtFloodFill(q, 5, 1, RGB(255, 255, 255), kGreen);
  EXPECT_EQ(ToRows(q, legend), Rows({"kkkkkkk", "k...kgk", "k..kggk", "k.kggwk", "kkkkkkk"}));
}

TEST(PictureFloodFill, NothingWhenTheStartIsNotTheSurfaceColour) {
  const Rows start = {"kkk", "k.k", "kkk"};
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {-1, 1}, {3, 1}, {1, 5}}) {
    Picture p = Pic(start);
    ExtFloodFill(p, x, y, RGB(255, 255, 255), kRed);
    EXPECT_EQ(Draw(p), start) << x << "," << y;
  }
  Picture whole = Pic(start);
  ExtFloodFill(whole, 0, 0, 0, kRed);
  EXPECT_EQ(Draw(whole), Rows({"rrr", "r.r", "rrr"}));
}

TEST(PictureFloodFill, LargeAreaWithoutDeepRecursion) {
  Picture p(600, 600);
  for (int y = 0; y < 600; y += 2) p.Line(y % 4 ? 1 : 0, y, 599 + (y % 4 ? 1 : 0), y, 0);
  ExtFloodFill(p, 0, 1, RGB(255, 255, 255), kRed);
  EXPECT_EQ(p.Point(599, 599), kRed);
  EXPECT_EQ(p.Point(300, 1), kRed);
}

TEST(PictureFloodFill, AreaMapReachesWhatTheFillPaintsAndLeavesThePictureAlone) {
  // The map of the area is the area the fill paints, also where the
  // picture holds the fill colour elsewhere.
  const Rows start = {"kkkkkkk", "k...k.k", "k..k..k", "k.k..rk", "kkkkkkk", "rr...rr"};
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {5, 1}, {0, 0}, {6, 3}, {3, 5}}) {
    const Picture p = Pic(start);
    const FloodArea area(p, x, y);
    Picture filled = Pic(start);
    const Rgb surface = filled.Point(x, y);
    ExtFloodFill(filled, x, y, surface, kGreen);
    long long n = 0;
    for (int j = 0; j < p.Height(); ++j)
      for (int i = 0; i < p.Width(); ++i) {
        EXPECT_EQ(area.Has(i, j), filled.Point(i, j) == kGreen) << x << "," << y << " at " << i << "," << j;
        n += area.Has(i, j) ? 1 : 0;
      }
    EXPECT_EQ(area.Count(), n);
    EXPECT_EQ(Draw(p), start);
  }
  const FloodArea outside(Pic(start), 7, 0);
  EXPECT_EQ(outside.Count(), 0);
  EXPECT_EQ(outside.Row(0), nullptr);
  EXPECT_FALSE(outside.Has(0, 0));
}

TEST(PictureFloodFill, AreaWithAMaskKeepsToOneColourOfBoth) {
  // Transparent pixels (black image, white mask) inside and outside an
  // opaque black ring: the ring holds an area that starts on either side,
  // and an area that starts on the ring keeps to the ring.
  const Rows image = {"kkkkkkk", "kkkkkkk", "kkkkkkk", "kkkkkkk", "kkkkkkk"};
  const Rows mask = {"..k....", ".kkkkk.", ".k...k.", ".kkkkk.", "......."};
  const Picture p = Pic(image), m = Pic(mask);
  const struct {
    int x, y;
    Rows reached;  // 'g' reached
  } cases[] = {
      {3, 2, {".......", ".......", "..ggg..", ".......", "......."}},
      {0, 0, {"gg.gggg", "g.....g", "g.....g", "g.....g", "ggggggg"}},
      {1, 1, {"..g....", ".ggggg.", ".g...g.", ".ggggg.", "......."}},
  };
  for (const auto& c : cases) {
    const FloodArea area(p, c.x, c.y, &m);
    Rows got(p.Height(), std::string(static_cast<size_t>(p.Width()), '.'));
    for (int j = 0; j < p.Height(); ++j)
      for (int i = 0; i < p.Width(); ++i)
        if (area.Has(i, j)) got[j][i] = 'g';
    EXPECT_EQ(got, c.reached) << "from " << c.x << "," << c.y;
  }
  // Without the mask the same start reaches every pixel.
  EXPECT_EQ(FloodArea(p, 3, 2).Count(), 35);
  // A mask smaller than the picture gives no area.
  const Picture small = Pic({"..", ".."});
  EXPECT_EQ(FloodArea(p, 0, 0, &small).Count(), 0);
}

TEST(PictureAssign, OutsideWordsGetTheirTopByteAndTheSourceStaysAsItWas) {
  QImage outside(3, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      reinterpret_cast<uint32_t*>(outside.scanLine(y))[x] = (y == 2 ? 0x00000000u : 0xFF000000u) | 0x00102030u;
  Picture p;
  p.Assign(outside);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.Row(y)[x], 0xFF102030u);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(outside.constScanLine(2))[0], 0x00102030u);
  // A picture taken from another picture is the same; drawing on it leaves the other.
  Picture q;
  q.Assign(p.Image());
  EXPECT_TRUE(q == p);
  q.SetPixel(1, 1, RGB(1, 2, 3));
  EXPECT_EQ(p.Point(1, 1), FromQRgb(0xFF102030u));
}

// A picture made, sized or cleared to one colour has its pixels made only
// when they are first used.  Each sequence of steps is run twice: once as
// it is, once with the pixels asked for after every step (the picture as it
// was when every step filled at once); both end with the same pixels.
struct OneColourCase {
  const char* name;
  std::function<void(Picture&)> steps[4];
};

TEST(PictureOneColour, BehavesAsIfFilledAtOnce) {
  const auto size = [](int w, int h) { return [w, h](Picture& p) { p.SetSize(w, h); }; };
  const auto back = [](Rgb c) { return [c](Picture& p) { p.BackColor = c; }; };
  const auto cls = [](Rgb c) { return [c](Picture& p) { p.BackColor = c; p.Cls(); }; };
  const auto dot = [](Picture& p) { p.SetPixel(1, 1, kRed); };
  const auto nothing = [](Picture&) {};
  const OneColourCase cases[] = {
      {"grows in its own colour", {size(6, 5), nothing, nothing, nothing}},
      {"grows in another BackColor", {back(kGreen), size(6, 5), nothing, nothing}},
      {"shrinks in another BackColor, then grows", {back(kGreen), size(2, 2), size(5, 4), nothing}},
      {"cleared to another colour, then grown", {cls(kRed), back(kGreen), size(5, 5), nothing}},
      {"emptied and grown again", {size(0, 3), back(kGreen), size(3, 2), nothing}},
      {"drawn on, then cleared and grown", {dot, cls(kGreen), size(4, 6), nothing}},
      {"drawn on, then grown in another colour", {dot, back(kGreen), size(5, 5), dot}},
      {"shrunk to nothing", {size(0, 0), nothing, nothing, nothing}},
  };
  for (const OneColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Picture lazy(3, 4, RGB(0, 0, 255)), eager(3, 4, RGB(0, 0, 255));
    eager.Row(0);
    for (const auto& step : c.steps) {
      step(lazy);
      step(eager);
      if (!eager.IsEmpty()) eager.Row(0);
      EXPECT_EQ(lazy.Width(), eager.Width());
      EXPECT_EQ(lazy.Height(), eager.Height());
      EXPECT_EQ(lazy.IsEmpty(), eager.IsEmpty());
    }
    EXPECT_EQ(lazy.Image(), eager.Image());
    EXPECT_TRUE(lazy == eager);
  }
  // A copy taken before the pixels exist is a picture of its own.
  Picture a(2, 2, kRed);
  Picture b = a;
  b.SetPixel(0, 0, kGreen);
  EXPECT_EQ(a.Point(0, 0), kRed);
  EXPECT_EQ(b.Point(0, 0), kGreen);
  EXPECT_EQ(b.Point(1, 1), kRed);
  // Its image is the filled one for whoever reads it.
  const Picture c(2, 3, kGreen);
  EXPECT_EQ(c.Image().size(), QSize(2, 3));
  EXPECT_EQ(c.Image().pixel(1, 2), ToQRgb(kGreen));
}

// Text in any font, also one chosen in the font dialog with antialiasing
// on, is printed in two colours only, at its points' pixel size at 96 DPI.
TEST(PictureText, AnyFontPrintsTwoColoursAtItsPixelSizeForNinetySixDpi) {
  QFont chosen(QStringLiteral("DejaVu Sans"));
  chosen.setPointSizeF(9);
  chosen.setItalic(true);
  chosen.setStyleStrategy(QFont::PreferAntialias);
  EXPECT_EQ(PixelFont(chosen).pixelSize(), 12);
  EXPECT_EQ(PixelFont(WindowTextFont()).pixelSize(), 11);
  Picture p(60, 20, RGB(255, 255, 255));
  p.Font = chosen;
  p.ForeColor = RGB(0, 0, 0);
  p.Print(QStringLiteral("Aqua"));
  int ink = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const Rgb c = p.Point(x, y);
      ASSERT_TRUE(c == RGB(0, 0, 0) || c == RGB(255, 255, 255)) << x << "," << y;
      ink += c == RGB(0, 0, 0);
    }
  EXPECT_GT(ink, 20);
}

}  // namespace
}  // namespace gly
