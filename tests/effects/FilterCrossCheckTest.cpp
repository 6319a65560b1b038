// The filters whose definitions agree with Pillow's or ImageMagick's,
// checked against them on one picture (tests/effects/filterpeers.py).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <map>

#include "Outside.h"
#include "TestSupport.h"
#include "platform/PictureFilters.h"

namespace gly {
namespace {

// 40 x 30 (a multiple of the 5 x 3 mosaic block) of smooth ramps and hard
// edges.
QImage Fixture() {
  // Format_RGB32 gives each filter opaque 32-bit pixels, and 40 x 30 leaves no partial 5 x 3
  // mosaic block at the right or bottom edge.
  QImage img(40, 30, QImage::Format_RGB32);
  // Green wraps modulo 256 for hard jumps (x = 20, y = 0 gives 400 % 256 = 144), while blue steps
  // by 200 every 7 columns and 5 rows, staying at most 239.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      img.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, ((x / 7 + y / 5) % 2) * 200 + x));
  return img;
}

TEST(FilterCrossCheck, AgainstPillowAndImageMagick) {
  REQUIRE_OUTSIDE(test::Outside::Pillow, test::Outside::Magick);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage in = Fixture();
  // The input and one name.png per peer share the directory handed to the script below.
  ASSERT_TRUE(in.save(dir.filePath("in.png")));
  struct Peer {
    const char* name;
    FilterMethod m;
    FilterArgs a;
    // The largest value the script may report for this peer; 1 where rounding of halves may
    // differ.
    int tolerance;
  } peers[] = {
      {"invert", FilterMethod::Invert, {}, 0},
      {"gamma", FilterMethod::TweakGamma, {.f = 1.5f}, 1},
      {"posterize", FilterMethod::Posterize, {.i0 = 3}, 0},
      {"solarize", FilterMethod::Solarize, {.i0 = 100}, 0},
      {"swapgb", FilterMethod::SwapGreenBlue, {}, 0},
      {"swaprb", FilterMethod::SwapRedBlue, {}, 0},
      {"swaprg", FilterMethod::SwapRedGreen, {}, 0},
      {"reflectlr", FilterMethod::ReflectLeftRight, {}, 0},
      {"reflectud", FilterMethod::ReflectUpDown, {}, 0},
      // The kernels round halves to even, Pillow rounds them up.
      {"blur", FilterMethod::Blur, {}, 1},
      {"soften", FilterMethod::Soften, {}, 1},
      {"emboss2", FilterMethod::Emboss2, {}, 1},
      {"findedges", FilterMethod::FindEdges, {}, 1},
      {"enhanceedge", FilterMethod::EnhanceEdge, {}, 1},
      {"antialias", FilterMethod::AntiAlias, {}, 1},
      {"mosaic", FilterMethod::Mosaic, {.i0 = 5, .i1 = 3}, 1},
  };
  for (const Peer& p : peers) {
    // out starts as a copy of the unfiltered fixture for each peer, so no filter's result feeds
    // the next.
    QImage out = in;
    // Seed 1 gives the same random draws on every run.
    ASSERT_TRUE(RunFilter(out, p.m, p.a, SeededRandom(1)));
    ASSERT_TRUE(out.save(dir.filePath(QString::fromLatin1(p.name) + ".png")));
  }
  // The script is found beside this source file through __FILE__.
  const QString script = QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("filterpeers.py"));
  QString output;
  ASSERT_EQ(test::RunProgram(test::Python3(), {script, dir.path()}, &output), 0) << output.toStdString();
  std::map<std::string, int> diffs;
  for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
    const QStringList parts = line.split(' ');
    // Only lines with exactly two fields, name and number, count; a name repeated later overwrites
    // the earlier value.
    if (parts.size() == 2) diffs[parts[0].toStdString()] = parts[1].toInt();
  }
  for (const Peer& p : peers) {
    // count is checked first because operator[] would insert a missing name as 0 and pass any
    // tolerance.
    ASSERT_TRUE(diffs.count(p.name)) << p.name << "\n" << output.toStdString();
    EXPECT_LE(diffs[p.name], p.tolerance) << p.name;
  }
}

}  // namespace
}  // namespace gly
