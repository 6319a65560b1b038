// The 3D effects: the settings file, the button edges from their line
// tables, the drop shadow with its blur, and the dialog's Apply, Undo, OK,
// Cancel and number boxes.
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>

#include "../canvas/DrawingKit.h"
#include "ProgramRun.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "commands/EditMenuUndo.h"
#include "gradient/Dialog3DState.h"
#include "gradient/Effect3D.h"
#include "gradient/forms/Dialog3D.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly::test {
namespace {

Rgb Grey(int v) { return RGB(v, v, v); }

class Effect3DTest : public testing::Test {
 protected:
  void SetUp() override {
    Prompter::Install(&prompter_);
    Dialogs::Install(&dialogs_);
    Start(16, 16, 24);
  }
  void TearDown() override {
    Effect3DFile().Close();
    Dialog3DRunner() = nullptr;
    Dialog3Runner() = nullptr;
    Prompter::Install(nullptr);
    Dialogs::Install(nullptr);
  }
  void Start(int w, int h, int bits) {
    Effect3DFile().Close();
    StartDrawingRun(w, h, bits, 4);
  }
  // The opaque square (x1, y1) .. (x2, y2) in the colour on a transparent icon.
  static void Square(int x1, int y1, int x2, int y2, Rgb c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) PutPixel(x, y, c);
  }
  static Effect3DData Shadow(int x, int y, int t, int d, int s) {
    Effect3DData e;
    e.XOffset = static_cast<int16_t>(x);
    e.YOffset = static_cast<int16_t>(y);
    e.Transparency = static_cast<int16_t>(t);
    e.BlurDepth = static_cast<int16_t>(d);
    e.ShadowSize = static_cast<int16_t>(s);
    return e;
  }
  // The settings file of the data folder, made of these bytes.
  static void SettingsFile(const QByteArray& bytes) { WriteFileBytes(Effect3DFilePath(), bytes); }

  ScriptedPrompter prompter_;
  ScriptedDialogs dialogs_;
};

// ---- the settings file ----

TEST_F(Effect3DTest, RecordRoundTripsFieldByFieldAndShortFilesGiveTheDefaults) {
  Effect3DData d;
  d.ButtonOn = 0;
  d.OptionFlags = {0, -1, 0, 0, -1, 0};
  d.EdgeWidth = 5;
  d.Reserved = 0x5A;
  d.XOffset = -3;
  d.YOffset = 4;
  d.Transparency = 50;
  d.BlurDepth = 6;
  d.ShadowSize = 150;
  d.ShadowColor = RGB(1, 2, 3);
  d.BackgroundColor = RGB(250, 251, 252);
  const QByteArray bytes = Effect3DBytes(d);
  ASSERT_EQ(bytes.size(), 36);
  // Blurring depth at 24 comes before the shadow size at 26.
  EXPECT_EQ(static_cast<uint8_t>(bytes[24]), 6);
  EXPECT_EQ(static_cast<uint8_t>(bytes[26]), 150);
  EXPECT_EQ(static_cast<uint8_t>(bytes[17]), 0x5A);

  const QString path = Home() + "/record.dat";
  WriteFileBytes(path, bytes + QByteArray(100, '\x7f'));
  RecordFile f(path);
  const Effect3DData back = ReadEffect3DData(f);
  EXPECT_EQ(Effect3DBytes(back), bytes);

  for (int length : {0, 20, 35}) {
    SCOPED_TRACE(length);
    WriteFileBytes(path, bytes.left(length));
    RecordFile g(path);
    EXPECT_EQ(Effect3DBytes(ReadEffect3DData(g)), Effect3DBytes(Effect3DData{}));
    EXPECT_EQ(g.Length(), length);  // nothing written by reading
  }
}

TEST_F(Effect3DTest, ShippedFileHoldsTheDefaultsAndFortyTablesOfTheirLineCounts) {
  const QByteArray shipped = WholeFile(ShippedDataFolder() + "/Data/Zuzarodate.dat");
  ASSERT_GE(shipped.size(), 40299);
  EXPECT_EQ(shipped.left(36), Effect3DBytes(Effect3DData{}));
  for (int s = 1; s <= 2; ++s)
    for (int d = 1; d <= 4; ++d)
      for (int e = 1; e <= 5; ++e) {
        const int k = EdgeTableNumber(s, d, e);
        const ButtonEdgeTable t = ParseEdgeTable(shipped.mid(1000 * k - 1, 300));
        const int n = EdgeLineCount(s, e);
        SCOPED_TRACE(k);
        for (int i = 0; i < n; ++i) {
          // Every used line is a real line inside a 32 x 32 icon.
          EXPECT_TRUE(t.X[i][0] != t.X[i][1] || t.Y[i][0] != t.Y[i][1]);
          for (int v : {t.X[i][0], t.X[i][1], t.Y[i][0], t.Y[i][1]}) EXPECT_TRUE(v >= 0 && v <= 31);
        }
      }
}

// ---- the button edges ----

class ButtonEdgeTest : public Effect3DTest {
 protected:
  // A settings file whose table k has lines of colour k * 1000 + i, each a
  // one-pixel dot at (i, 0) .. (i, 0) for i < 25; plus the line given.
  void TableFile(int k, std::vector<std::array<int, 5>> lines) {
    QByteArray f(40299, '\0');
    ButtonEdgeTable t;
    for (size_t i = 0; i < lines.size(); ++i) {
      t.X[i] = {static_cast<int16_t>(lines[i][0]), static_cast<int16_t>(lines[i][2])};
      t.Y[i] = {static_cast<int16_t>(lines[i][1]), static_cast<int16_t>(lines[i][3])};
      t.C[i] = lines[i][4];
    }
    f.replace(1000 * k - 1, 300, EdgeTableBytes(t));
    const QString path = Home() + "/tables.dat";
    WriteFileBytes(path, f);
    file_.Close();
    file_.Open(path);
  }
  static Effect3DData Edge(int style, int direction, int edge) {
    Effect3DData d;
    d.OptionFlags = {0, 0, 0, 0, 0, 0};
    d.OptionFlags[static_cast<size_t>(style - 1)] = -1;
    d.OptionFlags[static_cast<size_t>(1 + direction)] = -1;
    d.EdgeWidth = static_cast<uint8_t>(edge);
    return d;
  }
  RecordFile file_;
};

TEST_F(ButtonEdgeTest, DrawsTheFirstLinesOfTheChosenTable) {
  struct Case {
    int style, direction, edge, table, lines;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 4},  {2, 4, 5, 40, 24}, {1, 1, 2, 2, 4},   {1, 2, 2, 7, 4},
      {1, 3, 2, 12, 4}, {1, 4, 2, 17, 4},  {1, 1, 3, 3, 6},   {2, 1, 1, 21, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    Start(32, 32, 24);
    std::vector<std::array<int, 5>> lines;
    for (int i = 0; i < 25; ++i) lines.push_back({i, 5, i, 7, RGB(10 + i, 20, 30)});  // a short column each
    TableFile(c.table, lines);
    bool full = false;
    DrawButton(Edge(c.style, c.direction, c.edge), file_, full);
    for (int i = 0; i < 25; ++i) {
      const bool drawn = i < c.lines;
      for (int y = 5; y <= 7; ++y) {
        EXPECT_EQ(Opaque(i, y, RGB(10 + i, 20, 30)), drawn) << i << "," << y;
        if (!drawn) EXPECT_TRUE(Transparent(i, y));
      }
    }
  }
}

TEST_F(ButtonEdgeTest, CoordinatesAboveTenMoveWithTheFarEdges) {
  const Rgb c = RGB(200, 10, 10);
  struct Case {
    int side;
    std::array<int, 4> line;
    std::vector<std::pair<int, int>> ends;  // the pixels expected at the ends
    std::vector<std::pair<int, int>> absent;
  };
  const Case cases[] = {
      {48, {0, 31, 31, 31}, {{0, 47}, {47, 47}}, {{0, 31}}},
      {48, {2, 2, 2, 29}, {{2, 2}, {2, 45}}, {{2, 46}}},
      {16, {2, 2, 15, 2}, {{2, 2}, {0, 2}}, {{3, 2}}},  // 15 becomes -1: clipped
      {16, {20, 3, 31, 3}, {{4, 3}, {15, 3}}, {{3, 3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    Start(k.side, k.side, 24);
    TableFile(1, {{k.line[0], k.line[1], k.line[2], k.line[3], c}, {0, 0, 0, 0, c}, {0, 0, 0, 0, c}, {0, 0, 0, 0, c}});
    bool full = false;
    DrawButton(Edge(1, 1, 1), file_, full);
    for (auto [x, y] : k.ends) EXPECT_TRUE(Opaque(x, y, c)) << x << "," << y;
    for (auto [x, y] : k.absent) EXPECT_FALSE(Opaque(x, y, c)) << x << "," << y;
  }
}

// On a 32-bit icon the lines are opaque in the alpha picture too, so that
// the saved file holds them; every other alpha pixel stays.
TEST_F(ButtonEdgeTest, NoStyleOrDirectionDrawsNothingAndTheLinesAreOpaqueInTheAlpha) {
  Start(32, 32, 32);
  W().Pic_TempXP = Picture(32, 32, Grey(100));
  TableFile(1, {{0, 0, 31, 0, RGB(1, 1, 1)}, {0, 0, 0, 31, RGB(1, 1, 1)}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
  const QImage before = W().Pic_Image.Image();
  Effect3DData none = Edge(1, 1, 1);
  none.OptionFlags[0] = 0;
  bool full = false;
  DrawButton(none, file_, full);
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_EQ(W().Pic_TempXP.Image(), Picture(32, 32, Grey(100)).Image());
  DrawButton(Edge(1, 1, 1), file_, full);
  EXPECT_TRUE(Opaque(31, 0, RGB(1, 1, 1)));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(W().Pic_TempXP.Point(x, y), x == 0 || y == 0 ? RGB(0, 0, 0) : Grey(100)) << x << "," << y;
}

TEST_F(ButtonEdgeTest, AnOverflowIsKeptWhenALaterColourFits) {
  // A full 4-bit palette: the first line's colour finds no room, the last
  // one's is already there.  The flag still tells of the overflow.
  Start(32, 32, 4);
  Workspace& w = W();
  w.Icon().ColorsUsed = 16;
  for (int i = 0; i < 16; ++i) w.Palette()[kPaletteBase + i] = Grey(i * 10);
  TableFile(1, {{0, 0, 5, 0, RGB(255, 0, 255)}, {0, 1, 5, 1, Grey(10)}, {0, 2, 5, 2, Grey(20)}, {0, 3, 5, 3, Grey(30)}});
  bool full = false;
  DrawButton(Edge(1, 1, 1), file_, full);
  EXPECT_TRUE(full);
  EXPECT_TRUE(Opaque(3, 0, RGB(255, 0, 255)));  // drawn in its exact colour
}

// ---- the drop shadow ----

// On a 32-bit icon the shadow is the shadow colour with an alpha: laid over
// the background colour it gives the faded colour a 24-bit icon gets, for
// any colours; pixels too faint for an alpha stay transparent.
TEST_F(Effect3DTest, A32BitShadowOverTheBackgroundIsThe24BitShadow) {
  Effect3DData d = Shadow(2, 1, 40, 4, 100);
  d.ShadowColor = RGB(20, 90, 200);
  d.BackgroundColor = RGB(230, 180, 10);
  QImage faded;
  for (int bits : {24, 32}) {
    Start(16, 16, bits);
    W().Pic_TempXP = Picture(16, 16, Grey(255));
    Square(4, 4, 9, 9, RGB(255, 0, 0));
    bool full = false;
    DrawShadow(d, full);
    if (bits == 24) {
      faded = W().Pic_Image.Image();
      continue;
    }
    int written = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        if (x >= 4 && x <= 9 && y >= 4 && y <= 9) continue;
        const Rgb c24 = FromQRgb(faded.pixel(x, y));
        const int a = 255 - RedOf(W().Pic_TempXP.Point(x, y));
        if (W().Pic_Mask.Point(x, y) != 0) {
          ASSERT_EQ(a, 0);
          continue;
        }
        ++written;
        ASSERT_GT(a, 0);
        ASSERT_EQ(W().Pic_Image.Point(x, y), d.ShadowColor);
        auto over = [a](int s, int b) { return (s * a + b * (255 - a)) / 255.0; };
        EXPECT_NEAR(over(RedOf(d.ShadowColor), RedOf(d.BackgroundColor)), RedOf(c24), 1.5);
        EXPECT_NEAR(over(GreenOf(d.ShadowColor), GreenOf(d.BackgroundColor)), GreenOf(c24), 1.5);
        EXPECT_NEAR(over(BlueOf(d.ShadowColor), BlueOf(d.BackgroundColor)), BlueOf(c24), 1.5);
      }
    EXPECT_GT(written, 20);
  }
}

TEST_F(Effect3DTest, ShadowOfASquareFallsExactlyWhereTheOffsetsMoveIt) {
  Square(4, 4, 9, 9, RGB(255, 0, 0));
  const Effect3DData d = Shadow(2, 2, 0, 0, 100);
  bool full = false;
  DrawShadow(d, full);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool square = x >= 4 && x <= 9 && y >= 4 && y <= 9;
      const bool shadow = !square && ((x >= 10 && x <= 11 && y >= 6 && y <= 11) || (x >= 6 && x <= 9 && y >= 10 && y <= 11));
      SCOPED_TRACE(testing::Message() << x << "," << y);
      if (square) EXPECT_TRUE(Opaque(x, y, RGB(255, 0, 0)));
      else if (shadow) EXPECT_TRUE(Opaque(x, y, kBlack));
      else EXPECT_TRUE(Transparent(x, y));
    }
  // The work surfaces are left at the icon size, black and white.
  EXPECT_EQ(W().Pic_TempImage.Image(), Picture(16, 16, kBlack).Image());
  EXPECT_EQ(W().Pic_TempMask.Image(), Picture(16, 16, kWhite).Image());
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Effect3DTest, BlurGivesTheWorkedValuesAndCountsOutsideAsBackground) {
  // A 3 x 3 black block in a 5 x 5 canvas, the defaults (T 75, depth 2,
  // background RGB(192, 192, 192)): 9 samples give 144, 4 give 170.5 and so
  // 170, 1 gives 186; outside the canvas counts as background.
  Effect3DData d = Shadow(0, 0, 75, 2, 100);
  Picture canvas(5, 5, Grey(192));
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) canvas.SetPixel(x, y, kBlack);
  Picture out(5, 5, Grey(192));
  Blur3D(d, 2, canvas, out);
  EXPECT_EQ(out.Point(2, 2), Grey(144));
  EXPECT_EQ(out.Point(1, 1), Grey(170));
  EXPECT_EQ(out.Point(0, 0), Grey(186));
  EXPECT_EQ(out.Point(0, 2), Grey(176));

  // Depth 0 and 1: radius 0 and 1.
  Picture one(5, 5, Grey(192));
  Blur3D(Shadow(0, 0, 0, 0, 100), 0, canvas, one);
  EXPECT_EQ(one.Point(1, 1), kBlack);
  EXPECT_EQ(one.Point(0, 0), Grey(192));
  Blur3D(Shadow(0, 0, 75, 1, 100), 1, canvas, one);
  EXPECT_EQ(one.Point(1, 1), Grey(170));
}

TEST_F(Effect3DTest, WindowsWithoutShadowKeepTheBackgroundAndChannelsStayInRange) {
  // At transparency 50 a pure-background window used to come out one off
  // the background (193 gave 192, white overflowed), turning every
  // transparent pixel the blur reaches opaque.
  for (Rgb back : {Grey(193), kWhite, RGB(255, 193, 0)}) {
    SCOPED_TRACE(back);
    Start(16, 16, 24);
    Square(6, 6, 9, 9, kRed);
    Effect3DData d = Shadow(1, 1, 50, 2, 100);
    d.BackgroundColor = back;
    bool full = false;
    DrawShadow(d, full);
    EXPECT_TRUE(Transparent(0, 0));
    EXPECT_TRUE(Transparent(15, 15));
    EXPECT_TRUE(Transparent(3, 12));
    // Next to the square the shadow shows, half faded.
    const Rgb near = W().Pic_Image.Point(10, 10);
    EXPECT_TRUE(Opaque(10, 10, near));
    EXPECT_NE(near, back);
  }
}

TEST_F(Effect3DTest, ShadowOnlyFringesUnderTheIconWithoutOffsets) {
  // The icon fills all but its last row and column: with X = Y = 0 the
  // blurred fringe reaches them.
  Square(0, 0, 14, 14, kRed);
  bool full = false;
  DrawShadow(Shadow(0, 0, 75, 2, 100), full);
  EXPECT_TRUE(Opaque(7, 15, Grey(176)));   // 3 of 9 samples
  EXPECT_TRUE(Opaque(15, 7, Grey(176)));
  EXPECT_TRUE(Opaque(15, 15, Grey(186)));  // 1 of 9
  EXPECT_TRUE(Opaque(14, 14, kRed));       // opaque pixels never change
}

TEST_F(Effect3DTest, ShadowSizeScalesTowardsTheTopLeftAndTooSmallDoesNothing) {
  Start(32, 32, 24);
  Square(16, 16, 31, 31, kRed);
  bool full = false;
  DrawShadow(Shadow(2, 2, 0, 0, 50), full);
  // The lower-right quarter, halved, lands at 8 .. 15 and moves by 2.
  EXPECT_TRUE(Opaque(10, 10, kBlack));
  EXPECT_TRUE(Opaque(15, 15, kBlack));
  EXPECT_TRUE(Transparent(9, 10));
  EXPECT_TRUE(Transparent(10, 9));

  // 16 x 24 % is below 4 pixels: nothing, and nothing said; 25 % draws.
  Start(16, 16, 24);
  Square(4, 4, 9, 9, kRed);
  const QImage before = W().Pic_Mask.Image();
  DrawShadow(Shadow(2, 2, 0, 0, 24), full);
  EXPECT_EQ(W().Pic_Mask.Image(), before);
  DrawShadow(Shadow(2, 2, 0, 0, 25), full);
  EXPECT_TRUE(Opaque(3, 3, kBlack));  // the 4 x 4 shadow's black middle
  EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Effect3DTest, ShadowRefusesIconsWithoutOpaqueOrTransparentPixels) {
  bool full = false;
  DrawShadow(Shadow(2, 2, 75, 2, 100), full);
  Square(0, 0, 15, 15, kRed);
  const QImage all = W().Pic_Image.Image();
  DrawShadow(Shadow(2, 2, 75, 2, 100), full);
  ASSERT_EQ(prompter_.shown.size(), 2u);
  EXPECT_EQ(prompter_.shown[0].text, "No icon data found, 3D Shadow invalid.");
  EXPECT_EQ(prompter_.shown[1].text, "No transparent area found, 3D Shadow invalid.");
  EXPECT_EQ(prompter_.shown[1].icon, MsgIcon::Information);
  EXPECT_EQ(W().Pic_Image.Image(), all);
}

// ---- the dialog ----

class Dialog3DTest : public Effect3DTest {
 protected:
  void SetUp() override {
    Effect3DTest::SetUp();
    Square(4, 4, 9, 9, kRed);
    KeepPictures();
  }
  // Shadow only, no blur, no fading, at (x, y).
  static void ShadowOnly(Dialog3D& d, int x, int y) {
    d.CheckEff[0]->setChecked(false);
    d.CheckEff[1]->setChecked(true);
    d.TextShadow[2]->setText("0");
    d.TextShadow[4]->setText("0");
    d.TextShadow[0]->setText(QString::number(x));
    d.TextShadow[1]->setText(QString::number(y));
  }
  static int Levels() { return UndoState[W().CurIndex].CurLevel; }
};

TEST_F(Dialog3DTest, ApplyTwiceThenOkKeepsOnlyTheSecondTryAndOneUndoLevelLeadsBack) {
  const QImage original = W().Pic_Image.Image();
  const int levels = Levels();
  {
    Dialog3D d;
    EXPECT_TRUE(W().ModalFormOpen);
    EXPECT_TRUE(d.ApplyButton->isEnabled());
    EXPECT_FALSE(d.CommandUndo->isEnabled());
    ShadowOnly(d, 2, 2);
    d.ApplyButton->click();
    EXPECT_TRUE(Opaque(10, 10, kBlack));
    EXPECT_FALSE(d.ApplyButton->isEnabled());
    EXPECT_TRUE(d.CommandUndo->isEnabled());
    ShadowOnly(d, -2, -2);
    d.ApplyButton->click();
    EXPECT_TRUE(Transparent(10, 10));
    EXPECT_TRUE(Opaque(3, 3, kBlack));
    d.Command1->click();
  }
  EXPECT_FALSE(W().ModalFormOpen);
  EXPECT_TRUE(Opaque(3, 3, kBlack));
  EXPECT_TRUE(Transparent(10, 10));
  EXPECT_EQ(W().ImageImageTemp[0].Image(), W().Pic_Image.Image());
  EXPECT_NE(W().File().Changed, 0);
  EXPECT_EQ(Levels(), levels + 1);
  MenuEditUndo();
  EXPECT_EQ(W().Pic_Image.Image(), original);
}

TEST_F(Dialog3DTest, CancelAndTheCloseBoxPutBackPicturesAndPaletteWhileTheSettingsStayWritten) {
  Start(16, 16, 4);
  Square(4, 4, 9, 9, kRed);
  Workspace& w = W();
  w.Icon().ColorsUsed = 2;
  w.Palette()[kPaletteBase] = kBlack;
  w.Palette()[kPaletteBase + 1] = kRed;
  KeepPictures();
  const PaletteRow palette = w.Palette();
  const QImage image = w.Pic_Image.Image(), mask = w.Pic_Mask.Image();
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox);
    Dialog3D d;
    d.TextShadow[0]->setText("3");
    d.ApplyButton->click();
    EXPECT_NE(w.Pic_Image.Image(), image);
    EXPECT_NE(w.Palette().items, palette.items);  // the shadow's greys joined the palette
    if (closeBox) d.close();
    else d.CancelButton->click();
    EXPECT_EQ(w.Pic_Image.Image(), image);
    EXPECT_EQ(w.Pic_Mask.Image(), mask);
    EXPECT_EQ(w.ImageImageTemp[0].Image(), image);
    EXPECT_EQ(w.Palette().items, palette.items);
    EXPECT_EQ(w.Icon().ColorsUsed, 2);
    EXPECT_EQ(static_cast<uint8_t>(WholeFile(Effect3DFilePath())[18]), 3);
  }
}

TEST_F(Dialog3DTest, TheSettingsFileIsWrittenOnlyAtItsRecord) {
  // An empty file stays empty after Cancel and holds 36 bytes after Apply.
  SettingsFile({});
  {
    Dialog3D d;
    EXPECT_EQ(d.Data().Transparency, 75);
    d.CancelButton->click();
  }
  EXPECT_EQ(WholeFile(Effect3DFilePath()).size(), 0);
  {
    Dialog3D d;
    d.ApplyButton->click();
    d.CancelButton->click();
  }
  const QByteArray written = WholeFile(Effect3DFilePath());
  EXPECT_EQ(written, Effect3DBytes(Effect3DData{}));

  // A full file: only bytes 0 .. 35 change, byte 17 keeps its value.
  QByteArray full(40299, '\x33');
  QByteArray record = Effect3DBytes(Effect3DData{});
  record[17] = '\x44';
  full.replace(0, 36, record);
  SettingsFile(full);
  {
    Dialog3D d;
    d.TextShadow[2]->setText("40");
    d.Command1->click();
  }
  const QByteArray after = WholeFile(Effect3DFilePath());
  ASSERT_EQ(after.size(), full.size());
  EXPECT_EQ(after.mid(36), full.mid(36));
  EXPECT_EQ(static_cast<uint8_t>(after[17]), 0x44);
  EXPECT_EQ(static_cast<uint8_t>(after[22]), 40);
}

TEST_F(Dialog3DTest, HalvesRoundToEvenAndADamagedRecordIsShownInRange) {
  Start(32, 32, 24);
  Square(4, 4, 9, 9, kRed);
  Effect3DData damaged;
  damaged.XOffset = 30000;
  damaged.BlurDepth = -5;
  damaged.Transparency = 500;
  SettingsFile(Effect3DBytes(damaged));
  Dialog3D d;
  EXPECT_EQ(d.TextShadow[0]->text(), "16");
  EXPECT_EQ(d.TextShadow[4]->text(), "0");
  EXPECT_EQ(d.TextShadow[2]->text(), "99");
  EXPECT_EQ(d.LabelShadow[6]->text(), "Pixels(-16...16)");
  EXPECT_EQ(d.LabelShadow[10]->text(), "Pixels(0...16)");
  // The bar already stands at the rounded value, so the typed text stays.
  d.TextShadow[0]->setText("12");
  d.TextShadow[0]->setText("12.5");
  d.TextShadow[1]->setText("14");
  d.TextShadow[1]->setText("13.5");
  EXPECT_EQ(d.TextShadow[0]->text(), "12.5");
  d.SaveData();
  EXPECT_EQ(d.Data().XOffset, 12);
  EXPECT_EQ(d.Data().YOffset, 14);
  d.CancelButton->click();
}

TEST_F(Dialog3DTest, NumberBoxesKeepToTheirRangesAndFollowTheirBars) {
  Dialog3D d;  // 16 x 16: X and Y -8 .. 8, depth 0 .. 8
  struct Case {
    int box;
    const char* typed;
    const char* shown;
    int bar;
  };
  const Case cases[] = {
      {0, "12", "8", -8},   {0, "abc", "0", 0},  {0, "-", "-", 0},  {0, "-9", "-8", 8},  {0, "2.7", "3", -3},
      {4, "12", "8", 0},    {4, "-3", "0", 8},   {2, "150", "99", 0}, {3, "7", "7", 193}, {1, "-4", "-4", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    d.TextShadow[static_cast<size_t>(c.box)]->setText(c.typed);
    EXPECT_EQ(d.TextShadow[static_cast<size_t>(c.box)]->text(), c.shown);
    EXPECT_EQ(d.VScrollShadow[static_cast<size_t>(c.box)]->value(), c.bar);
  }
  // A lone minus stands while a negative number is typed, also when the bar
  // stood elsewhere (it moves to 0).
  d.TextShadow[0]->setText("3");
  d.TextShadow[0]->setText("-");
  EXPECT_EQ(d.TextShadow[0]->text(), "-");
  EXPECT_EQ(d.VScrollShadow[0]->value(), 0);
  // Moving a bar down lowers the number.
  d.VScrollShadow[2]->setValue(d.VScrollShadow[2]->value() + 1);
  EXPECT_EQ(d.TextShadow[2]->text(), "98");
  d.CancelButton->click();
}

// Typing "-5" into the X box gives -5 however the box was emptied or
// stood at "0": a minus typed there starts a negative number.
TEST_F(Dialog3DTest, AMinusTypedIntoAnEmptiedOrZeroBoxStartsANegativeNumber) {
  auto type = [](QWidget* w, int key, const QString& text = QString()) {
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, key, Qt::NoModifier, text);
      QCoreApplication::sendEvent(w, &e);
    }
  };
  enum Way { kBackspace, kAtZero, kSelectAll };
  for (const Way way : {kBackspace, kAtZero, kSelectAll}) {
    SCOPED_TRACE(way);
    Dialog3D d;  // 16 x 16: X from -8 to 8
    QLineEdit* box = d.TextShadow[0];
    box->setFocus();
    box->setText(way == kAtZero ? "0" : "3");
    type(box, Qt::Key_End);
    if (way == kBackspace) type(box, Qt::Key_Backspace);
    if (way == kSelectAll) box->selectAll();
    type(box, Qt::Key_Minus, "-");
    type(box, Qt::Key_5, "5");
    EXPECT_EQ(box->text(), "-5");
    EXPECT_EQ(d.VScrollShadow[0]->value(), 5);
    d.CancelButton->click();
  }
}

TEST_F(Dialog3DTest, ButtonStatesFollowTheCheckBoxesAndDirectionPictures) {
  Dialog3D d;
  d.CheckEff[0]->setChecked(false);
  EXPECT_FALSE(d.OptionStyle[0]->isEnabled());
  EXPECT_TRUE(d.ApplyButton->isEnabled());
  d.CheckEff[1]->setChecked(false);
  EXPECT_FALSE(d.ApplyButton->isEnabled());
  EXPECT_FALSE(d.TextShadow[0]->isEnabled());
  // A direction picture still chooses its direction with the group greyed.
  QMouseEvent press(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(d.Imagebut[2], &press);
  EXPECT_TRUE(d.OptionDiret[2]->isChecked());
  EXPECT_TRUE(d.ApplyButton->isEnabled());
  // Apply with both effects off saves the settings and changes nothing else.
  const QImage before = W().Pic_Image.Image();
  d.ApplyButton_Click();
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_EQ(d.ApplyCount(), 0);
  EXPECT_EQ(static_cast<uint8_t>(WholeFile(Effect3DFilePath())[0]), 0);
  d.CancelButton->click();
}

TEST_F(Dialog3DTest, EnterInANumberBoxMovesToTheNextAndPressesNoButton) {
  Dialog3D d;
  d.show();
  QApplication::setActiveWindow(&d);
  d.TextShadow[4]->setFocus();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d.TextShadow[4], &key);
  }
  EXPECT_TRUE(d.TextShadow[0]->hasFocus());
  EXPECT_TRUE(d.isVisible());
  d.CancelButton->click();
}

TEST_F(Dialog3DTest, TheCancelAnswerOfTooManyColorsPutsBackWhatTheDialogFound) {
  Start(16, 16, 4);
  Square(4, 4, 9, 9, kRed);
  Workspace& w = W();
  w.Icon().ColorsUsed = 16;
  for (int i = 0; i < 16; ++i) w.Palette()[kPaletteBase + i] = i == 1 ? kRed : Grey(i * 3);
  KeepPictures();
  const PaletteRow palette = w.Palette();
  const QImage image = w.Pic_Image.Image();
  int asked = 0;
  Dialog3Runner() = [&asked] {
    ++asked;
    Dialog3 q;
    q.Option1[3]->setChecked(true);
    q.OKButton_Click();
  };
  Dialog3D d;
  d.ApplyButton->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w.Pic_Image.Image(), image);
  EXPECT_EQ(w.ImageImageTemp[0].Image(), image);
  EXPECT_EQ(w.Palette().items, palette.items);
  EXPECT_TRUE(d.ApplyButton->isEnabled());
  EXPECT_FALSE(d.CommandUndo->isEnabled());
  d.CancelButton->click();
  EXPECT_EQ(w.Pic_Image.Image(), image);
}

}  // namespace
}  // namespace gly::test
