// BMP files: our own files read back without loss, files written by Pillow
// and ImageMagick read to the pixels Pillow reads, malformed files refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include "Outside.h"
#include "TestSupport.h"
#include "platform/BmpFile.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using test::Outside;

// The generator is seeded, so each size gives the same picture on every run; bounded(0x1000000)
// keeps each colour within 24 bits.
Picture Noise(int w, int h, quint32 seed) {
  QRandomGenerator rng(seed);
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.PSet(x, y, static_cast<Rgb>(rng.bounded(0x1000000u)));
  return p;
}

// Only the low 24 bits of each pixel are compared, so alpha that one reader sets and another does
// not is ignored; the sizes must match first.
bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, which the callers' size checks then reject.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

// The pixels as Pillow reads them, as an RGB32 image.
QImage PillowRead(const QString& path) {
  // The script prints the width and height on one line, then every pixel as six hex digits in row
  // order on a second line; the code below rebuilds the image from them.
  const QString script = QStringLiteral(
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]); im.load(); im = im.convert('RGB')\n"
      "print(im.width, im.height)\n"
      "print(''.join('%02x%02x%02x' % im.getpixel((x, y)) for y in range(im.height) for x in range(im.width)))\n");
  QString out;
  // Without Pillow there is no reference, and the null image fails SamePixels against any picture
  // with pixels.
  if (!test::HaveOutside({Outside::Pillow})) return {};
  if (test::RunProgram(test::Python3(), {QStringLiteral("-c"), script, path}, &out) != 0) {
    ADD_FAILURE() << "Pillow could not read " << path.toStdString() << ": " << out.toStdString();
    return {};
  }
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  // Output not made of exactly two lines, or hex not holding exactly w * h * 3 bytes, gives a null
  // image rather than a partial one.
  if (lines.size() != 2) return {};
  const QStringList size = lines[0].split(' ');
  const int w = size.value(0).toInt(), h = size.value(1).toInt();
  const QByteArray hex = QByteArray::fromHex(lines[1].toLatin1());
  if (hex.size() != w * h * 3) return {};
  QImage img(w, h, QImage::Format_RGB32);
  // Pixel i lies at column i % w and row i / w: with w = 7, i = 16 is (2, 2).
  for (int i = 0; i < w * h; ++i)
    img.setPixel(i % w, i / w,
                 qRgb(static_cast<uint8_t>(hex[3 * i]), static_cast<uint8_t>(hex[3 * i + 1]),
                      static_cast<uint8_t>(hex[3 * i + 2])));
  return img;
}

TEST(BmpFile, OwnFilesReadBackWithoutLoss) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 5}, {32, 32}, {33, 2}, {256, 3}}) {
    const Picture pic = Noise(w, h, static_cast<quint32>(w * 1000 + h));
    const QByteArray bytes = EncodeBmp24(pic);
    // Rows are padded to a multiple of 4 bytes: for w = 33, 99 bytes round up to 100, and the file
    // is the 54 header bytes plus stride * h.
    const int stride = (w * 3 + 3) & ~3;
    EXPECT_EQ(bytes.size(), 54 + stride * h);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    // Offset 2 holds the size of the whole file and offset 28 the bits per pixel.
    EXPECT_EQ(GetLE32(p + 2), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(GetLE16(p + 28), 24);
    const auto back = DecodeBmp(bytes);
    ASSERT_TRUE(back.has_value()) << w << "x" << h;
    EXPECT_TRUE(Picture(*back) == pic) << w << "x" << h;
  }
  // Through a file, and read by the outside readers to the same pixels.
  const Picture pic = Noise(9, 6, 42);
  const QString path = test::Home() + "/own.bmp";
  ASSERT_TRUE(WriteBmp24(path, pic));
  // The 2 x 2 target must be replaced by the 9 x 6 picture, its size included.
  Picture loaded(2, 2);
  ASSERT_TRUE(LoadBmpInto(path, loaded));
  EXPECT_TRUE(loaded == pic);
  EXPECT_TRUE(SamePixels(QImage(path), pic.Image())) << "Qt's reader";
  EXPECT_TRUE(SamePixels(PillowRead(path), pic.Image())) << "Pillow";
}

TEST(BmpFile, TopDownRowsAndColourMasks) {
  const Picture pic = Noise(5, 3, 7);
  QByteArray bottomUp = EncodeBmp24(pic);
  // The same rows stored top-down, with a negative height.
  QByteArray topDown = bottomUp;
  // Five pixels of 3 bytes make 15, padded to 16.
  const int stride = 16;
  // Stored row r of the top-down copy takes bottom-up row 2 - r, which reverses the three rows;
  // the height of -3 at offset 22 marks that order.
  for (int r = 0; r < 3; ++r) topDown.replace(54 + r * stride, stride, bottomUp.mid(54 + (2 - r) * stride, stride));
  PutLE32(topDown, 22, -3);
  auto img = DecodeBmp(topDown);
  ASSERT_TRUE(img.has_value());
  EXPECT_TRUE(Picture(*img) == pic);

  // 32 bits with colour masks in an unusual order: red in the low byte.
  QByteArray masked(54 + 12 + 4 * 5 * 3, '\0');
  masked[0] = 'B';
  masked[1] = 'M';
  PutLE32(masked, 2, masked.size());
  // The data offset of 66 skips the masks, and compression 3 at offset 30 makes the masks at
  // offset 54 define the channels.
  PutLE32(masked, 10, 66);
  PutLE32(masked, 14, 40);
  PutLE32(masked, 18, 5);
  PutLE32(masked, 22, 3);
  PutLE16(masked, 26, 1);
  PutLE16(masked, 28, 32);
  PutLE32(masked, 30, 3);
  // The three masks are read as red, green and blue: red from the low byte, green from the next
  // and blue from the third, so each pixel's Rgb value can be written unchanged below.
  PutLE32(masked, 54, 0x000000FF);
  PutLE32(masked, 58, 0x0000FF00);
  PutLE32(masked, 62, 0x00FF0000);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) PutLE32(masked, 66 + 4 * ((2 - y) * 5 + x), pic.Point(x, y));
  img = DecodeBmp(masked);
  ASSERT_TRUE(img.has_value());
  EXPECT_TRUE(Picture(*img) == pic);
}

TEST(BmpFile, FilesOfOtherWritersReadToTheSamePixels) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Magick);
  // A source of 20 colours, so that palettes of 8 bits are needed.
  Picture src(8, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) {
      // k runs through 20 values across the 40 pixels, which is more colours than a 4-bit palette
      // holds.
      const int k = (x + 8 * y) % 20;
      src.PSet(x, y, RGB(k * 13, 255 - k * 11, (k * 77) % 256));
    }
  const QString home = test::Home();
  ASSERT_TRUE(src.Image().save(home + "/src.png"));
  const QString py = QStringLiteral(
      "import sys\n"
      "from PIL import Image\n"
      "d = sys.argv[1]; im = Image.open(d + '/src.png').convert('RGB')\n"
      "im.save(d + '/pil24.bmp')\n"
      "im.convert('RGBA').save(d + '/pil32.bmp')\n"
      "im.quantize(colors=256).save(d + '/pil8.bmp')\n"
      "im.convert('1').save(d + '/pil1.bmp')\n");
  QString out;
  ASSERT_EQ(test::RunProgram(test::Python3(), {QStringLiteral("-c"), py, home}, &out), 0) << out.toStdString();
  // BMP3: gives ImageMagick's older BMP form, and -compress none keeps it out of run-length; im4
  // is cut to 8 colours so that a 4-bit palette is written.
  const std::pair<const char*, QStringList> magick[] = {
      {"im24.bmp", {"-compress", "none", "BMP3:" + home + "/im24.bmp"}},
      {"im32.bmp", {"-alpha", "on", home + "/im32.bmp"}},
      {"im8.bmp", {"-type", "palette", "-compress", "none", "BMP3:" + home + "/im8.bmp"}},
      {"im4.bmp", {"-colors", "8", "-type", "palette", "-compress", "none", "BMP3:" + home + "/im4.bmp"}},
      {"im1.bmp", {"-monochrome", "-compress", "none", "BMP3:" + home + "/im1.bmp"}},
  };
  for (const auto& [name, args] : magick) {
    ASSERT_EQ(test::RunProgram(QStringLiteral("/usr/bin/convert"), QStringList{home + "/src.png"} + args, &out), 0)
        << name << ": " << out.toStdString();
  }
  const std::pair<const char*, int> files[] = {{"pil24.bmp", 24}, {"pil32.bmp", 32}, {"pil8.bmp", 8},
                                               {"pil1.bmp", 1},   {"im24.bmp", 24},  {"im32.bmp", 32},
                                               {"im8.bmp", 8},    {"im4.bmp", 4},    {"im1.bmp", 1}};
  for (const auto& [name, bits] : files) {
    const QString path = home + "/" + name;
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 30) << name;
    // Offset 28 shows that each writer produced the depth the table names, so each entry really
    // tests that depth.
    EXPECT_EQ(GetLE16(reinterpret_cast<const uint8_t*>(bytes.constData()) + 28), bits) << name;
    const auto ours = ReadBmp(path);
    ASSERT_TRUE(ours.has_value()) << name;
    EXPECT_TRUE(SamePixels(*ours, PillowRead(path))) << name;
    // Only 24 and 32 bits keep every source colour; palette and 1-bit files are compared with
    // Pillow alone.
    if (bits >= 24) EXPECT_TRUE(SamePixels(*ours, src.Image())) << name << " is lossless";
  }
}

// A channel of any width comes to 0..255 by its own range, rounded: the
// largest value is 255 and a wide channel is not cut to its top 8 bits.
TEST(BmpFile, ColourMasksOfAnyWidthScaleRounded) {
  struct Case {
    const char* name;
    int bits;
    uint32_t masks[3];
    uint32_t pixel;
    QRgb want;
  };
  // Each channel is scaled as value * 255 / max and rounded: for 10 bits, 3 gives 0.748, so 1, and
  // 2 gives 0.499, so 0; for 16 bits, 0x8080 gives exactly 128 and 0x7F7F exactly 127; a zero mask
  // gives 0.
  const Case cases[] = {
      {"10-10-10, the largest values", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x3FFFFFFF, qRgb(255, 255, 255)},
      {"10-10-10, low values rounded", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, (3u << 20) | (2u << 10) | 1u,
       qRgb(1, 0, 0)},  // 0.75, 0.50 less a little, 0.25
      {"16-bit channels", 32, {0xFFFF0000, 0x0000FFFF, 0}, 0x80807F7F, qRgb(128, 127, 0)},
      {"1-5-10 on 16 bits", 16, {0x8000, 0x7C00, 0x03FF}, 0xFFFF, qRgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    // One 1 x 1 pixel: 54 header bytes, 12 mask bytes, then a 4-byte row, which for 16 bits holds
    // the pixel in its low two bytes and padding above.
    QByteArray b(66 + 4, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(b, 2, b.size());
    PutLE32(b, 10, 66);
    PutLE32(b, 14, 40);
    PutLE32(b, 18, 1);
    PutLE32(b, 22, 1);
    PutLE16(b, 26, 1);
    PutLE16(b, 28, c.bits);
    PutLE32(b, 30, 3);
    for (int k = 0; k < 3; ++k) PutLE32(b, 54 + 4 * k, c.masks[k]);
    PutLE32(b, 66, c.pixel);
    const auto img = DecodeBmp(b);
    ASSERT_TRUE(img.has_value()) << c.name;
    EXPECT_EQ(img->pixel(0, 0) & 0xFFFFFF, c.want & 0xFFFFFF) << c.name;
  }
}

// A valid 24-bit file and a valid 8-bit file to break.
QByteArray Valid24() { return EncodeBmp24(Noise(5, 4, 3)); }
QByteArray Valid8() {
  // Five 8-bit pixels pad to 8-byte rows; the 256 palette entries are greys, i * 0x010101, and the
  // pixel bytes are i * 7, wrapping past 255.
  const int w = 5, h = 4, stride = 8;
  QByteArray b(54 + 256 * 4 + stride * h, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLE32(b, 2, b.size());
  PutLE32(b, 10, 54 + 1024);
  PutLE32(b, 14, 40);
  PutLE32(b, 18, w);
  PutLE32(b, 22, h);
  PutLE16(b, 26, 1);
  PutLE16(b, 28, 8);
  for (int i = 0; i < 256; ++i) PutLE32(b, 54 + 4 * i, i * 0x010101);
  for (int i = 0; i < stride * h; ++i) b[54 + 1024 + i] = static_cast<char>(i * 7);
  return b;
}

// Valid8's headers over run-length rows: one row of five 7s, then a literal
// row of three (padded), then the end of the picture.
QByteArray RunLength8() {
  QByteArray b = Valid8().left(54 + 1024);
  b.append(QByteArray::fromHex("05070000" "000301020300" "0000" "0001"));
  // Offset 30 = 1 selects 8-bit run-length, and the size at offset 2 is written again because the
  // file is shorter than the raw one.
  PutLE32(b, 30, 1);
  PutLE32(b, 2, b.size());
  return b;
}

TEST(BmpFile, MalformedAndTruncatedFilesAreRefused) {
  ASSERT_TRUE(DecodeBmp(RunLength8()).has_value());
  ASSERT_TRUE(DecodeBmp(Valid24()).has_value());
  ASSERT_TRUE(DecodeBmp(Valid8()).has_value());
  struct Case {
    const char* name;
    std::function<QByteArray()> make;
  };
  // Returns a copy with one 2- or 4-byte little-endian field replaced, so that each case breaks a
  // single field of a valid file.
  auto with = [](QByteArray b, int at, int64_t v, int size = 4) {
    if (size == 2) PutLE16(b, at, static_cast<int>(v));
    else PutLE32(b, at, v);
    return b;
  };
  // Each case breaks one rule: a 12-byte core header with 32 bits, a header size past the file,
  // depths or compressions that do not fit, sides that are zero, negative or too large, or a data
  // offset that puts the last rows past the end (60 + 64 > 118 bytes).
  const Case cases[] = {
      {"empty", [] { return QByteArray(); }},
      {"two bytes", [] { return QByteArray("BM"); }},
      {"file header only", [] { return Valid24().left(14); }},
      {"header cut short", [] { return Valid24().left(53); }},
      {"pixels cut short", [] { return Valid24().chopped(1); }},
      {"palette and pixels cut short", [] { return Valid8().left(54 + 600); }},
      {"wrong magic", [] { QByteArray b = Valid24(); b[0] = 'M'; return b; }},
      {"core header with 32 bits", [&] { return with(with(Valid24(), 14, 12), 24, 32, 2); }},
      {"header larger than the file", [&] { return with(Valid24(), 14, 0x7FFFFFF0); }},
      {"zero planes", [&] { return with(Valid24(), 26, 0, 2); }},
      {"2 bits", [&] { return with(Valid24(), 28, 2, 2); }},
      {"0 bits", [&] { return with(Valid24(), 28, 0, 2); }},
      {"run-length 8 on 4 bits", [&] { return with(with(Valid8(), 30, 1), 28, 4, 2); }},
      {"run-length 4 on 8 bits", [&] { return with(Valid8(), 30, 2); }},
      {"run-length rows top-down", [&] { return with(with(RunLength8(), 30, 1), 22, -4); }},
      {"run-length data cut short", [&] { return RunLength8().chopped(3); }},
      {"run-length literal past the end", [&] { QByteArray b = RunLength8(); b[b.size() - 3] = 9; return b; }},
      {"colour masks on 8 bits", [&] { return with(Valid8(), 30, 3); }},
      {"embedded JPEG", [&] { return with(Valid24(), 30, 4); }},
      {"colour masks on 24 bits", [&] { return with(Valid24(), 30, 3); }},
      {"zero width", [&] { return with(Valid24(), 18, 0); }},
      {"negative width", [&] { return with(Valid24(), 18, -5); }},
      {"huge width", [&] { return with(Valid24(), 18, 0x7FFFFFFF); }},
      {"zero height", [&] { return with(Valid24(), 22, 0); }},
      {"most negative height", [&] { return with(Valid24(), 22, INT32_MIN); }},
      {"huge height", [&] { return with(Valid24(), 22, 100000); }},
      {"pixels beyond the end", [&] { return with(Valid24(), 10, 60); }},
      {"pixels far beyond the end", [&] { return with(Valid24(), 10, 0xFFFFFFFF); }},
  };
  // Each broken file is checked twice, as bytes and through a file on disk.
  for (const Case& c : cases) {
    const QByteArray bytes = c.make();
    EXPECT_FALSE(DecodeBmp(bytes).has_value()) << c.name;
    // Through a file: the picture is left as it was.
    const QString path = test::Home() + "/bad.bmp";
    // LoadBmpInto must refuse the file and leave the target as it was, which is compared against a
    // copy taken before the call.
    WriteAll(path, bytes);
    Picture keep = Noise(3, 3, 9);
    const Picture before = keep;
    EXPECT_FALSE(LoadBmpInto(path, keep)) << c.name;
    EXPECT_TRUE(keep == before) << c.name;
  }
  Picture keep(2, 2);
  // A file that does not exist is refused like a broken one.
  EXPECT_FALSE(LoadBmpInto(test::Home() + "/missing.bmp", keep));
}

TEST(BmpFile, ShortPalettesAndLargeColourCountsAreSafe) {
  // A colour count above the depth's is held to it; a palette that ends
  // before the pixels leaves the missing colours black.
  QByteArray b = Valid8();
  // Offset 46 is the colour count; 100000 entries would run far past the file, yet the file still
  // decodes.
  PutLE32(b, 46, 100000);
  EXPECT_TRUE(DecodeBmp(b).has_value());
  QByteArray shortTable = Valid8();
  PutLE32(shortTable, 46, 4);
  // The table now holds 4 entries (16 bytes) and the pixels start right after them; removing the
  // other entries shrinks the file, so its size is written again.
  PutLE32(shortTable, 10, 54 + 16);
  shortTable.remove(54 + 16, 1024 - 16);
  PutLE32(shortTable, 2, shortTable.size());
  const auto img = DecodeBmp(shortTable);
  ASSERT_TRUE(img.has_value());
  // Row 3 (the first stored) begins with index 0, 7, 14: colours 0, 0x070707 and black (index 14 >= 4).
  EXPECT_EQ(img->pixel(0, 3) & 0xFFFFFF, 0u);
  EXPECT_EQ(img->pixel(1, 3) & 0xFFFFFF, 0u);
  // Row 2 is the second stored row, whose first byte is 8 * 7 = 56, an index at or above 4, so it
  // is black as well.
  EXPECT_EQ(img->pixel(0, 2) & 0xFFFFFF, 0u);
}

// A data offset inside the colour table ends a short table there (Windows
// and OS/2 headers alike): the pixels start at the offset, as Pillow reads
// them.  Rows cut short after such an offset are refused, not looked for
// behind the whole table.
TEST(BmpFile, ADataOffsetInsideTheColourTableEndsAShortTable) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  // 5 x 3 pixels of 8 bits using the first three of 256 entries.
  auto make = [](bool core) {
    // The OS/2 core header has 12 bytes, 16-bit fields and 3-byte palette entries, the Windows one
    // 40 bytes, 32-bit fields and 4-byte entries; in both, only three entries are written before
    // the data offset.
    const int header = core ? 12 : 40, entry = core ? 3 : 4, stride = 8, h = 3;
    QByteArray b(14 + header + 3 * entry + stride * h, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(b, 2, b.size());
    PutLE32(b, 10, 14 + header + 3 * entry);
    PutLE32(b, 14, header);
    if (core) {
      PutLE16(b, 18, 5);
      PutLE16(b, 20, h);
      PutLE16(b, 22, 1);
      PutLE16(b, 24, 8);
    } else {
      PutLE32(b, 18, 5);
      PutLE32(b, 22, h);
      PutLE16(b, 26, 1);
      PutLE16(b, 28, 8);
    }
    const QRgb colours[3] = {qRgb(200, 10, 30), qRgb(0, 150, 250), qRgb(90, 255, 0)};
    for (int i = 0; i < 3; ++i) {
      char* c = b.data() + 14 + header + entry * i;
      c[0] = static_cast<char>(qBlue(colours[i]));
      c[1] = static_cast<char>(qGreen(colours[i]));
      c[2] = static_cast<char>(qRed(colours[i]));
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < 5; ++x) b[14 + header + 3 * entry + stride * y + x] = static_cast<char>((x + y) % 3);
    return b;
  };
  for (bool core : {true, false}) {
    SCOPED_TRACE(core ? "OS/2 header" : "Windows header");
    const QString path = test::Home() + "/short.bmp";
    WriteAll(path, make(core));
    const auto ours = ReadBmp(path);
    ASSERT_TRUE(ours.has_value());
    // Picture row 2 is the first stored row, as the rows are bottom-up, and its first index is 0:
    // colour (200, 10, 30).
    EXPECT_EQ(ours->pixel(0, 2) & 0xFFFFFF, qRgb(200, 10, 30) & 0xFFFFFFu);
    EXPECT_TRUE(SamePixels(*ours, PillowRead(path)));
    // One byte short, the last row is incomplete, and the file must be refused rather than read
    // with the pixels looked for elsewhere.
    EXPECT_FALSE(DecodeBmp(make(core).chopped(1)).has_value());
  }
}

}  // namespace
}  // namespace gly
