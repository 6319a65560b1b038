// Inverted pixels (XOR white under a set AND bit, as the I-beam cursor has
// them) and palettes that hold no black, through the real main window: a
// cursor made here byte by byte opens with its inverted pixels and is saved
// with the same XOR and AND planes; the inverted colour drawn on the canvas
// is saved as the format defines it, and drawn as transparent where the
// file cannot keep it; a sixteen-colour icon whose table holds no black
// shows what its saved file holds.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <set>

#include "Outside.h"
#include "TestSupport.h"
#include "UndoTestKit.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "document/MenuState.h"
#include "document/Workspace.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconReader.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kWhite = RGB(255, 255, 255);
constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr int kSide = 32;

// The kinds of pixel of the test cursor.
enum Kind { kTransparent, kInverted, kOpaqueBlack, kOpaqueWhite, kColourA, kColourB };

// An I-beam of inverted pixels over a transparent ground, with opaque
// blocks of black, white and two colours in the corners.
Kind KindAt(int x, int y) {
  if ((x >= 14 && x <= 17 && y >= 4 && y <= 27) || ((y == 4 || y == 27) && x >= 10 && x <= 21)) return kInverted;
  if (x < 6 && y < 6) return kColourA;
  if (x >= 26 && y >= 26) return kColourB;
  if (x >= 26 && y < 4) return kOpaqueBlack;
  if (x < 4 && y >= 28) return kOpaqueWhite;
  return kTransparent;
}

// One image's file: the 22-byte header and directory entry (a cursor
// with its hot spot, or an icon), then the BMP image.
struct ImageFile {
  QByteArray bytes;
  int xorAt = 0, xorSize = 0, andAt = 0, andSize = 0;
};

void Le16(QByteArray& b, int at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Le32(QByteArray& b, int at, int64_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// `index(x, y)` gives a pixel's table index (1, 4, 8 bits) or its colour
// (24 bits); `masked(x, y)` its AND bit.
template <typename Index, typename Masked>
ImageFile BuildImageFile(bool cursor, int bits, const std::vector<Rgb>& table, Index index, Masked masked) {
  const int stride = bits == 24 ? (3 * kSide + 3) / 4 * 4 : (bits * kSide + 31) / 32 * 4;
  const int maskStride = (kSide + 31) / 32 * 4;
  const int tableBytes = bits <= 8 ? 4 << bits : 0;
  ImageFile f;
  f.xorSize = stride * kSide;
  f.andSize = maskStride * kSide;
  const int bytesInRes = 40 + tableBytes + f.xorSize + f.andSize;
  QByteArray& b = f.bytes;
  b = QByteArray(22 + bytesInRes, '\0');
  Le16(b, 2, cursor ? 2 : 1);
  Le16(b, 4, 1);
  b[6] = static_cast<char>(kSide);
  b[7] = static_cast<char>(kSide);
  b[8] = static_cast<char>(bits == 1 ? 2 : bits == 4 ? 16 : 0);
  Le16(b, 10, cursor ? 5 : 1);  // the hot spot (5, 7) of a cursor
  Le16(b, 12, cursor ? 7 : bits);
  Le32(b, 14, bytesInRes);
  Le32(b, 18, 22);
  Le32(b, 22, 40);
  Le32(b, 26, kSide);
  Le32(b, 30, 2 * kSide);
  Le16(b, 34, 1);
  Le16(b, 36, bits);
  Le32(b, 42, f.xorSize + f.andSize);
  for (size_t k = 0; k < table.size(); ++k) {
    b[62 + 4 * static_cast<int>(k)] = static_cast<char>(BlueOf(table[k]));
    b[63 + 4 * static_cast<int>(k)] = static_cast<char>(GreenOf(table[k]));
    b[64 + 4 * static_cast<int>(k)] = static_cast<char>(RedOf(table[k]));
  }
  f.xorAt = 62 + tableBytes;
  f.andAt = f.xorAt + f.xorSize;
  auto* p = reinterpret_cast<uint8_t*>(b.data());
  for (int y = 0; y < kSide; ++y) {
    uint8_t* row = p + f.xorAt + stride * (kSide - 1 - y);
    uint8_t* mrow = p + f.andAt + maskStride * (kSide - 1 - y);
    for (int x = 0; x < kSide; ++x) {
      const uint32_t v = static_cast<uint32_t>(index(x, y));
      switch (bits) {
        case 1: row[x >> 3] |= static_cast<uint8_t>((v & 1) << (7 - (x & 7))); break;
        case 4: row[x >> 1] |= static_cast<uint8_t>((v & 0xF) << ((x & 1) ? 0 : 4)); break;
        case 8: row[x] = static_cast<uint8_t>(v); break;
        default:
          row[3 * x] = static_cast<uint8_t>(BlueOf(static_cast<Rgb>(v)));
          row[3 * x + 1] = static_cast<uint8_t>(GreenOf(static_cast<Rgb>(v)));
          row[3 * x + 2] = static_cast<uint8_t>(RedOf(static_cast<Rgb>(v)));
          break;
      }
      if (masked(x, y)) mrow[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
    }
  }
  return f;
}

// The test cursor at 1, 4, 8 or 24 bits.  Its table (at 8 bits 256
// distinct colours) holds black at 0 and white at 15 (1 at 1 bit);
// transparent pixels are XOR 0 under the AND bit, inverted ones XOR white.
ImageFile IBeamCursor(int bits) {
  std::vector<Rgb> table;
  if (bits == 1) table = {kBlack, kWhite};
  if (bits == 4) table.assign(kStandardColours, kStandardColours + 16);
  if (bits == 8) {
    for (int k = 0; k < 256; ++k) table.push_back(RGB(k, 255 - k, 100));
    table[0] = kBlack;
    table[15] = kWhite;
  }
  auto value = [bits, &table](Kind kind) -> uint32_t {
    const bool mono = bits == 1, palette = bits == 4 || bits == 8;
    switch (kind) {
      case kTransparent:
      case kOpaqueBlack: return 0;
      case kInverted:
      case kOpaqueWhite: return mono ? 1 : palette ? 15 : kWhite;
      case kColourA: return mono ? 1 : palette ? 9 : RGB(255, 0, 0);
      default: return mono ? 0 : bits == 4 ? 12 : bits == 8 ? 200 : RGB(0, 0, 255);
    }
    (void)table;
  };
  return BuildImageFile(
      true, bits, table, [&](int x, int y) { return value(KindAt(x, y)); },
      [](int x, int y) { return KindAt(x, y) == kTransparent || KindAt(x, y) == kInverted; });
}

QByteArray WholeFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class InvertedPixelsWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
    Start();
  }
  void SaveAs(const QString& path, int filterIndex) {
    dialogs_.files.push_back(FileDialogResult{path, filterIndex});
    File(3);
  }
  // What the canvas holds at an icon pixel: "inverted" (white over a white
  // mask), "transparent" (black over a white mask), else RRGGBB.
  static QString Canvas(int x, int y) {
    const Rgb image = W().Pic_Image.Point(x, y), mask = W().Pic_Mask.Point(x, y);
    if (mask == kWhite) return image == kWhite ? "inverted" : image == kBlack ? "transparent" : "xor";
    return QString::asprintf("%02x%02x%02x", RedOf(image), GreenOf(image), BlueOf(image));
  }
  // Every pixel of the file as the outside readers show it matches the
  // canvas: an inverted pixel is white with alpha 0 (XOR white under the
  // AND bit), a transparent one black with alpha 0.  (Pillow reads a
  // cursor's image from a copy typed as an icon: it leaves a cursor's AND
  // mask out.)
  void ExpectFileShowsCanvas(const QString& path) {
    QString asIcon = path;
    QByteArray bytes = WholeFile(path);
    if (bytes.size() > 22 && bytes[2] == 2) {
      asIcon = path + ".ico";
      bytes[2] = 1;
      ASSERT_TRUE(WriteFile(asIcon, bytes));
    }
    for (const QString reader : {QStringLiteral("pillow"), QStringLiteral("icotool")}) {
      SCOPED_TRACE(reader.toStdString());
      const QStringList pixels = ReadImagePixels(reader, reader == QLatin1String("pillow") ? asIcon : path);
      ASSERT_EQ(pixels.size(), kSide * kSide);
      int differ = 0;
      QString first;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
          const QString shown = Canvas(x, y), saved = pixels[y * kSide + x];
          const QString expected = shown == "inverted"      ? QStringLiteral("ffffff00")
                                   : shown == "transparent" ? QStringLiteral("00000000")
                                                            : shown + "ff";
          if (saved != expected && differ++ == 0)
            first = QString::asprintf("(%d, %d) ", x, y) + shown + " saved " + saved;
        }
      EXPECT_EQ(differ, 0) << "the file differs from the canvas, first at " << first.toStdString();
    }
  }
  void TearDown() override {
    Dialog3Runner() = nullptr;
    MainWindowRuns::TearDown();
  }
  // A 32 x 32 icon at 4 or 8 bits whose table is full (16 or 256 colours,
  // black first, no white) and whose pixels use every colour, opened.
  void OpenFullTableWithoutWhite(int bits, const QString& name) {
    std::vector<Rgb> table;
    for (int k = 0; k < (1 << bits); ++k)
      table.push_back(bits == 4 ? RGB(k * 15, 200 - k * 10, k % 2 ? 220 : 30) : RGB(k, 255 - k, 100));
    table[0] = kBlack;
    const int entries = 1 << bits;
    const QString path = Home() + "/" + name;
    ASSERT_TRUE(WriteFile(path, BuildImageFile(false, bits, table,
                                               [entries](int x, int y) { return (y * kSide + x) % entries; },
                                               [](int, int) { return false; }).bytes));
    Open(path);
    ASSERT_EQ(W().Icon().BitCount, bits);
    ASSERT_EQ(W().Icon().ColorsUsed, entries);
  }
  // A left click on a cell of the solid colours.
  void PickSolidColour(int cell, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(10 * (cell / 8) + 5, 10 * (cell % 8) + 5);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, editor_->PictureColBut->mapToGlobal(at), button,
                    type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(editor_->PictureColBut, &e);
    }
    QApplication::processEvents();
  }
  // The number the undo counter shows ("Undo: 03").
  int UndoCounter() const { return editor_->LabelUndo[0]->text().section(' ', 1).toInt(); }
  // The icon pixels of one kind.
  static int Count(const QString& what) {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) n += Canvas(x, y) == what;
    return n;
  }

  int asked_ = 0;
};

// A cursor with inverted pixels, made here at each depth that keeps them,
// opened with File > Open and saved with File > Save As: the canvas shows
// the inverted pixels as inverted, the saved cursor holds the XOR and AND
// planes of the original byte for byte, the outside readers see what the
// canvas shows, and our own reader opens the saved cursor as the first.
TEST_F(InvertedPixelsWindow, ACursorWithInvertedPixelsSurvivesOpenAndSave) {
  int inverted = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) inverted += KindAt(x, y) == kInverted;
  for (const int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    const ImageFile made = IBeamCursor(bits);
    const QString original = Home() + QString("/ibeam%1.cur").arg(bits);
    const QString saved = Home() + QString("/saved%1.cur").arg(bits);
    ASSERT_TRUE(WriteFile(original, made.bytes));
    Open(original);
    ASSERT_EQ(W().Icon().Kind, 1);
    ASSERT_EQ(W().Icon().BitCount, bits);
    int missing = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) missing += KindAt(x, y) == kInverted && Canvas(x, y) != "inverted";
    EXPECT_EQ(Count("inverted"), inverted);
    EXPECT_EQ(missing, 0) << "inverted pixels of the cursor that the canvas does not show inverted";
    // The thumbnail and the preview show them inverted over their ground.
    for (const Picture* shown : {&W().Pic_Icons, &PreviewPicture1()}) {
      ASSERT_EQ(shown->Width(), kSide);
      const Rgb ground = shown->Point(8, 8);  // a transparent pixel
      EXPECT_EQ(shown->Point(15, 12), ground ^ kWhite);
    }

    SaveAs(saved, 2);
    const QByteArray file = WholeFile(saved);
    ASSERT_EQ(file.size(), made.bytes.size());
    EXPECT_EQ(file.mid(made.xorAt, made.xorSize), made.bytes.mid(made.xorAt, made.xorSize)) << "XOR plane";
    EXPECT_EQ(file.mid(made.andAt, made.andSize), made.bytes.mid(made.andAt, made.andSize)) << "AND plane";
    EXPECT_EQ(file.left(14), made.bytes.left(14)) << "header and hot spot";
    ExpectFileShowsCanvas(saved);

    Open(saved);
    EXPECT_EQ(Count("inverted"), inverted) << "our own reader";
  }
}

// The cursor at 4 and 24 bits changed to 32 bits with the depth list: the
// alpha rules a 32-bit image, so its inverted pixels become the transparent
// pixels the saved file holds.
TEST_F(InvertedPixelsWindow, ChangingToThirtyTwoBitsMakesInvertedPixelsTransparent) {
  int clear = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) clear += KindAt(x, y) == kInverted || KindAt(x, y) == kTransparent;
  for (const int bits : {4, 24}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    const QString original = Home() + QString("/deep%1.cur").arg(bits);
    ASSERT_TRUE(WriteFile(original, IBeamCursor(bits).bytes));
    Open(original);
    ASSERT_GT(Count("inverted"), 0);
    editor_->ComboColor->setCurrentIndex(4);
    Q_EMIT editor_->ComboColor->activated(4);
    QApplication::processEvents();
    ASSERT_EQ(W().Icon().BitCount, 32);
    EXPECT_EQ(Count("inverted"), 0);
    EXPECT_EQ(Count("transparent"), clear);
    const QString saved = Home() + QString("/deep%1-32.cur").arg(bits);
    SaveAs(saved, 2);
    ExpectFileShowsCanvas(saved);
  }
}

// The inverted colour (the right button of the transparent/inverted pair)
// drawn with the Pencil over black, at each depth: where the file keeps
// inverted pixels the canvas shows them and the saved icon holds XOR white
// under the AND bit (a full sixteen-colour table without white gives up a
// colour for white); at 32 bits the pair offers no inverted colour: the
// right button draws the transparent colour the file holds, and the pair's
// swatch and tall button show that colour.
TEST_F(InvertedPixelsWindow, TheInvertedColourIsSavedAsTheFormatDefinesIt) {
  const struct {
    const char* name;
    int colourOption;  // File > New's colour option; -1: the full table below
    bool kept;
  } cases[] = {{"1 bit", 0, true},  {"4 bits", 1, true},  {"8 bits", 2, true},
               {"24 bits", 3, true}, {"32 bits", 4, false}, {"4 bits, a full table without white", -1, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.colourOption >= 0) {
      FileNewIcon(*editor_, c.colourOption);
    } else {
      // Sixteen greys and colours, none white, each in two columns.
      std::vector<Rgb> table;
      for (int k = 0; k < 16; ++k) table.push_back(RGB(k * 15, 200 - k * 10, k % 2 ? 220 : 30));
      table[0] = kBlack;
      const QString path = Home() + QString("/full%1.ico").arg(n);
      ASSERT_TRUE(WriteFile(path, BuildImageFile(false, 4, table, [](int x, int) { return x / 2; },
                                                 [](int, int) { return false; }).bytes));
      Open(path);
      ASSERT_EQ(W().Icon().ColorsUsed, 16);
    }
    Workspace& w = W();
    SelectOptMouse(0);
    w.CurrentColors[0] = kBlack;
    // A new icon filled black; the full table's black columns filled again
    // (its sixteen colours all stay in use).
    const int fillX = c.colourOption >= 0 ? 20 : 0;
    editor_->ImageDrawtool.at(kToolPaintBucket)->click();
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, fillX, 20);
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, fillX, 20);
    ClickMiddle(editor_->CommandColor0);
    ASSERT_TRUE(OptMouse(1));
    // The right swatch of the pair: the inverted colour's grey only where
    // it can be saved.
    EXPECT_EQ(MouseColourIndicator().PictureMouse.Point(16, 12) == kInvertedSwatchColour, c.kept);
    // The tall button of the pair as it paints itself: its lower cells
    // (the right button's colour) grey only there too, else the upper
    // cells' transparent white.
    const QImage pair = editor_->CommandColor0->grab().toImage();
    const QPoint lower(3, pair.height() - 15);  // within the last cell
    EXPECT_EQ(pair.pixel(lower) == ToQRgb(kInvertedSwatchColour), c.kept);
    EXPECT_EQ(pair.pixel(lower) == qRgb(255, 255, 255), !c.kept);
    PencilStroke(*editor_, 5, Qt::RightButton);
    if (c.kept) {
      EXPECT_EQ(Count("inverted"), 7);
      if (w.Icon().BitCount == 4 || w.Icon().BitCount == 8) {
        // The table holds the white the inverted pixels are saved as.
        bool white = false;
        for (int k = 0; k < std::min(w.Icon().ColorsUsed, 1 << w.Icon().BitCount); ++k)
          white |= w.Palette()[kPaletteBase + k] == kWhite;
        EXPECT_TRUE(white);
        EXPECT_LE(w.Icon().ColorsUsed, 1 << w.Icon().BitCount);
      }
    } else {
      EXPECT_EQ(Count("inverted"), 0);
      EXPECT_EQ(Count("transparent"), 7);
      for (int x = 2; x <= 8; ++x) EXPECT_EQ(w.Pic_TempXP.Point(x, 5), kWhite) << "alpha of " << x;
    }
    const QString saved = Home() + QString("/drawn%1.ico").arg(n++);
    SaveAs(saved, 1);
    ExpectFileShowsCanvas(saved);
    if (c.colourOption < 0) EXPECT_LE(w.Icon().ColorsUsed, 16);
    // Our own reader: the XOR white under the AND bit, opened as inverted.
    const auto read = ReadSingleImageIcon(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->transparent[5 * kSide + 4], 1);
    EXPECT_EQ(FromQRgb(read->colour.pixel(4, 5)) == kWhite, c.kept);
    Open(saved);
    EXPECT_EQ(Count("inverted"), c.kept ? 7 : 0);
  }
}

// An icon whose table holds no black, opened and saved: black takes the
// table's first entry and every pixel shows the colour the saved file
// holds.  At 4 bits the sixteen colours are all in use (red in the first
// two columns); at 1 bit each entry shows the nearer of black and white
// (red and navy, both nearer black, show black and white entry for entry).
TEST_F(InvertedPixelsWindow, APaletteWithoutBlackShowsWhatTheSavedFileHolds) {
  const struct {
    int bits;
    std::vector<Rgb> table;
  } cases[] = {
      {4, {RGB(255, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128), RGB(128, 0, 128),
           RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 128, 0), RGB(0, 255, 0),
           RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)}},
      {1, {RGB(255, 0, 0), RGB(0, 0, 128)}},
      {1, {RGB(250, 250, 250), RGB(10, 10, 10)}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    const int columns = kSide >> c.bits;  // columns per table entry
    const ImageFile made = BuildImageFile(
        false, c.bits, c.table, [columns](int x, int) { return x / columns; }, [](int, int) { return false; });
    const QString path = Home() + QString("/noblack%1.ico").arg(n);
    ASSERT_TRUE(WriteFile(path, made.bytes));
    Open(path);
    Workspace& w = W();
    ASSERT_EQ(w.Icon().BitCount, c.bits);
    EXPECT_EQ(w.Palette()[kPaletteBase], kBlack);
    EXPECT_LE(w.Icon().ColorsUsed, 1 << c.bits) << "the colour panel shows more colours than the file holds";
    // Every pixel shows a colour of the table the file will hold.
    int outside = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Rgb p = w.Pic_Image.Point(x, y);
        bool in = false;
        for (int k = 0; k < std::min(w.Icon().ColorsUsed, 1 << c.bits); ++k) in |= w.Palette()[kPaletteBase + k] == p;
        outside += !in;
      }
    EXPECT_EQ(outside, 0) << "pixels in colours the table does not hold";
    const QString saved = Home() + QString("/noblack-saved%1.ico").arg(n++);
    SaveAs(saved, 1);
    ExpectFileShowsCanvas(saved);
    if (c.bits == 1) {
      // Pixel (0, 0) is entry 0, pixel (31, 0) entry 1.
      const bool nearWhite = c.table[0] == RGB(250, 250, 250);
      EXPECT_EQ(w.Pic_Image.Point(0, 0), nearWhite ? kWhite : kBlack);
      EXPECT_EQ(w.Pic_Image.Point(31, 0), nearWhite ? kBlack : kWhite);
    }
  }
}

// The 24-bit cursor's inverted and transparent pixels copied (Select All,
// Copy) and pasted into a new 32-bit icon, whose file cannot keep inverted
// pixels: whichever paste, and whether the block is first dragged, they
// land transparent on the canvas and fully transparent in the saved file
// (never as the opaque black of an alpha the block does not bring).
TEST_F(InvertedPixelsWindow, PastedInvertedPixelsLandAsWhatTheFileHolds) {
  const QString cursor = Home() + "/paste24.cur";
  ASSERT_TRUE(WriteFile(cursor, IBeamCursor(24).bytes));
  const struct {
    const char* name;
    int command;  // 5 Paste, 6 Paste Opaque
    bool drag;
  } cases[] = {{"Paste", 5, false}, {"Paste, dragged", 5, true}, {"Paste Opaque", 6, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(cursor);
    ASSERT_GT(Count("inverted"), 0);
    editor_->Action(QStringLiteral("Menu_EditSelection"), 9)->trigger();  // Select All
    editor_->Action(QStringLiteral("Menu_EditSelection"), 4)->trigger();  // Copy
    FileNewIcon(*editor_, 4);
    ASSERT_EQ(W().Icon().BitCount, 32);
    editor_->Action(QStringLiteral("Menu_EditSelection"), c.command)->trigger();
    ASSERT_TRUE(W().SelMoving && W().PasteOn);
    if (c.drag) {
      SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1, 1);
      SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 2, 2);
      SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 2, 2);
    }
    EXPECT_EQ(Count("inverted"), 0) << "while the block floats";
    ClickMiddle(editor_->ImageDrawtool.at(kToolPencil));
    QApplication::processEvents();
    ASSERT_FALSE(W().SelMoving || W().PasteOn);
    EXPECT_EQ(Count("inverted"), 0);
    const QString saved = Home() + QString("/pasted%1.ico").arg(n++);
    SaveAs(saved, 1);
    ExpectFileShowsCanvas(saved);
    Open(saved);
    EXPECT_EQ(Count("inverted"), 0) << "our own reader";
  }
}


// The inverted colour drawn into a full table without white (16 colours at
// 4 bits, 256 at 8): the table takes white in its least used colour's
// place; the stroke counts one undo level, as a stroke of a colour does,
// and one Edit > Undo gives back the picture and the table from before it
// (the next Undo the edit before); Redo gives the stroke back.  Each state
// saved shows what the canvas showed.
TEST_F(InvertedPixelsWindow, OneUndoTakesBackAnInvertedStrokeIntoAFullTable) {
  for (const int bits : {4, 8}) {
    SCOPED_TRACE(testing::Message() << bits << " bits");
    OpenFullTableWithoutWhite(bits, QString("full%1.ico").arg(bits));
    const Snap opened = TakeSnap();
    // First a stroke of black, which the table holds.
    PickSolidColour(0);
    PencilStroke(*editor_, 9);
    const Snap before = TakeSnap();
    const int counterBefore = UndoCounter();
    ClickMiddle(editor_->CommandColor0);
    ASSERT_TRUE(OptMouse(1));
    PencilStroke(*editor_, 5, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_EQ(Count("inverted"), 7);
    const Snap stroke = TakeSnap();
    EXPECT_EQ(UndoCounter(), counterBefore + 1) << "one level for the stroke, as for the black one";

    editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();  // Undo
    QApplication::processEvents();
    EXPECT_TRUE(SameSnap(before, TakeSnap())) << "one Undo gives back the icon from before the stroke";
    EXPECT_EQ(Count("inverted"), 0);
    // Each Undo takes back one edit: the next one the black stroke.
    editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(SameSnap(opened, TakeSnap())) << "the second Undo gives back the icon as opened";
    editor_->Action(QStringLiteral("Menu_EditSelection"), 1)->trigger();  // Redo
    QApplication::processEvents();
    ASSERT_TRUE(SameSnap(before, TakeSnap()));
    const QString undone = Home() + QString("/undone%1.ico").arg(bits);
    SaveAs(undone, 1);
    EXPECT_TRUE(SameSnap(before, TakeSnap())) << "the save changed the canvas";
    ExpectFileShowsCanvas(undone);

    editor_->Action(QStringLiteral("Menu_EditSelection"), 1)->trigger();  // Redo
    QApplication::processEvents();
    EXPECT_TRUE(SameSnap(stroke, TakeSnap())) << "Redo gives the stroke and its table back";
    const QString redone = Home() + QString("/redone%1.ico").arg(bits);
    SaveAs(redone, 1);
    ExpectFileShowsCanvas(redone);
    Open(redone);
    EXPECT_EQ(Count("inverted"), 7) << "our own reader";
  }
}

// The transparent/inverted pair chosen with the lower small option beside
// the mouse picture, while a colour is current: it stays chosen stroke
// after stroke (three right clicks draw the inverted colour, or at 32 bits
// the transparent colour the file holds) until a colour is picked.
TEST_F(InvertedPixelsWindow, ThePairChosenWithTheOptionStaysChosenAfterAStroke) {
  const struct {
    int colourOption, bits, cell;  // the solid cell of the block's colour
  } cases[] = {{0, 1, 0}, {1, 4, 12}, {2, 8, 12}, {3, 24, 12}, {4, 32, 12}};
  auto* pair = editor_->findChild<QRadioButton*>(QStringLiteral("Opt_Mouse1"));
  ASSERT_NE(pair, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    FileNewIcon(*editor_, c.colourOption);
    ASSERT_EQ(W().Icon().BitCount, c.bits);
    PickSolidColour(c.cell);
    ASSERT_NE(W().ColorDialogColor, kNoColour);
    const Rgb block = W().CurrentColors[0];
    editor_->ImageDrawtool.at(kToolFilledRectangle)->click();
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2, 2);
    SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 20, 20);
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 20, 20);
    ASSERT_EQ(W().Pic_Image.Point(10, 10), block);
    ClickMiddle(pair);
    QApplication::processEvents();
    ASSERT_TRUE(OptMouse(1));
    editor_->ImageDrawtool.at(kToolPencil)->click();
    const QString drawn = c.bits == 32 ? "transparent" : "inverted";
    for (const int x : {4, 8, 12}) {
      SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, x, 6);
      SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, x, 6);
      QApplication::processEvents();
      EXPECT_TRUE(OptMouse(1)) << "after the click at " << x;
      EXPECT_TRUE(pair->isChecked()) << "after the click at " << x;
      EXPECT_EQ(Canvas(x, 6).toStdString(), drawn.toStdString()) << x;
    }
    const QString saved = Home() + QString("/pair%1.ico").arg(c.bits);
    SaveAs(saved, 1);
    ExpectFileShowsCanvas(saved);
    // A colour picked brings the button colours back.
    PickSolidColour(c.cell);
    EXPECT_TRUE(OptMouse(0));
    EXPECT_FALSE(pair->isChecked());
  }
}

// A gradient dragged into a full sixteen-colour table, with the plain
// button colours or with the transparent/inverted pair chosen: the Gradient
// tool draws the button colours either way, the too-many-colours question
// comes, and whichever answer keeps the gradient, the slot is changed and
// the saved icon holds what the canvas shows (at 8 bits, more than
// sixteen colours).
TEST_F(InvertedPixelsWindow, AGradientIntoAFullTableAsksWhateverTheMouseOption) {
  const struct {
    bool pair;
    int answer;  // 1: the most similar palette colours; 2: a deeper depth
    int bits;
  } cases[] = {{false, 1, 4}, {true, 1, 4}, {true, 2, 8}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pair " << c.pair << ", answer " << c.answer);
    OpenFullTableWithoutWhite(4, QString("gradient%1.ico").arg(n));
    PickSolidColour(12);                  // red on the left button
    PickSolidColour(9, Qt::RightButton);  // and another on the right
    if (c.pair) {
      ClickMiddle(editor_->CommandColor0);
      ASSERT_TRUE(OptMouse(1));
    }
    SetIconChanged(false);
    AnswerTooManyColours(editor_.get(), c.answer, asked_);
    asked_ = 0;
    editor_->ImageDrawtool.at(kToolGradient)->click();
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 0, 0);
    SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 20, 31);
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 20, 31);
    QApplication::processEvents();
    EXPECT_EQ(asked_, 1) << "the too-many-colours question";
    Workspace& w = W();
    EXPECT_EQ(w.Icon().BitCount, c.bits);
    EXPECT_NE(w.File().Changed, 0) << "the gradient is a change to save";
    EXPECT_NE(w.EditedSinceUndo[w.CurIndex], 0);
    std::set<Rgb> shown;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) shown.insert(w.Pic_Image.Point(x, y));
    if (c.bits == 8) EXPECT_GT(shown.size(), 16u);
    else EXPECT_LE(shown.size(), 16u);
    const QString saved = Home() + QString("/gradient-saved%1.ico").arg(n++);
    SaveAs(saved, 1);
    ExpectFileShowsCanvas(saved);
  }
}

}  // namespace
}  // namespace gly
