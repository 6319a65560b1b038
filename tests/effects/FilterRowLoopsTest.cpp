// The filters that work on whole rows (the kernels, the colour tables, the
// channel swaps, Mosaic, the reflections) give, pixel for pixel, what the
// plain per-pixel forms below give: worked pictures whose sums land on every
// rounding half and clamp, every value of each channel through the colour
// tables, odd sizes whose rows end between vector steps, and real icons;
// on the wide row loops where the processor has them and on the plain ones.
// The picture may be shared with its caller's copy or not; the result and
// the picture's metadata are the same either way, and the caller's copy is
// left as it was.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/PictureFilters.h"

namespace gly {
namespace {

// ---- the per-pixel forms, kept as the reference ---------------------------

int R(uint32_t p) { return (p >> 16) & 0xFF; }
int G(uint32_t p) { return (p >> 8) & 0xFF; }
int B(uint32_t p) { return p & 0xFF; }
int Clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
uint32_t Pack(int r, int g, int b) { return 0xFF000000u | (Clamp8(r) << 16) | (Clamp8(g) << 8) | Clamp8(b); }
int Edge(int v, int last) { return v < 0 ? 0 : (v > last ? last : v); }
// s / d rounded to the nearest whole number, halves to even.
int RoundedQuotient(int s, int d) { return static_cast<int>(std::nearbyint(static_cast<double>(s) / d)); }
uint32_t At(const QImage& img, int x, int y) {
  return reinterpret_cast<const uint32_t*>(img.constScanLine(Edge(y, img.height() - 1)))[Edge(x, img.width() - 1)];
}

// out = sum(k * in) / scale + offset per channel; the first kernel row
// weighs the row below the pixel, the first column the column to its left.
QImage Convolved(const QImage& in, const std::vector<int>& k, int scale, int offset) {
  const int n = static_cast<int>(std::lround(std::sqrt(k.size()))), half = n / 2;
  QImage out(in.size(), QImage::Format_RGB32);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int s[3] = {0, 0, 0};
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const uint32_t p = At(in, x + i - half, y + half - j);
          s[0] += k[j * n + i] * R(p), s[1] += k[j * n + i] * G(p), s[2] += k[j * n + i] * B(p);
        }
      out.setPixel(x, y, Pack(RoundedQuotient(s[0], scale) + offset, RoundedQuotient(s[1], scale) + offset,
                              RoundedQuotient(s[2], scale) + offset));
    }
  return out;
}

// The whole 32-bit word written (setPixel would set the top byte).
QImage PerPixel(const QImage& in, const std::function<uint32_t(uint32_t)>& f) {
  QImage out(in.size(), QImage::Format_RGB32);
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) reinterpret_cast<uint32_t*>(out.scanLine(y))[x] = f(At(in, x, y));
  return out;
}

QImage PerChannel(const QImage& in, const std::function<int(int)>& f) {
  return PerPixel(in, [&](uint32_t p) { return Pack(f(R(p)), f(G(p)), f(B(p))); });
}

// Each bw x bh block from the top left takes the rounded mean of its pixels.
QImage Mosaicked(const QImage& in, int bw, int bh) {
  bw = std::max(bw, 1), bh = std::max(bh, 1);
  QImage out(in.size(), QImage::Format_RGB32);
  for (int y0 = 0; y0 < in.height(); y0 += bh)
    for (int x0 = 0; x0 < in.width(); x0 += bw) {
      const int y1 = std::min(y0 + bh, in.height()), x1 = std::min(x0 + bw, in.width());
      int s[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) s[0] += R(At(in, x, y)), s[1] += G(At(in, x, y)), s[2] += B(At(in, x, y));
      const int n = (y1 - y0) * (x1 - x0);
      const uint32_t c = Pack(RoundedQuotient(s[0], n), RoundedQuotient(s[1], n), RoundedQuotient(s[2], n));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.setPixel(x, y, c);
    }
  return out;
}

struct Case {
  std::string name;
  FilterMethod method;
  FilterArgs args;
  std::function<QImage(const QImage&)> reference;
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"Blur", FilterMethod::Blur, {},
       [](const QImage& i) { return Convolved(i, {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 16, 0); }},
      {"Soften", FilterMethod::Soften, {}, [](const QImage& i) { return Convolved(i, {1, 1, 1, 1, 5, 1, 1, 1, 1}, 13, 0); }},
      {"AntiAlias", FilterMethod::AntiAlias, {},
       [](const QImage& i) {
         return Convolved(i, {1, 1, 1, 1, 1, 1, 5, 5, 5, 1, 1, 5, 44, 5, 1, 1, 5, 5, 5, 1, 1, 1, 1, 1, 1}, 100, 0);
       }},
      {"Emboss2", FilterMethod::Emboss2, {}, [](const QImage& i) { return Convolved(i, {-1, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 128); }},
      {"Emboss3", FilterMethod::Emboss3, {},
       [](const QImage& i) { return Convolved(i, {-1, -1, 0, -1, 0, 1, 0, 1, 1}, 1, 128); }},
      {"FindEdges", FilterMethod::FindEdges, {},
       [](const QImage& i) { return Convolved(i, {-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0); }},
      {"EnhanceEdge", FilterMethod::EnhanceEdge, {},
       [](const QImage& i) { return Convolved(i, {-1, -1, -1, -1, 10, -1, -1, -1, -1}, 2, 0); }},
      {"Invert", FilterMethod::Invert, {}, [](const QImage& i) { return PerPixel(i, [](uint32_t p) { return p ^ 0xFFFFFFu; }); }},
      {"SwapGreenBlue", FilterMethod::SwapGreenBlue, {},
       [](const QImage& i) { return PerPixel(i, [](uint32_t p) { return Pack(R(p), B(p), G(p)); }); }},
      {"SwapRedBlue", FilterMethod::SwapRedBlue, {},
       [](const QImage& i) { return PerPixel(i, [](uint32_t p) { return Pack(B(p), G(p), R(p)); }); }},
      {"SwapRedGreen", FilterMethod::SwapRedGreen, {},
       [](const QImage& i) { return PerPixel(i, [](uint32_t p) { return Pack(G(p), R(p), B(p)); }); }},
      {"TweakGamma1.5", FilterMethod::TweakGamma, {.f = 1.5f},
       [](const QImage& i) {
         return PerChannel(i, [](int c) { return static_cast<int>(std::nearbyint(255.0 * std::pow(c / 255.0, 1.0 / 1.5f))); });
       }},
      {"TweakGamma0.4", FilterMethod::TweakGamma, {.f = 0.4f},
       [](const QImage& i) {
         return PerChannel(i, [](int c) { return static_cast<int>(std::nearbyint(255.0 * std::pow(c / 255.0, 1.0 / 0.4f))); });
       }},
      {"TweakGamma0", FilterMethod::TweakGamma, {.f = 0}, [](const QImage& i) { return i; }},
      {"ReflectLeftRight", FilterMethod::ReflectLeftRight, {}, [](const QImage& i) { return i.mirrored(true, false); }},
      {"ReflectUpDown", FilterMethod::ReflectUpDown, {}, [](const QImage& i) { return i.mirrored(false, true); }},
  };
  for (float g : {0.05f, 0.7f, 1.0f, 2.2f, 9.5f, 1e6f}) {
    cases.push_back({"TweakGamma" + std::to_string(g), FilterMethod::TweakGamma, {.f = g}, [g](const QImage& i) {
                       return PerChannel(i, [g](int c) { return static_cast<int>(std::nearbyint(255.0 * std::pow(c / 255.0, 1.0 / g))); });
                     }});
  }
  for (int bits : {-3, 1, 3, 7, 8, 12}) {
    const int keep = (0xFF << (8 - std::clamp(bits, 1, 8))) & 0xFF;
    cases.push_back({"Posterize" + std::to_string(bits), FilterMethod::Posterize, {.i0 = bits},
                     [keep](const QImage& i) { return PerChannel(i, [keep](int c) { return c & keep; }); }});
  }
  for (int t : {-5, 0, 1, 100, 127, 128, 129, 255, 256, 300}) {
    cases.push_back({"Solarize" + std::to_string(t), FilterMethod::Solarize, {.i0 = t},
                     [t](const QImage& i) { return PerChannel(i, [t](int c) { return c < t ? c : 255 - c; }); }});
  }
  for (auto [bw, bh] : {std::pair{1, 1}, {4, 4}, {5, 3}, {3, 7}, {0, 2}, {64, 64}, {300, 1}}) {
    cases.push_back({"Mosaic" + std::to_string(bw) + "x" + std::to_string(bh), FilterMethod::Mosaic,
                     {.i0 = bw, .i1 = bh}, [bw, bh](const QImage& i) { return Mosaicked(i, bw, bh); }});
  }
  return cases;
}

// ---- the pictures ---------------------------------------------------------

QImage Noise(int w, int h, uint32_t seed, uint8_t alpha = 0xFF) {
  QImage img(w, h, QImage::Format_RGB32);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      row[x] = (uint32_t(alpha) << 24) | (s >> 8);
    }
  }
  return img;
}

// Black and white cells: the kernels' sums reach their least and most, and
// their halves (EnhanceEdge's odd sums over 2) fall on both parities.
QImage Cells(int w, int h, int cell) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool on = ((x / cell) + (y / cell)) % 2;
      img.setPixel(x, y, on ? qRgb(255, 255 - x % 2, 1) : qRgb(0, 1 + y % 2, 254));
    }
  return img;
}

// Every value of each channel, in rows of 256 pixels.
QImage Ramp() {
  QImage img(256, 2, QImage::Format_RGB32);
  for (int x = 0; x < 256; ++x) {
    img.setPixel(x, 0, qRgb(x, x, x));
    img.setPixel(x, 1, qRgb(x, 255 - x, x * 7 % 256));
  }
  return img;
}

struct Picture {
  std::string name;
  QImage image;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> pics = {
      {"1x1", Noise(1, 1, 3)},
      {"9x1", Noise(9, 1, 4)},
      {"1x9", Noise(1, 9, 5)},
      {"2x2", Noise(2, 2, 6)},
      {"37x23", Noise(37, 23, 7)},
      {"cells 33x17", Cells(33, 17, 1)},
      {"cells 40x40", Cells(40, 40, 3)},
      // Format_RGB32 pixels whose unused top byte is not 255.
      {"top byte 0", Noise(19, 6, 8, 0x00)},
      {"top byte 0x5A", Noise(21, 5, 9, 0x5A)},
      {"257x3", Noise(257, 3, 10)},
      {"ramp", Ramp()},
      // Large enough (2 MB) for a shared picture's result to take pixels of
      // its own kind.
      {"1024x520", Noise(1024, 520, 12)},
  };
  const QDir seeds(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../fuzz/seeds/icon")));
  for (const QString& name : {"ico_24.ico", "ico_8.ico", "pil_png8.ico"}) {
    const QImage icon(seeds.filePath(name));
    EXPECT_FALSE(icon.isNull()) << name.toStdString();
    if (!icon.isNull()) pics.push_back({name.toStdString(), icon.convertToFormat(QImage::Format_RGB32)});
  }
  return pics;
}

// The first pixel where two pictures differ, or "" when they are the same.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) return "size or format";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (At(a, x, y) != At(b, x, y)) {
        char text[80];
        std::snprintf(text, sizeof text, "(%d, %d): %08X, expected %08X", x, y, At(a, x, y), At(b, x, y));
        return text;
      }
  return "";
}

// The row loops the test runs on, the wide ones (where the processor has
// them) or the plain ones; the wide ones again at the end.
class RowLoops {
 public:
  explicit RowLoops(bool wide) { UseWideRows(wide); }
  ~RowLoops() { UseWideRows(true); }
  RowLoops(const RowLoops&) = delete;
  RowLoops& operator=(const RowLoops&) = delete;
};

TEST(FilterRowLoops, EveryCaseOnEveryPictureMatchesThePerPixelForm) {
  const std::vector<Picture> pictures = Pictures();
  for (bool wide : {true, false}) {
    const RowLoops loops(wide);
    const std::string path = WideRows() ? " (wide)" : " (plain)";
    for (const Case& c : Cases())
      for (const Picture& pic : pictures) {
        const QImage expected = c.reference(pic.image);
        // Alone: the filter writes into the picture itself.
        QImage alone = pic.image.copy();
        ASSERT_TRUE(RunFilter(alone, c.method, c.args, SeededRandom(1)));
        EXPECT_EQ(FirstDifference(alone, expected), "") << c.name << " on " << pic.name << path;
        // Shared with the caller's copy, which stays as it was.
        const QImage before = pic.image.copy();
        QImage shared = pic.image;
        ASSERT_TRUE(RunFilter(shared, c.method, c.args, SeededRandom(1)));
        EXPECT_EQ(FirstDifference(shared, expected), "") << c.name << " on " << pic.name << " (shared)" << path;
        EXPECT_EQ(FirstDifference(pic.image, before), "") << c.name << " changed the caller's copy of " << pic.name;
      }
  }
}

TEST(FilterRowLoops, ThePlainLoopsCanBeChosenAndTheWideOnesFollowTheProcessor) {
  {
    const RowLoops plain(false);
    EXPECT_FALSE(WideRows());
  }
#if defined(__x86_64__) && defined(__GNUC__)
  EXPECT_EQ(WideRows(), __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw"));
#else
  EXPECT_FALSE(WideRows());
#endif
}

TEST(FilterRowLoops, ASharedPictureKeepsItsMetadata) {
  QImage src = Noise(12, 7, 11);
  src.setDotsPerMeterX(4000);
  src.setDotsPerMeterY(3000);
  src.setOffset(QPoint(3, -2));
  src.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
  for (const Case& c : Cases()) {
    QImage img = src;
    ASSERT_TRUE(RunFilter(img, c.method, c.args, SeededRandom(1)));
    EXPECT_EQ(img.dotsPerMeterX(), 4000) << c.name;
    EXPECT_EQ(img.dotsPerMeterY(), 3000) << c.name;
    EXPECT_EQ(img.offset(), QPoint(3, -2)) << c.name;
    EXPECT_EQ(img.text(QStringLiteral("Comment")), QStringLiteral("kept")) << c.name;
  }
}

// Reflect Up-Down of a large picture (2 MB and more, whose new result
// takes kept pixels of its own) with odd widths and heights: shared with the
// caller's copy, it is copied into a new picture and the caller's copy stays
// as it was; alone, its rows are exchanged in place.  Either way the result
// is the plain form's, pixel for pixel, with the picture's metadata.
TEST(FilterRowLoops, ReflectUpDownOfALargePictureSharedOrAloneIsThePlainFormWithItsMetadata) {
  for (auto [w, h] : {std::pair{1024, 513}, {1023, 521}, {3, 174763}}) {
    const std::string name = std::to_string(w) + "x" + std::to_string(h);
    QImage src = Noise(w, h, static_cast<uint32_t>(w + h));
    src.setDotsPerMeterX(4000);
    src.setDotsPerMeterY(3000);
    src.setOffset(QPoint(3, -2));
    src.setText(QStringLiteral("Comment"), QStringLiteral("kept"));
    src.setColorSpace(QColorSpace(QColorSpace::SRgbLinear));
    src.setDevicePixelRatio(2);
    const QImage expected = src.mirrored(false, true);
    const QImage before = src.copy();
    QImage shared = src;
    ASSERT_TRUE(RunFilter(shared, FilterMethod::ReflectUpDown, {}, SeededRandom(1)));
    EXPECT_NE(shared.constBits(), src.constBits()) << name;
    EXPECT_EQ(FirstDifference(src, before), "") << "the caller's copy of " << name << " changed";
    QImage alone = src.copy();
    const uchar* const pixels = alone.constBits();
    ASSERT_TRUE(RunFilter(alone, FilterMethod::ReflectUpDown, {}, SeededRandom(1)));
    EXPECT_EQ(alone.constBits(), pixels) << name << " alone was not flipped in place";
    for (const auto& [how, img] : {std::pair<const char*, const QImage&>{"shared", shared}, {"alone", alone}}) {
      EXPECT_EQ(FirstDifference(img, expected), "") << name << " " << how;
      EXPECT_EQ(img.dotsPerMeterX(), 4000) << name << " " << how;
      EXPECT_EQ(img.dotsPerMeterY(), 3000) << name << " " << how;
      EXPECT_EQ(img.offset(), QPoint(3, -2)) << name << " " << how;
      EXPECT_EQ(img.text(QStringLiteral("Comment")), QStringLiteral("kept")) << name << " " << how;
      EXPECT_EQ(img.colorSpace(), QColorSpace(QColorSpace::SRgbLinear)) << name << " " << how;
      EXPECT_EQ(img.devicePixelRatio(), 2) << name << " " << how;
    }
  }
}

}  // namespace
}  // namespace gly
