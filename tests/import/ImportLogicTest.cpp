// The import window's rules without the window: the size options, the
// region rule, the preview of a region with its mask, the mask rule, and
// the real-size window's layout.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/Preview.h"
#include "import/ImportDialog.h"

namespace gly {
namespace {

using namespace gly::test;
using Sel = PictureControl::Selection;

TEST(ImportRules, SizeOptionOfTheCurrentIcon) {
  const std::vector<std::tuple<int, int, int>> cases = {{16, 16, 0}, {32, 32, 1}, {80, 80, 6}, {256, 256, 8},
                                                         {24, 24, 7}, {32, 16, 7}, {255, 255, 7}};
  for (auto [w, h, option] : cases) EXPECT_EQ(SizeOptionFor(w, h), option) << w << " x " << h;
}

TEST(ImportRules, ARegionMustBeFourPixelsAndNew) {
  const Sel last{10, 10, 50, 50};
  struct Case {
    Sel s;
    bool rebuilds;
  };
  for (const Case& c : {Case{{0, 0, 2, 20}, false},  // 3 pixels wide
                        Case{{0, 0, 3, 20}, true},   // 4 pixels wide
                        Case{{0, 0, 20, 2}, false},  // 3 pixels high
                        Case{last, false}}) {        // the region of the last preview
    EXPECT_EQ(RegionRebuilds(c.s, last), c.rebuilds) << c.s.left << "," << c.s.top << "," << c.s.right << "," << c.s.bottom;
  }
  EXPECT_TRUE(RegionRebuilds(last, std::nullopt));
}

// A 40 x 40 region: a colour per column.
QImage Columns() {
  QImage region(40, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) region.setPixel(x, y, qRgb(x * 6, y * 6, 100));
  return region;
}

TEST(ImportRules, ARegionIsScaledOrCropped) {
  const QImage region = Columns();
  const QImage scaled = RegionPreview(region, 32, 32, false);
  EXPECT_EQ(scaled, ScaledPicture(region, 32, 32)) << "the program's one scaler";
  const QImage cropped = RegionPreview(region, 32, 32, true);
  EXPECT_EQ(cropped, region.copy(0, 0, 32, 32));
  // A crop larger than the region fills the rest with white.
  const QImage larger = RegionPreview(region.copy(0, 0, 10, 10), 16, 16, true);
  EXPECT_EQ(larger.pixel(9, 9), region.pixel(9, 9));
  EXPECT_EQ(larger.pixel(12, 3), qRgb(255, 255, 255));

  bool unscaled = false;
  QImage mask(40, 40, QImage::Format_RGB32);
  mask.fill(Qt::black);
  EXPECT_EQ(RegionPreviewMask(mask, 32, 32, false, unscaled).size(), QSize(32, 32));
  EXPECT_FALSE(unscaled);
  EXPECT_EQ(RegionPreviewMask(mask, 32, 32, true, unscaled).size(), QSize(32, 32));
  EXPECT_TRUE(unscaled);
  RegionPreviewMask(mask, 40, 40, false, unscaled);
  EXPECT_TRUE(unscaled) << "a target of the region's own size keeps the mask as it is";
}

TEST(ImportRules, TheMaskRule) {
  struct Case {
    int grey;
    bool unscaled;
    QRgb mask, image;  // after the rule, from an image pixel of (10, 20, 30)
  };
  const QRgb kImage = qRgb(10, 20, 30), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  const std::vector<Case> cases = {
      {250, false, black, white},   // above F3F3F3: opaque and white
      {243, false, black, kImage},  // F3F3F3 itself: opaque, the colour kept
      {255, false, white, black},   // transparent over black
      {0, false, black, kImage},
      {128, true, qRgb(128, 128, 128), kImage},  // unscaled: grey stays
      {255, true, white, black},
  };
  for (const Case& c : cases) {
    QImage image(1, 1, QImage::Format_RGB32), mask(1, 1, QImage::Format_RGB32);
    image.fill(kImage);
    mask.fill(qRgb(c.grey, c.grey, c.grey));
    ApplyImportMask(image, mask, c.unscaled);
    EXPECT_EQ(mask.pixel(0, 0), c.mask) << c.grey << (c.unscaled ? " unscaled" : "");
    EXPECT_EQ(image.pixel(0, 0), c.image) << c.grey << (c.unscaled ? " unscaled" : "");
  }
}

TEST(ImportRules, ThePreviewWindowSitsAboveTheDialog) {
  StartRun();
  ResetPreviewWindow();
  const ScreenMetrics screen{1280, 1024, 15, 15};
  ScreenMetrics::Inject(screen);
  struct Case {
    int side, width, height, left, top;
  };
  // The dialog at left 3000, top 6000 twips, 10000 x 6500 twips.
  for (const Case& c : {Case{16, 1875, (16 + 60) * 15, 3000 + 10000 - 1875, 6000 - 76 * 15},
                        Case{256, 341 * 15, 316 * 15, 13000 - 341 * 15, 6000 - 316 * 15}}) {
    QImage preview(c.side, c.side, QImage::Format_RGB32);
    preview.fill(qRgb(1, 2, 3));
    ShowImportPreviewWindow(preview, c.side, c.side, QRect(3000, 6000, 10000, 6500));
    const PreviewWindow& p = PreviewWindowState();
    EXPECT_EQ(p.Width, c.width) << c.side;
    EXPECT_EQ(p.Height, c.height) << c.side;
    EXPECT_EQ(p.Left, c.left) << c.side;
    EXPECT_EQ(p.Top, c.top) << c.side;
    EXPECT_EQ(p.Picture1Width, c.side + 2);
    EXPECT_EQ(PreviewPicture1().Image(), preview);
  }
  QImage preview(48, 48, QImage::Format_RGB32);
  ShowImportPreviewWindow(preview, 48, 48, QRect(0, 0, 10000, 6500));
  EXPECT_EQ(PreviewWindowState().Caption, " 48 x 48");
  EXPECT_EQ(PreviewWindowState().Top, 0) << "a dialog at the screen's top: the window at 0";
  ScreenMetrics::Inject(std::nullopt);
}

TEST(ImportRules, DepthNames) {
  const std::vector<std::pair<int, const char*>> cases = {
      {1, "Monochrome"}, {4, "16 Colors"}, {8, "256 Colors"}, {24, "True Colors"}, {32, "32-Bit Colors"}, {2, ""}};
  for (auto [bits, name] : cases) EXPECT_EQ(DepthName(bits), QLatin1String(name)) << bits;
}

}  // namespace
}  // namespace gly
