// The picture control: every picture type of the import's filter read to
// the pixels an outside program wrote, the types without a reader and
// broken files refused, the rubber band under the mouse, and the resize.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>
#include <bit>
#include <cmath>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "ImportKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "iconfile/Gif.h"
#include "iconfile/PngGlue.h"
#include "import/ImportState.h"
#include "import/OpenDialog.h"
#include "platform/BmpFile.h"
#include "platform/PictureControl.h"
#include "platform/RecordFile.h"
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

// The BMP forms of other writers (tests/data/outside/make.py), through the
// control's load as the import takes them: each as Pillow reads it, or, where
// Pillow has no reader for the form, to the values its bytes define.
QString OutsideFixture(const char* name) { return QStringLiteral(GLYPHORA_TEST_DATA "/outside/") + name; }

TEST(PictureControlBmp, EveryFormReadsAsAnOutsideReaderReadsIt) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf);
  struct Case {
    const char* file;
    const char* reader;
    int tolerance;
  };
  // Run-length files go to gdk-pixbuf: Pillow's decoder loses the moves
  // and odd literal runs of 4 bits.
  const Case cases[] = {
      {"os2-gap.bmp", "pillow", 0}, {"os2-v2.bmp", "pillow", 0}, {"offset-in-palette.bmp", "pillow", 0},
      {"os2-short-table.bmp", "pillow", 0},
      {"top-down.bmp", "pillow", 0}, {"rle8.bmp", "gdk", 0},     {"rle4.bmp", "gdk", 0},
      {"rgb555.bmp", "pillow", 1},  {"rgb565.bmp", "pillow", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = OutsideFixture(c.file);
    QImage expected = OutsideRead(QLatin1String(c.reader), path);
    ASSERT_FALSE(expected.isNull());
    // Pixels the run-length code skips are transparent to gdk-pixbuf; they
    // keep colour 0 of the table here, as Pillow keeps them.
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x)
        if (qAlpha(expected.pixel(x, y)) == 0) expected.setPixel(x, y, qRgb(0, 7, 255));
    PictureControl control;
    ASSERT_TRUE(control.Load(path));
    EXPECT_LE(ColourDistance(control.Image(), expected), c.tolerance);
  }
  // Blue, green and red in the high three bytes of a V4 header's masks,
  // which Pillow does not read: the values the bytes hold.
  PictureControl control;
  ASSERT_TRUE(control.Load(OutsideFixture("masks32-v4.bmp")));
  ASSERT_EQ(control.Image().size(), QSize(16, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(control.Image().pixel(x, y) & 0xFFFFFF, qRgb((x * 16) % 256, (y * 32) % 256, (x * y * 5) % 256) & 0xFFFFFFu)
          << x << "," << y;
}

// 16 bits a pixel: white is 255 in every channel, and each level of a
// channel is within 1 of its exact value.
TEST(PictureControlBmp, SixteenBitLevelsReachFullWhite) {
  struct Case {
    const char* file;
    uint32_t masks[3];
  };
  const Case cases[] = {
      {"rgb555.bmp", {0x7C00, 0x03E0, 0x001F}},
      {"rgb565.bmp", {0xF800, 0x07E0, 0x001F}},
      {"rgb444-v5.bmp", {0x0F00, 0x00F0, 0x000F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PictureControl control;
    ASSERT_TRUE(control.Load(OutsideFixture(c.file)));
    const QImage& img = control.Image();
    ASSERT_EQ(img.size(), QSize(32, 4));
    for (int x = 0; x < 32; ++x) EXPECT_EQ(img.pixel(x, 0) & 0xFFFFFF, 0xFFFFFFu) << x;
    for (int ch = 0; ch < 3; ++ch) {
      const uint32_t max = c.masks[ch] >> std::countr_zero(c.masks[ch]);
      for (int x = 0; x < 32; ++x) {
        const double level = std::round(x * double(max) / 31.0);
        const int exact = static_cast<int>(std::lround(level * 255.0 / max));
        const QRgb px = img.pixel(x, 1 + ch);
        const int got[3] = {qRed(px), qGreen(px), qBlue(px)};
        EXPECT_LE(std::abs(got[ch] - exact), 1) << "channel " << ch << " x " << x;
        EXPECT_EQ(got[(ch + 1) % 3] + got[(ch + 2) % 3], 0) << "channel " << ch << " x " << x;
      }
    }
  }
}

// A BMP our reader refuses is refused, whatever another reader would make
// of it: here rows the file does not hold.
TEST(PictureControlBmp, ARefusedBmpIsNotSupported) {
  const QString path = OutsideFixture("truncated.bmp");
  ASSERT_EQ(QFileInfo(path).size(), 273);
  PictureControl control;
  EXPECT_FALSE(control.Load(path));
  EXPECT_TRUE(control.IsEmpty());
  // The import's open dialog shows its message for it and takes no picture.
  const PreviewPane pane = PreviewSelectedFile(path);
  EXPECT_EQ(pane.text, QStringLiteral("This format is not supported"));
  EXPECT_TRUE(pane.picture.isNull());
  EXPECT_TRUE(ImportPath.isEmpty());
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

// Every reader of outside pictures keeps one rule: no side above 16384
// pixels and no picture above 256 MB (8192 x 8192 at four bytes a pixel),
// whatever the file holds.
TEST(PictureLimit, EveryReaderTakesTheSameSidesAndPictureSize) {
  // Files whose every pixel is there: BMP (1 and 24 bits), Targa (grey,
  // raw or in runs of 128), PNG and GIF streams of the program's own
  // writers, and a PNG that Qt's reader takes.
  const auto bmp = [](int w, int h, int bits) {
    return BmpHeaders(w, h, bits) + QByteArray((int64_t{w} * bits + 31) / 32 * 4 * h, '\x40');
  };
  const auto tga = [](int w, int h, bool runs) {
    QByteArray b(18, '\0');
    b[2] = static_cast<char>(runs ? 11 : 3);
    PutLE16(b, 12, w);
    PutLE16(b, 14, h);
    b[16] = 8;
    const int64_t pixels = int64_t{w} * h;
    if (!runs) return b + QByteArray(pixels, '\x40');
    QByteArray packets;
    for (int64_t left = pixels; left > 0; left -= 128) packets += QByteArray("\xff\x40", 2);
    return b + packets;
  };
  const auto picture = [](int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    return image;
  };
  const auto png = [&](int w, int h) { return EncodeRgbaPngStream(picture(w, h), false); };
  const auto gif = [&](int w, int h) { return EncodeGifPicture(picture(w, h), false, 0); };
  const auto readsGif = [](const QByteArray& b) {
    GIF codec;
    codec.Init();
    GifDib dib;
    return codec.ReadFile(reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size()), dib);
  };
  const auto throughControl = [](const char* name, const QByteArray& b) {
    const QString path = Home() + "/" + name;
    WriteFileBytes(path, b);
    return PictureControl().Load(path);
  };
  const auto qtPng = [&](int w, int h) {
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    picture(w, h).save(&buffer, "PNG");
    return b;
  };
  struct Size {
    int w, h;
    bool taken;
  };
  const Size sides[] = {{16384, 1, true}, {16385, 1, false}, {1, 16385, false}};
  for (const Size& s : sides) {
    SCOPED_TRACE(QString("%1 x %2").arg(s.w).arg(s.h).toStdString());
    EXPECT_EQ(DecodeBmp(bmp(s.w, s.h, 24)).has_value(), s.taken) << "BMP";
    EXPECT_EQ(DecodeTga(tga(s.w, s.h, false)).has_value(), s.taken) << "Targa";
    EXPECT_EQ(DecodeTga(tga(s.w, s.h, true)).has_value(), s.taken) << "Targa in runs";
    EXPECT_EQ(DecodePngStream(png(s.w, s.h)).has_value(), s.taken) << "PNG";
    EXPECT_EQ(readsGif(gif(s.w, s.h)), s.taken) << "GIF";
    EXPECT_EQ(throughControl("a.bmp", bmp(s.w, s.h, 24)), s.taken) << "the control's BMP";
    EXPECT_EQ(throughControl("a.tga", tga(s.w, s.h, false)), s.taken) << "the control's Targa";
    EXPECT_EQ(throughControl("a.png", qtPng(s.w, s.h)), s.taken) << "the control's PNG through Qt";
  }
  // 8193 x 8192, every row in the file: a picture one column over the limit.
  EXPECT_FALSE(DecodeBmp(bmp(8193, 8192, 1)).has_value());
  EXPECT_FALSE(DecodeTga(tga(8193, 8192, true)).has_value());
  EXPECT_FALSE(throughControl("b.bmp", bmp(8193, 8192, 1)));
  EXPECT_FALSE(throughControl("b.tga", tga(8193, 8192, true)));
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
