// The picture control: every picture type of the import's filter read to
// the pixels an outside program wrote, the types without a reader and
// broken files refused, the rubber band under the mouse, and the resize.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "ImportKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "platform/PictureControl.h"
#include "platform/TgaFile.h"
#include "platform/forms/PictureControlWidget.h"

namespace gly {
namespace {

using namespace gly::test;

// A 7 x 5 picture of distinct colours, the same in every test.
const char* const kMakePicture =
    "im = Image.new('RGB', (7, 5))\n"
    "for y in range(5):\n"
    "  for x in range(7):\n"
    "    im.putpixel((x, y), (x * 36, y * 60, 255 - x * 30))\n";

struct Written {
  const char* file;
  const char* save;  // Python that writes it from `im`
  int tolerance;
};

TEST(PictureControlFormats, EveryTypeWithAReaderLoadsToItsPixels) {
  const std::vector<Written> cases = {
      {"a.bmp", "im.save('a.bmp')", 0},
      {"a.dib", "im.save('a.dib', 'BMP')", 0},  // a BMP by its content
      {"a.rle", "im.save('a.rle', 'BMP')", 0},
      {"a.gif", "im.quantize(64).save('a.gif')", 0},
      {"a.jpg", "im.save('a.jpg', quality=100, subsampling=0)", 12},
      {"a.jpeg", "im.save('a.jpeg', 'JPEG', quality=100, subsampling=0)", 12},
      {"a.png", "im.save('a.png')", 0},
      {"a.tif", "im.save('a.tif')", 0},
      {"a.tiff", "im.save('a.tiff', compression='tiff_lzw')", 0},
      {"a.ppm", "im.save('a.ppm')", 0},
      {"a.pgm", "im.convert('L').save('a.pgm')", 0},
      {"a.pbm", "im.convert('1').save('a.pbm')", 0},
      // Targa in every form, also under its old names.
      {"a.tga", "im.save('a.tga')", 0},
      {"rle.tga", "im.save('rle.tga', compression='tga_rle')", 0},
      {"a.icb", "im.quantize(16).save('a.icb', 'TGA')", 0},
      {"a.vda", "im.convert('L').save('a.vda', 'TGA', compression='tga_rle')", 0},
      {"a.vst", "im.convert('RGBA').save('a.vst', 'TGA', compression='tga_rle')", 0},
      {"p.tga", "im.quantize(16).save('p.tga', compression='tga_rle')", 0},
      {"g.tga", "im.convert('L').save('g.tga')", 0},
  };
  for (const Written& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(Pillow(QLatin1String(kMakePicture) + QLatin1String(c.save)));
    const QString path = Home() + "/" + c.file;
    // What Pillow reads back from the written file is the reference.
    const QImage expected = OutsideRead(QStringLiteral("pillow"), path);
    ASSERT_FALSE(expected.isNull());
    PictureControl control;
    ASSERT_TRUE(control.Load(path));
    EXPECT_LE(ColourDistance(control.Image(), expected), c.tolerance);
  }
}

TEST(PictureControlFormats, TargaFromImageMagickInItsOtherRowOrders) {
  ASSERT_TRUE(HaveOutside({Outside::Magick}));
  ASSERT_TRUE(Pillow(QLatin1String(kMakePicture) + "im.save('src.png')"));
  for (const char* orientation : {"TopLeft", "BottomLeft"}) {
    SCOPED_TRACE(orientation);
    const QString out = Home() + "/m.tga";
    ASSERT_EQ(RunProgram("/usr/bin/convert", {Home() + "/src.png", "-orient", orientation, "-compress", "RLE", out}), 0);
    PictureControl control;
    ASSERT_TRUE(control.Load(out));
    const QImage expected = OutsideRead(QStringLiteral("pillow"), out);
    ASSERT_EQ(expected.size(), QSize(7, 5));
    EXPECT_EQ(ColourDistance(control.Image(), expected), 0);
  }
}

TEST(PictureControlFormats, TypesWithoutAReaderAndBrokenFilesAreRefused) {
  ASSERT_TRUE(HaveOutside({Outside::Magick}));
  ASSERT_TRUE(Pillow(QLatin1String(kMakePicture) + "im.save('ok.png')\nim.save('ok.tga', compression='tga_rle')\n"
                                                   "im.save('a.pcx')\nim.save('a.psd', 'PNG')\n"
                                                   "im.save('a.sgi')"));
  ASSERT_EQ(RunProgram("/usr/bin/convert", {Home() + "/ok.png", Home() + "/a.wmf"}), 0);
  // Truncated copies of good files.
  for (const char* name : {"ok.png", "ok.tga"}) {
    const QByteArray bytes = WholeFile(Home() + "/" + name);
    WriteFileBytes(Home() + "/cut." + QString(name).section('.', 1), bytes.left(bytes.size() / 2));
  }
  PictureControl control;
  ASSERT_TRUE(control.Load(Home() + "/ok.png"));
  for (const char* name : {"a.pcx", "a.psd", "a.sgi", "a.wmf", "cut.png", "cut.tga", "missing.png"}) {
    EXPECT_FALSE(control.Load(Home() + "/" + name)) << name;
    EXPECT_TRUE(control.IsEmpty()) << name;
  }
}

TEST(TgaReader, EveryDepthAndBrokenHeader) {
  // A 2 x 1 mapped picture with a 16-bit colour map, first index 1.
  QByteArray mapped(18, '\0');
  mapped[1] = 1;
  mapped[2] = 1;
  mapped[3] = 1;  // map starts at index 1
  mapped[5] = 2;  // two entries
  mapped[7] = 16;
  mapped[12] = 2;
  mapped[14] = 1;
  mapped[16] = 8;
  mapped[17] = 0x20;  // top-left
  mapped += QByteArray("\x00\x7c", 2);  // red (1 11111 00000 00000)
  mapped += QByteArray("\x1f\x00", 2);  // blue
  mapped += QByteArray("\x01\x02", 2);  // indexes 1 and 2
  const auto image = DecodeTga(mapped);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image->pixel(1, 0), qRgb(0, 0, 255));
  // Headers that lie are refused before anything is read.
  for (int cut : {17, 22, 23}) EXPECT_FALSE(DecodeTga(mapped.left(cut))) << cut;
  QByteArray huge = mapped;
  huge[13] = static_cast<char>(0xFF);  // 65282 pixels wide
  EXPECT_FALSE(DecodeTga(huge));
  QByteArray unknown = mapped;
  unknown[2] = 4;
  EXPECT_FALSE(DecodeTga(unknown));
}

TEST(PictureControl, ResizeGivesExactlyTheSize) {
  PictureControl control;
  QImage picture(37, 23, QImage::Format_RGB32);
  picture.fill(qRgb(9, 8, 7));
  for (auto [w, h] : {std::pair{32, 32}, {1, 1}, {256, 256}, {255, 3}, {100, 7}}) {
    control.SetImage(picture);
    ASSERT_TRUE(control.Resize(w, h));
    EXPECT_EQ(control.Image().size(), QSize(w, h));
    EXPECT_EQ(control.Image().pixel(0, 0), qRgb(9, 8, 7));
  }
  EXPECT_FALSE(control.Resize(0, 5));
  EXPECT_EQ(control.Image().size(), QSize(100, 7)) << "a refused resize leaves the picture";
}

class PictureControlWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x, y, 0));
    widget.Control().SetImage(picture);
    widget.Refresh();
    widget.resize(200, 200);
    widget.show();
  }
  PictureControlWidget widget;
};

TEST_F(PictureControlWidgetTest, ADragSelectsInPicturePixelsWithItsNotifications) {
  QWidget* surface = widget.Surface();
  QSignalSpy down(&widget, &PictureControlWidget::PointerDown), changing(&widget, &PictureControlWidget::SelectionChanging),
      done(&widget, &PictureControlWidget::SelectionDone), click(&widget, &PictureControlWidget::PointerClick);
  // Dragged up and to the left, and past the picture's edge.
  QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_EQ(widget.Control().PointerX(), 30);
  QTest::mouseMove(surface, QPoint(12, 9));
  QTest::mouseMove(surface, QPoint(5, 90));
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(5, 90));
  EXPECT_EQ(down.count(), 1);
  EXPECT_GE(changing.count(), 2);
  EXPECT_EQ(done.count(), 1);
  EXPECT_EQ(click.count(), 0);
  const PictureControl::Selection s = widget.Control().Selected();
  EXPECT_EQ(s, (PictureControl::Selection{5, 20, 30, 29}));
  EXPECT_EQ(widget.Control().SelectedImage().size(), QSize(26, 10));
  EXPECT_EQ(widget.Control().SelectedImage().pixel(0, 0), qRgb(5, 20, 0));
}

TEST_F(PictureControlWidgetTest, ClicksOnlyInModeTwo) {
  widget.Control().SelectionMode = 2;
  QSignalSpy done(&widget, &PictureControlWidget::SelectionDone), click(&widget, &PictureControlWidget::PointerClick);
  QTest::mouseClick(widget.Surface(), Qt::LeftButton, {}, QPoint(8, 6));
  EXPECT_EQ(click.count(), 1);
  EXPECT_EQ(done.count(), 0);
  EXPECT_FALSE(widget.Control().HasSelection());
  EXPECT_EQ(widget.Control().PointerY(), 6);
}

}  // namespace
}  // namespace gly
