// The own effects whose definitions agree with an outside program's, checked
// against it pixel for pixel: the quarter turns against Pillow's transpose,
// GrayScale against ImageMagick's average grey, Replace Colors against
// ImageMagick's -opaque.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "Outside.h"
#include "TestSupport.h"
#include "document/Workspace.h"
#include "effects/BrightnessContrast.h"
#include "effects/EffectsState.h"
#include "effects/GeometricEffects.h"
#include "effects/PixelEffects.h"
#include "effects/ReplaceColors.h"
#include "iconfile/IconWriter.h"

namespace gly {
namespace {

// 24 x 24 of ramps and hard edges, every pixel its own colour.
QImage Fixture() {
  // Format_RGB32 keeps every pixel opaque. The blue bands switch every 5 columns and 3 rows and
  // then add x, so blue never passes 223; for example (5, 0) is red 185, green 50, blue 205.
  QImage img(24, 24, QImage::Format_RGB32);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      img.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 10 + y) % 256, ((x / 5 + y / 3) % 2) * 200 + x));
  return img;
}

// The largest difference of any component of any pixel (-1: sizes differ).
int MaxDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // Only red, green and blue are compared; alpha is ignored.
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

// The current slot holds the fixture, opaque.
void OpaqueIcon(const QImage& image) {
  test::StartRun();
  Workspace& w = W();
  w.Icon().Width = static_cast<int16_t>(image.width());
  w.Icon().Height = static_cast<int16_t>(image.height());
  w.Icon().BitCount = 24;
  w.Pic_Image.Assign(image);
  // An all-black mask marks every pixel opaque.
  w.Pic_Mask = Picture(image.width(), image.height(), RGB(0, 0, 0));
  // Storing and then restoring leaves the pictures as the effects dialog has them before an effect
  // runs.
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RestoreTempPictures();
}

TEST(OwnEffectsCrossCheck, QuarterTurnsEqualPillowsTranspose) {
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  QTemporaryDir dir;
  const QImage in = Fixture();
  ASSERT_TRUE(in.save(dir.filePath("in.png")));
  // The script gets the temporary directory as argv[1] and writes pil90.png, pil180.png and
  // pil270.png beside in.png.
  const QString code = QStringLiteral(
      "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1] + '/in.png').convert('RGB')\n"
      "for name, m in (('90', Image.ROTATE_90), ('180', Image.ROTATE_180), ('270', Image.ROTATE_270)):\n"
      "    im.transpose(m).save(sys.argv[1] + '/pil' + name + '.png')\n");
  QString out;
  ASSERT_EQ(test::RunProgram(test::Python3(), {"-c", code, dir.path()}, &out), 0) << out.toStdString();
  for (int angle : {90, 180, 270}) {
    Picture dest(24, 24, RGB(0, 0, 0));
    // The fixture is square, so each turn fills the whole 24 x 24 destination and must match
    // Pillow's output exactly.
    RotateImage(Picture(in), dest, static_cast<float>(angle));
    const QImage peer(dir.filePath(QStringLiteral("pil%1.png").arg(angle)));
    EXPECT_EQ(MaxDifference(dest.Image(), peer), 0) << angle;
  }
}

TEST(OwnEffectsCrossCheck, GrayScaleEqualsImageMagicksAverageWithinOne) {
  REQUIRE_OUTSIDE(test::Outside::Magick);
  QTemporaryDir dir;
  const QImage in = Fixture();
  ASSERT_TRUE(in.save(dir.filePath("in.png")));
  QString out;
  // -type TrueColor keeps the output as RGB, not a one-channel grey file, so every pixel can be
  // compared component by component.
  ASSERT_EQ(test::RunProgram("convert", {dir.filePath("in.png"), "-grayscale", "Average", "-type", "TrueColor",
                                         dir.filePath("im.png")},
                             &out),
            0)
      << out.toStdString();
  OpaqueIcon(in);
  // Effect 16 is GrayScale; it rounds the mean, so (30, 60, 91) gives 60. That rounding is why up
  // to one step of difference is allowed.
  W().EffectID = 16;
  // The result lands in Pic_TempImage, not Pic_Image.
  PixelEffects(1, 0, 0, 23, 23);
  EXPECT_LE(MaxDifference(W().Pic_TempImage.Image(), QImage(dir.filePath("im.png"))), 1);
}

TEST(OwnEffectsCrossCheck, ReplaceColorsEqualsImageMagicksOpaque) {
  REQUIRE_OUTSIDE(test::Outside::Magick);
  QTemporaryDir dir;
  QImage in = Fixture();
  // Many pixels of the colour to replace, and neighbours off by one.
  for (int y = 0; y < 24; y += 2)
    for (int x = 0; x < 24; x += 3) in.setPixel(x, y, y % 4 ? qRgb(200, 10, 30) : qRgb(201, 10, 30));
  ASSERT_TRUE(in.save(dir.filePath("in.png")));
  QString out;
  ASSERT_EQ(test::RunProgram("convert", {dir.filePath("in.png"), "-fill", "rgb(5,250,60)", "-opaque",
                                         "rgb(200,10,30)", dir.filePath("im.png")},
                             &out),
            0)
      << out.toStdString();
  OpaqueIcon(in);
  Workspace& w = W();
  // Effect 3 replaces CurrentColors[0] with CurrentColors[1]. With false as the first argument,
  // the current colours are used rather than palette mode.
  w.EffectID = 3;
  w.CurrentColors[0] = RGB(200, 10, 30);
  w.CurrentColors[1] = RGB(5, 250, 60);
  ReplaceColors(false, 0, 0, false);
  // This check fails if nothing was replaced, so the comparison below cannot pass trivially.
  EXPECT_FALSE(w.Pic_Image.Image() == in);
  EXPECT_EQ(MaxDifference(w.Pic_Image.Image(), QImage(dir.filePath("im.png"))), 0);
}

TEST(OwnEffectsCrossCheck, PixelsMadeOpaqueInA32BitIconShowInTheSavedFile) {
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  // 4 x 2: the left half opaque red, the right half transparent; Brightness
  // with the "Transparent" box unchecked makes the right half opaque grey.
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(qRgb(200, 0, 0));
  OpaqueIcon(image);
  Workspace& w = W();
  w.Icon().BitCount = 32;
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB(0, 0, 0));
      // A white mask marks the right half transparent.
      w.Pic_Mask.SetPixel(x, y, RGB(255, 255, 255));
    }
  // The alpha picture holds 255 minus alpha, so white here is alpha 0.
  w.Pic_TempXP = Picture(4, 2, RGB(0, 0, 0));
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) w.Pic_TempXP.SetPixel(x, y, RGB(255, 255, 255));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RestoreTempPictures();
  // Black here means pixels made opaque get alpha 255.
  w.AlphaDrawColor = RGB(0, 0, 0);
  w.EffectID = 1;  // Brightness / Contrast is the open effect
  Dialog2() = EffectsDialogState{};
  Dialog2().Check1 = false;
  int32_t brightness = 10, contrast = 0;
  // Brightness 10 lifts red 200 to 210 (d2) and the zero green and blue to 10 (0a). The
  // transparent half starts from grey 192, so it ends at 202 (ca).
  BrightnessContrast(brightness, contrast);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));  // the dialog's OK
  w.EffectID = -1;
  Dialog2() = EffectsDialogState{};
  QTemporaryDir dir;
  const QString path = dir.filePath("bright.ico");
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(test::RunReadImage("pillow", path, &out), 0) << out.toStdString();
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  // The reader prints the size, then one line per row of RGBA hex values.
  ASSERT_EQ(lines.size(), 3) << out.toStdString();
  EXPECT_EQ(lines[0], "4 2");
  for (int y = 1; y <= 2; ++y)
    EXPECT_EQ(lines[y], "d20a0aff d20a0aff cacacaff cacacaff") << out.toStdString();
}

}  // namespace
}  // namespace gly
