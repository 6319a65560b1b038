// The Single-Image Icon and cursor formats: golden bytes, reading back,
// outside readers, and refusal of malformed files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <sys/stat.h>

#include "Outside.h"
#include "TestSupport.h"
#include "app/OpenIcon.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/ColourValues.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconReader.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

using namespace gly;
using gly::test::Outside;

namespace {

QByteArray ReadAll(const QString& path) {
  QByteArray b;
  ReadWholeFile(path, b);
  return b;
}
// Reads a little-endian 32-bit field at byte offset at, so tests can check header fields by their
// file offsets; the offset is not bounds-checked.
uint32_t U32(const QByteArray& b, int at) { return GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
int U16(const QByteArray& b, int at) { return GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
// The cast to uint8_t makes bytes such as 0x89 read as 137 rather than a negative char.
uint8_t U8(const QByteArray& b, int at) { return static_cast<uint8_t>(b[at]); }

// MakeIcon picks from these six colours with index (x / 3 + y / 2) % 6, so the colour changes
// every 3 columns and every 2 rows.
const Rgb kColours[6] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 40, 220), RGB(250, 250, 0), RGB(0, 0, 0),
                         RGB(255, 255, 255)};

// Makes the current slot a test icon: a pattern of six colours (black and
// white for 1 bit), a transparent top-left triangle, and for 32 bits an
// alpha that falls from right to left.
void MakeIcon(int size, int bits, int w = 0) {
  Workspace& ws = W();
  IconRecord& ic = ws.Icon();
  // A nonzero w gives a width different from the height, as the odd-width test does with 15 wide
  // by 16 high.
  ic.Width = static_cast<int16_t>(w ? w : size);
  ic.Height = static_cast<int16_t>(size);
  ic.BitCount = static_cast<int16_t>(bits);
  SetPicSize(QStringLiteral("3"));
  // Clearing the mask to black makes every pixel opaque until the triangle below paints its mask
  // white.
  ws.Pic_Mask.BackColor = 0;
  ws.Pic_Mask.Cls();
  // The alpha picture starts black, which ExpectedRgba reads as alpha 255.
  ws.Pic_TempXP = Picture(ic.Width, ic.Height, 0);
  PaletteRow& row = ws.Palette();
  // For palette depths, entry 0 is black so that transparent pixels, painted 0, map to index 0;
  // the six colours follow it, giving 7 used entries.
  if (bits == 4 || bits == 8) {
    row[kPaletteBase] = 0;
    for (int k = 0; k < 6; ++k) row[kPaletteBase + 1 + k] = kColours[k];
    ic.ColorsUsed = 7;
  }
  for (int y = 0; y < ic.Height; ++y)
    for (int x = 0; x < ic.Width; ++x) {
      // Example: x = 7, y = 5 gives 7 / 3 + 5 / 2 = 4, so kColours[4], black.
      Rgb c = kColours[(x / 3 + y / 2) % 6];
      // At 1 bit the pattern uses only black and white: black where (x + y) % 3 == 0.
      if (bits == 1) c = ((x + y) % 3 == 0) ? 0 : 0xFFFFFF;
      // With height 32, pixels with x + y < 10 form the transparent triangle in the top-left
      // corner.
      const bool transparent = x + y < ic.Height / 3;
      if (transparent) {
        // A transparent pixel is black in the image and white in both the mask and the alpha
        // picture.
        ws.Pic_Image.SetPixel(x, y, 0);
        ws.Pic_Mask.SetPixel(x, y, 0xFFFFFF);
        ws.Pic_TempXP.SetPixel(x, y, 0xFFFFFF);
      } else {
        ws.Pic_Image.SetPixel(x, y, c);
        // Alpha rises from 40 at x = 0 to 255 at the right edge; for width 16, x = 7 gives 40 +
        // 1505 / 15 = 140. The std::max keeps a width of 1 from dividing by zero. The alpha
        // picture stores 255 - alpha as grey, so opaque is black.
        const int alpha = bits == 32 ? 40 + (215 * x) / std::max(1, ic.Width - 1) : 255;
        ws.Pic_TempXP.SetPixel(x, y, RGB(255 - alpha, 255 - alpha, 255 - alpha));
      }
    }
  ws.Imag_XpCopy[1] = ws.Pic_TempXP;
}

// The RGBA pixels the icon should show in any reader ("rrggbbaa" words; a
// transparent pixel is 00000000 whatever its colour).
std::vector<std::string> ExpectedRgba() {
  Workspace& ws = W();
  const IconRecord& ic = ws.Icon();
  std::vector<std::string> rows;
  for (int y = 0; y < ic.Height; ++y) {
    std::string r;
    for (int x = 0; x < ic.Width; ++x) {
      // A white mask gives alpha 0; for 32 bits the alpha picture decides instead, and transparent
      // pixels there are white, so they also come out 0.
      int a = IsWhite(ws.Pic_Mask.Point(x, y)) ? 0 : 255;
      if (ic.BitCount == 32) a = 255 - RedOf(ws.Pic_TempXP.Point(x, y));
      const Rgb c = ws.Pic_Image.Point(x, y);
      // Eight hex digits plus the terminating NUL fit in ten bytes.
      char buf[10];
      if (a == 0) std::snprintf(buf, sizeof buf, "00000000");
      else std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c), a);
      if (!r.empty()) r += ' ';
      r += buf;
    }
    rows.push_back(r);
  }
  return rows;
}

// Reads a file with an outside reader; the rows with transparent pixels
// normalised to 00000000.
std::vector<std::string> OutsideRgba(const QString& reader, const QString& path, int* w, int* h) {
  QString out;
  // The reader's output is a "width height" line followed by one line per row of rrggbbaa words.
  const int rc = test::RunReadImage(reader, path, &out);
  EXPECT_EQ(rc, 0) << reader.toStdString() << ": " << out.toStdString();
  QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  std::vector<std::string> rows;
  // With no output, w and h are left as they were and an empty row list is returned, so the
  // caller's size checks fail.
  if (lines.isEmpty()) return rows;
  const QStringList size = lines.takeFirst().split(' ');
  *w = size.value(0).toInt();
  *h = size.value(1).toInt();
  for (const QString& line : lines) {
    QStringList words = line.split(' ');
    for (QString& word : words)
      if (word.endsWith(QLatin1String("00"))) word = QStringLiteral("00000000");
    rows.push_back(words.join(' ').toStdString());
  }
  return rows;
}

class IconFileTest : public testing::Test {
 protected:
  // Each test starts a fresh run, so workspace state and files from earlier tests do not carry
  // over.
  void SetUp() override { test::StartRun(); }
  QString Path(const QString& name) { return test::Home() + "/" + name; }
};

TEST_F(IconFileTest, FourBitIconHasTheDocumentedLayout) {
  MakeIcon(32, 4);
  ASSERT_TRUE(SaveIconFile(Path("a.ico")));
  const QByteArray b = ReadAll(Path("a.ico"));
  // 766 = 6 directory header + 16 entry + 40 info header + 64 palette (16 entries) + 512 colour
  // rows (32 x 16 bytes) + 128 mask rows (32 x 4 bytes).
  ASSERT_EQ(b.size(), 766);
  EXPECT_EQ(U16(b, 0), 0);
  EXPECT_EQ(U16(b, 2), 1);
  EXPECT_EQ(U16(b, 4), 1);
  // Offsets 6 and 7 are the entry's width and height bytes, and 8 is its colour count.
  EXPECT_EQ(U8(b, 6), 32);
  EXPECT_EQ(U8(b, 7), 32);
  EXPECT_EQ(U8(b, 8), 16);
  EXPECT_EQ(U16(b, 10), 1);
  EXPECT_EQ(U16(b, 12), 4);
  // 744 is the image size, 766 minus the 22 bytes of header and entry; offset 18 says the image
  // starts right after them at 22.
  EXPECT_EQ(U32(b, 14), 744u);
  EXPECT_EQ(U32(b, 18), 22u);
  EXPECT_EQ(U32(b, 22), 40u);
  // biHeight is twice the picture height because the colour rows and the mask rows are counted
  // together.
  EXPECT_EQ(U32(b, 26 + 4), 64u);   // biHeight
  // 640 = 512 bytes of colour rows + 128 bytes of mask rows.
  EXPECT_EQ(U32(b, 22 + 20), 640u); // biSizeImage
  // Transparent pixels are index 0 and entry 0 is black.
  EXPECT_EQ(U32(b, 62), 0u);
  // The pixel rows start after the header and palette at 62 + 64 and are stored bottom-up, 16
  // bytes each; the high nibble of a byte is its left pixel.
  const int topLeftByte = 62 + 64 + 16 * 31;  // file row 31 is the top picture row
  EXPECT_EQ(U8(b, topLeftByte) >> 4, 0);
}

TEST_F(IconFileTest, OneBitIconHasBlackAndWhiteTable) {
  MakeIcon(16, 1);
  const QByteArray b = BuildIconFileBytes();
  // 176 = 40 header + 8 palette + 64 colour rows (16 x 4) + 64 mask rows (16 x 4).
  EXPECT_EQ(U32(b, 14), 176u);
  EXPECT_EQ(b.mid(62, 8), QByteArray::fromHex("00000000FFFFFF00"));
  EXPECT_EQ(U8(b, 8), 2);
  // Each 4-byte colour row holds two bytes of pixels and two zero bytes.
  for (int r = 0; r < 16; ++r) {
    // The colour rows begin at 70, after the two palette entries, and each is padded to 4 bytes.
    EXPECT_EQ(U8(b, 70 + 4 * r + 2), 0);
    EXPECT_EQ(U8(b, 70 + 4 * r + 3), 0);
  }
}

TEST_F(IconFileTest, OddWidthRowsArePaddedAndThirtyTwoBitStoresAlpha) {
  MakeIcon(16, 24, 15);
  QByteArray b = BuildIconFileBytes();
  // A 15-pixel row of 24-bit colour takes 45 bytes, padded to 48; each 15-bit mask row is padded
  // to 4 bytes.
  EXPECT_EQ(U32(b, 14), 40u + 48 * 16 + 4 * 16);
  // Bytes 45 to 47 of every colour row are the zero padding.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(b.mid(62 + 48 * r + 45, 3), QByteArray(3, '\0'));

  MakeIcon(16, 32);
  W().Pic_Image.SetPixel(15, 15, RGB(10, 20, 30));
  W().Pic_Mask.SetPixel(15, 15, 0);
  W().Pic_TempXP.SetPixel(15, 15, RGB(55, 55, 55));
  W().Pic_TempXP.SetPixel(14, 15, RGB(255, 255, 255));
  b = BuildIconFileBytes();
  // Picture row 15 is file row 0: pixel 15 at 62 + 60.
  EXPECT_EQ(b.mid(62 + 60, 4), QByteArray::fromHex("1e140ac8"));
  // Pixel 14 of file row 0 starts at 62 + 56, and its alpha byte is the fourth.
  EXPECT_EQ(U8(b, 62 + 56 + 3), 0);  // a white alpha pixel gives alpha 0
}

TEST_F(IconFileTest, VistaIconIsHeaderAndRgbaPngStream) {
  MakeIcon(256, 4);
  const QByteArray b = BuildIconFileBytes();
  // Width and height bytes 0 stand for 256, the colour count is 0, and the bit count is 32 even
  // though the icon was made at 4 bits.
  EXPECT_EQ(b.left(14), QByteArray::fromHex("0000010001000000000001002000"));
  EXPECT_EQ(U32(b, 14), static_cast<uint32_t>(b.size() - 22));
  EXPECT_EQ(U32(b, 18), 22u);
  EXPECT_TRUE(b.mid(22, 8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
  // Byte 25 of the PNG stream is IHDR's colour type, after the 8-byte signature, chunk length,
  // chunk type, width, height and bit depth.
  EXPECT_EQ(U8(b, 22 + 25), 6);  // colour type RGBA
}

TEST_F(IconFileTest, FillPaletteRestFindsTheEndOfTheTable) {
  struct Case {
    int bits;
    std::vector<Rgb> table;
    int used;
  };
  // Five colours and then zeros: the test expects one black entry to be kept, so 6 are used.
  std::vector<Rgb> five(16, 0);
  for (int k = 0; k < 5; ++k) five[k] = RGB(10 * k + 5, 1, 2);
  std::vector<Rgb> whiteTail(256, 0);
  // 250 colours and then a run of white: the test expects one white to be kept, giving 251.
  for (int k = 0; k < 256; ++k) whiteTail[k] = k < 250 ? RGB(k, 1, 2) : 0xFFFFFF;
  // The black and white runs here are followed by other colours, so all 16 entries are expected to
  // count.
  std::vector<Rgb> noRun = {0, 0, 0, 1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // The workspace is shared across cases; each case writes its whole table before FillPaletteRest
  // runs, so earlier entries are overwritten.
  for (const Case& c : {Case{4, five, 6}, Case{8, whiteTail, 251}, Case{4, noRun, 16}}) {
    W().Icon().BitCount = static_cast<int16_t>(c.bits);
    for (size_t k = 0; k < c.table.size(); ++k) W().Palette()[kPaletteBase + static_cast<int>(k)] = c.table[k];
    FillPaletteRest();
    EXPECT_EQ(W().Icon().ColorsUsed, c.used);
    // Every entry past the used count up to 2^bits is expected to be kNoColour.
    for (int k = c.used; k < (1 << c.bits); ++k) EXPECT_EQ(W().Palette()[kPaletteBase + k], kNoColour);
  }
}

TEST_F(IconFileTest, IcoToBmpFileKeepsTheColourBits) {
  MakeIcon(16, 4);
  ASSERT_TRUE(SaveIconFile(Path("s.ico")));
  // is32 starts true, so the check below shows that IcoToBmpFile cleared it for a 4-bit icon.
  bool is32 = true;
  IcoToBmpFile(Path("s.ico"), Path("s.bmp"), is32, false);
  const QByteArray bmp = ReadAll(Path("s.bmp"));
  const QByteArray ico = ReadAll(Path("s.ico"));
  // 246 = 14 file header + 40 info header + 64 palette + 128 pixel rows (16 x 8 bytes); the mask
  // is not copied.
  ASSERT_EQ(bmp.size(), 246);
  EXPECT_FALSE(is32);
  EXPECT_EQ(U32(bmp, 10), 118u);
  // From offset 54 on, the bitmap's 192 bytes of palette and colour rows equal the icon's, which
  // begin at 62.
  EXPECT_EQ(bmp.mid(54), ico.mid(62, 192));
  QImage img;
  ASSERT_TRUE(img.load(Path("s.bmp")));
  EXPECT_EQ(img.size(), QSize(16, 16));
}

TEST_F(IconFileTest, CursorKeepsItsHotSpot) {
  MakeIcon(32, 24);
  W().Icon().HotSpotX = 5;
  W().Icon().HotSpotY = 20;
  ASSERT_TRUE(WriteCursor(test::Home(), "arrow.cur"));
  const QByteArray b = ReadAll(Path("arrow.cur"));
  // Type 2 marks a cursor; offsets 10 and 12 hold the hot spot where an icon has planes and bit
  // count.
  EXPECT_EQ(U16(b, 2), 2);
  EXPECT_EQ(U16(b, 10), 5);
  EXPECT_EQ(U16(b, 12), 20);
  EXPECT_EQ(U8(b, 8), 0);
  EXPECT_FALSE(QFile::exists(Path("arrow.ico")));

  // The run is reset before opening, so the values checked below can only come from the file.
  test::StartRun();
  uint8_t kind = 0;
  ASSERT_TRUE(NowOpenIconFile(test::Home() + "/", "arrow.cur", kind));
  // A Kind of 1 is what an opened cursor is expected to set.
  EXPECT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(W().Icon().HotSpotX, 5);
  EXPECT_EQ(W().Icon().HotSpotY, 20);
  EXPECT_EQ(W().Icon().BitCount, 24);
}

// Every depth and size we write opens in the common readers with our pixels.
TEST_F(IconFileTest, OutsideReadersSeeOurPixels) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf, Outside::Icotool);
  for (int bits : {1, 4, 8, 24, 32}) {
    for (int size : {16, 32, 48, 256}) {
      SCOPED_TRACE(testing::Message() << size << "x" << size << " " << bits << "-bit");
      test::StartRun();
      MakeIcon(size, bits);
      const QString path = Path(QStringLiteral("o%1_%2.ico").arg(size).arg(bits));
      ASSERT_TRUE(SaveIconFile(path));
      const std::vector<std::string> want = ExpectedRgba();
      // gdk-pixbuf does not read PNG images inside icons.
      for (const char* reader : {"pillow", "gdk", "icotool"}) {
        // Only the 256 size is skipped for gdk, since only that size is written as PNG.
        if (size == 256 && std::string(reader) == "gdk") continue;
        int w = 0, h = 0;
        const auto got = OutsideRgba(QString::fromLatin1(reader), path, &w, &h);
        EXPECT_EQ(w, size) << reader;
        EXPECT_EQ(h, size) << reader;
        EXPECT_EQ(got.size(), want.size()) << reader;
        for (size_t r = 0; r < std::min(got.size(), want.size()); ++r)
          if (got[r] != want[r]) {
            ADD_FAILURE() << reader << " row " << r << "\n got  " << got[r] << "\n want " << want[r];
            break;
          }
      }
      // Qt's own plugin; it ignores the AND mask of 24-bit images, so only
      // their colours are compared.
      QImageReader qt(path, "ico");
      QImage img = qt.read().convertToFormat(QImage::Format_ARGB32);
      ASSERT_FALSE(img.isNull()) << qt.errorString().toStdString();
      // Every fifth row and every third column are sampled.
      for (int y = 0; y < size; y += 5)
        for (int x = 0; x < size; x += 3) {
          const QRgb q = img.pixel(x, y);
          const int a = IsWhite(W().Pic_Mask.Point(x, y)) ? 0 : (bits == 32 ? 255 - RedOf(W().Pic_TempXP.Point(x, y)) : 255);
          if (bits != 24) ASSERT_EQ(qAlpha(q), a) << x << "," << y;
          if (a == 0) continue;
          // Qt goes through premultiplied pixels: allow its rounding.
          const Rgb want = W().Pic_Image.Point(x, y);
          // With alpha 40, rounding through premultiplied values can be off by up to 255 / 40 + 1
          // = 7.
          const int slack = a == 255 ? 0 : 255 / a + 1;
          ASSERT_LE(std::abs(qRed(q) - RedOf(want)), slack) << x << "," << y;
          ASSERT_LE(std::abs(qGreen(q) - GreenOf(want)), slack) << x << "," << y;
          ASSERT_LE(std::abs(qBlue(q) - BlueOf(want)), slack) << x << "," << y;
        }
    }
  }
}

TEST_F(IconFileTest, OpeningAndSavingAThirtyTwoBitIconChangesNothing) {
  MakeIcon(48, 32);
  ASSERT_TRUE(SaveIconFile(Path("r.ico")));
  const QByteArray first = ReadAll(Path("r.ico"));
  // Ten open and save rounds show that the 32-bit alpha and colours do not drift when read back
  // and written again.
  for (int i = 0; i < 10; ++i) {
    test::StartRun();
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(test::Home() + "/", "r.ico", kind));
    ASSERT_TRUE(SaveIconFile(Path("r.ico")));
  }
  EXPECT_EQ(ReadAll(Path("r.ico")), first);
}

TEST_F(IconFileTest, ReadOnlyFileIsRefusedAndKept) {
  MakeIcon(16, 24);
  QFile f(Path("ro.ico"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old");
  f.close();
  ::chmod(QFile::encodeName(Path("ro.ico")).constData(), 0444);
  ScriptedPrompter p;
  PrompterScope scope(p);
  EXPECT_FALSE(SaveIconFile(Path("ro.ico")));
  ASSERT_EQ(p.shown.size(), 1u);
  // The message is the error text, two carriage returns, and the full path.
  EXPECT_EQ(p.shown[0].text, "The File is Read Only!\r\r" + Path("ro.ico"));
  EXPECT_EQ(ReadAll(Path("ro.ico")), "old");
}

TEST_F(IconFileTest, SaveErrorsMapToTheirMessages) {
  EXPECT_EQ(SaveErrorMessage(EROFS, false), "Disk Write Protect!");
  EXPECT_EQ(SaveErrorMessage(ENOSPC, false), "Disk Full!");
  EXPECT_EQ(SaveErrorMessage(EIO, false), "Device I/O Error!");
  EXPECT_EQ(SaveErrorMessage(ENXIO, false), "Device Unavailable!");
  EXPECT_EQ(SaveErrorMessage(ENOENT, false), "The Folder does not Exist!");
  EXPECT_EQ(SaveErrorMessage(0, true), "The File is Read Only!");
  // A folder that does not exist cannot take the file, and the message says so.
  MakeIcon(16, 24);
  ScriptedPrompter p;
  PrompterScope scope(p);
  EXPECT_FALSE(SaveIconFile(Path("missing/x.ico")));
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].text, "The Folder does not Exist!\r\r" + Path("missing/x.ico"));
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Exclamation);
}

// Truncated and malformed files are refused; the slot keeps what it had.
TEST_F(IconFileTest, MalformedFilesLeaveTheSlotAsItWas) {
  MakeIcon(32, 8);
  ASSERT_TRUE(SaveIconFile(Path("good.ico")));
  const QByteArray good = ReadAll(Path("good.ico"));
  struct Bad {
    const char* name;
    QByteArray bytes;
  };
  QByteArray hugeWidth = good;
  // Offset 26 is biWidth, 22 + 4, and 5000 is far beyond any icon size.
  PutLE32(hugeWidth, 26, 5000);
  QByteArray badDepth = good;
  // Offset 36 is biBitCount, 22 + 14; 7 bits per pixel is not a valid depth.
  PutLE16(badDepth, 36, 7);
  // A valid directory followed by a PNG signature and 40 bytes of garbage in place of a PNG
  // stream.
  QByteArray badPng = good.left(22) + QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x');
  const std::vector<Bad> cases = {{"short.ico", good.left(100)},  {"header.ico", good.left(30)},
                                  {"width.ico", hugeWidth},       {"depth.ico", badDepth},
                                  {"png.ico", badPng},            {"empty.ico", QByteArray()}};
  // The good file was made as an 8-bit 32 x 32 icon; the slot is rebuilt as a different 16 x
  // 24-bit icon, so any partial load would change the values checked.
  test::StartRun();
  MakeIcon(16, 24);
  W().File().FileName = "keep.ico";
  W().File().FilePath = "/somewhere/";
  const Picture before = W().Pic_Image;
  const auto paletteBefore = W().Palette().items;
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(Path(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    ScriptedPrompter p;
    // The scripted prompter catches any error message, so failing opens show no dialog.
    PrompterScope scope(p);
    uint8_t kind = 0;
    EXPECT_FALSE(NowOpenIconFile(test::Home() + "/", c.name, kind));
    EXPECT_EQ(W().Icon().Width, 16);
    EXPECT_EQ(W().Icon().BitCount, 24);
    EXPECT_EQ(W().File().FileName, "keep.ico");
    EXPECT_TRUE(W().Pic_Image == before);
    EXPECT_EQ(W().Palette().items, paletteBefore);
  }
}

}  // namespace

namespace {

// Icons written by Pillow and by icotool are read to the pixels the tools
// put in.
TEST(IconFileOutside, IconsWrittenByOtherToolsReadBack) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  test::StartRun();
  const QString dir = test::Home();
  // The script draws the same transparent triangle and colour steps as MakeIcon, then has Pillow
  // and icotool write icons at several depths and in both bitmap and PNG form.
  const QString script = QStringLiteral(R"(
import subprocess, sys
from PIL import Image
d = sys.argv[1]
def pattern(colours, size):
    im = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    for y in range(size):
        for x in range(size):
            if x + y >= size // 3:
                im.putpixel((x, y), colours[(x // 3 + y // 2) % len(colours)])
    return im
four = [(200, 30, 40, 255), (20, 160, 60, 255), (30, 40, 220, 255), (250, 250, 0, 255)]
bw = [(0, 0, 0, 255), (255, 255, 255, 255)]
soft = [(200, 30, 40, 255), (20, 160, 60, 128), (30, 40, 220, 40)]
for name, colours in (('four', four), ('bw', bw), ('soft', soft)):
    for size in (16, 32, 48):
        pattern(colours, size).save(f'{d}/{name}{size}.png')
for size in (16, 48):
    pattern(soft, size).save(f'{d}/pil_bmp{size}.ico', sizes=[(size, size)], bitmap_format='bmp')
    pattern(soft, size).save(f'{d}/pil_png{size}.ico', sizes=[(size, size)])
pattern(soft, 256).save(f'{d}/pil_png256.ico', sizes=[(256, 256)])
for bits, name in ((1, 'bw'), (4, 'four'), (8, 'four'), (24, 'four'), (32, 'soft')):
    subprocess.run(['icotool', '-c', '-b', str(bits), '-o', f'{d}/ico_{bits}.ico', f'{d}/{name}32.png'], check=True)
subprocess.run(['icotool', '-c', '-o', f'{d}/ico_raw.ico', '-r', f'{d}/soft48.png'], check=True)
)");
  QString out;
  ASSERT_EQ(test::RunProgram("/usr/bin/python3", {"-c", script, dir}, &out), 0) << out.toStdString();
  struct Case {
    const char* file;
    const char* source;  // the PNG the tool was given
    int bits;
  };
  // Each case names the PNG its icon was made from and the bit count the reader is expected to
  // report.
  const Case cases[] = {{"pil_bmp16.ico", "soft16.png", 32}, {"pil_bmp48.ico", "soft48.png", 32},
                        {"pil_png16.ico", "soft16.png", 32}, {"pil_png48.ico", "soft48.png", 32},
                        {"ico_1.ico", "bw32.png", 1},        {"ico_4.ico", "four32.png", 4},
                        {"ico_8.ico", "four32.png", 8},      {"ico_24.ico", "four32.png", 24},
                        {"ico_32.ico", "soft32.png", 32},    {"ico_raw.ico", "soft48.png", 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    QString why;
    const auto icon = ReadSingleImageIcon(dir + "/" + c.file, &why);
    ASSERT_TRUE(icon.has_value()) << why.toStdString();
    EXPECT_EQ(icon->bitCount, c.bits);
    QImage src(dir + "/" + c.source);
    src = src.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon->width, src.width());
    ASSERT_EQ(icon->height, src.height());
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const QRgb want = src.pixel(x, y);
        // The reader's mask and alpha arrays are stored row by row from the top, width entries per
        // row.
        const size_t i = static_cast<size_t>(y) * icon->width + x;
        // A pixel counts as transparent when its mask bit is set or, if the icon has alpha, when
        // that alpha is 0.
        const bool transparent = icon->transparent[i] || (!icon->alpha.empty() && icon->alpha[i] == 0);
        ASSERT_EQ(transparent, qAlpha(want) == 0) << x << "," << y;
        if (transparent) continue;
        if (!icon->alpha.empty()) ASSERT_EQ(icon->alpha[i], qAlpha(want)) << x << "," << y;
        // Colours must match exactly, so no rounding by the reader is allowed.
        ASSERT_EQ(FromQRgb(icon->colour.pixel(x, y)), FromQRgb(want)) << x << "," << y;
      }
  }
  // The 256 x 256 PNG icon opens through the program's own path.
  uint8_t kind = 0;
  ASSERT_TRUE(NowOpenIconFile(dir + "/", "pil_png256.ico", kind));
  EXPECT_EQ(W().Icon().Width, 256);
  EXPECT_EQ(W().Icon().BitCount, 32);
  // Pixel (0, 0) lies in the transparent triangle, so its alpha of 0 shows as white.
  EXPECT_EQ(W().Pic_TempXP.Point(0, 0), 0xFFFFFF);  // alpha 0 shown white in the alpha picture
}

}  // namespace
