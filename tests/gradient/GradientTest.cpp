// The gradient engine: the colour ramp, the pixels of the linear and shaped
// drags, the commit with its palette and alpha, and the settings files.
#include <QDir>
#include <QFile>
#include <cmath>
#include <set>
#include <vector>

#include "../canvas/DrawingKit.h"
#include "colour/TooManyColours.h"
#include "commands/EditMenuUndo.h"
#include "gradient/ApplyGradient.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientRamp.h"
#include "iconfile/IconWriter.h"
#include "Outside.h"
#include "platform/AppFolder.h"

namespace gly::test {
namespace {

constexpr Rgb kNavy = RGB(0, 0, 255);

// The gradient record with these used colours, a fixed group (so the
// button colours do not replace them) and the given style.
void UseColours(const std::vector<Rgb>& colours, int style = 21) {
  // Resetting to a default record first keeps slots, Transpose or flags set by an earlier case
  // from carrying into the next one.
  GradientColorRecord& g = GradientColor();
  g = GradientColorRecord{};
  for (size_t k = 0; k < colours.size(); ++k) {
    g.Colors[static_cast<long long>(k)] = colours[k];
    g.ColorUsed[static_cast<long long>(k)] = -1;
  }
  g.Style = static_cast<uint8_t>(style);
  g.Group = 1;
  // The rectangular-style test expects FillArea 50 to stop at outline 5 of the 12 that a 24 by 10
  // box yields.
  g.FillArea = 50;
}

Rgb Grey(int v) { return RGB(v, v, v); }

// In every case below the ramp holds length + 2 entries. For black to white with length 4 that is
// 6 entries, 255 / 5 = 51 apart. A half step between two full channels, 127.5, shows as 128.
TEST(GradientRamp, RunsThroughTheUsedSlots) {
  const Rgb r = RGB(255, 0, 0), g = RGB(0, 255, 0), b = RGB(0, 0, 255);
  struct Case {
    const char* name;
    std::vector<Rgb> colours;
    double length;
    bool transpose;
    std::vector<Rgb> ramp;
  };
  const Case cases[] = {
      {"black to white", {kBlack, kWhite}, 4, false, {Grey(0), Grey(51), Grey(102), Grey(153), Grey(204), Grey(255)}},
      {"three colours, last segment lengthened", {r, g, b}, 4, false,
       {r, RGB(128, 128, 0), g, RGB(0, 128, 128), b, b}},
      {"three colours, blue never reached", {r, g, b}, 6, false,
       {r, RGB(191, 64, 0), RGB(128, 128, 0), RGB(64, 191, 0), g, RGB(0, 191, 64), RGB(0, 128, 128), RGB(0, 64, 191)}},
      {"length 0 keeps two colours", {r, g, b}, 0, false, {r, g}},
      {"no used slot", {}, 3, false, {0, 0, 0, 0, 0}},
      {"one used slot", {g}, 2, false, {g, g, g, g}},
      {"transpose reads the slots backwards", {b, g, r}, 4, true, {r, RGB(128, 128, 0), g, RGB(0, 128, 128), b, b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseColours(c.colours);
    // Transpose is stored as -1 for on and 0 for off. The reversed slots {b, g, r} must then give
    // the same ramp as {r, g, b} in the forward case.
    GradientColor().Transpose = c.transpose ? -1 : 0;
    EXPECT_EQ(BuildGradientRamp(c.length, true), c.ramp);
  }
  // Backwards the ramp starts from the last used colour.
  UseColours({kBlack, kWhite});
  // With false as the second argument the same two colours give the 6-entry ramp in reverse order,
  // starting from white.
  EXPECT_EQ(BuildGradientRamp(4, false),
            (std::vector<Rgb>{Grey(255), Grey(204), Grey(153), Grey(102), Grey(51), Grey(0)}));
}

class GradientDrawTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(32, 32, 24, 4); }
  // The commit of a drag as the canvas hands it over.
  bool Drag(double x1, double y1, double x2, double y2) {
    bool tooMany = false;
    // tooMany starts false, so a true return can only come from ApplyGradient setting it through
    // the reference.
    ApplyGradient(x1, y1, x2, y2, tooMany, false, false);
    return tooMany;
  }
  static Rgb Blend(Rgb a, Rgb b, double f) {
    // Each channel is mixed linearly and rounded with nearbyint. Blend(kRed, kNavy, 0.5) gives red
    // 127.5, which rounds to 128, and blue 127.5, also 128.
    auto ch = [f](int p, int q) { return static_cast<int>(std::nearbyint(p * (1 - f) + q * f)); };
    return RGB(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b)));
  }
};

TEST_F(GradientDrawTest, VerticalDragBothWays) {
  UseColours({kRed, kNavy});
  // Rows 4 to 20 are 17 rows, so row y gets fraction (y - 4) / 17. The end row 20 stops at 16/17
  // and never reaches pure navy.
  Drag(5, 4, 5, 20);
  // Only every seventh column (0, 7, 14, 21, 28) is sampled. The band covers the full width
  // whatever the drag's x.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; x += 7) {
      SCOPED_TRACE(testing::Message() << "down, pixel " << x << "," << y);
      if (y < 4 || y > 20) EXPECT_TRUE(Transparent(x, y));
      else EXPECT_TRUE(Opaque(x, y, Blend(kRed, kNavy, (y - 4) / 17.0)));
    }
  // Column 0, far from the drag's x of 5, still starts at pure red.
  EXPECT_TRUE(Opaque(0, 4, kRed));
  EXPECT_TRUE(Opaque(31, 20, Blend(kRed, kNavy, 16 / 17.0)));

  // A fresh run means the reversed drag is checked on an empty canvas, not on top of the first
  // band.
  StartDrawingRun(32, 32, 24, 4);
  UseColours({kRed, kNavy});
  Drag(5, 20, 5, 4);
  // Upward, the rows are the same but the ramp runs the other way. Row 4, the end point, is pure
  // navy, and row 20, the start, gets only 16/17 of the way to red.
  EXPECT_TRUE(Opaque(9, 4, kNavy));
  EXPECT_TRUE(Opaque(9, 20, Blend(kNavy, kRed, 16 / 17.0)));
  EXPECT_TRUE(Transparent(9, 3));
  EXPECT_TRUE(Transparent(9, 21));
}

TEST_F(GradientDrawTest, DiagonalDragPutsLineKOnXPlusYIsKMinusOne) {
  UseColours({kRed, kNavy});
  Drag(0, 0, 31, 31);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      // Pixel (x, y) lies on line x + y + 1 of a 64-step ramp. (0, 0) is already 1/64 from red,
      // and (10, 5) gets 16/64 = 1/4.
      ASSERT_TRUE(Opaque(x, y, Blend(kRed, kNavy, (x + y + 1) / 64.0)));
    }
}

TEST_F(GradientDrawTest, ClickWithoutMovementDrawsNothing) {
  UseColours({kRed, kNavy});
  // The green pixel checks that a zero-length drag also leaves existing paint alone, not just an
  // empty canvas.
  PutPixel(3, 3, kGreen);
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  // Styles 21 to 25 are covered, so no style may draw for a click.
  for (int style = 21; style <= 25; ++style) {
    GradientColor().Style = static_cast<uint8_t>(style);
    Drag(7, 7, 7, 7);
    EXPECT_EQ(W().Pic_Image.Image(), image) << style;
    EXPECT_EQ(W().Pic_Mask.Image(), mask) << style;
  }
}

TEST_F(GradientDrawTest, FilledRectangularDrawsTwelveOutlines) {
  UseColours({kRed, kNavy}, 23);
  Drag(4, 4, 27, 13);
  // R = 11.5: outlines 0 .. 11 of a ramp with N = 12, the innermost
  // (15, 8)-(16, 9).
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Every pixel of the inclusive box from 4 to 27 and 4 to 13 must be painted, and none
      // outside it.
      const bool inside = x >= 4 && x <= 27 && y >= 4 && y <= 13;
      ASSERT_EQ(Transparent(x, y), !inside) << x << "," << y;
    }
  EXPECT_TRUE(Opaque(4, 4, kRed));
  EXPECT_TRUE(Opaque(27, 13, kRed));
  // (5, 9) is one pixel in from the left edge, so it lies on outline 1 and gets 1/12.
  EXPECT_TRUE(Opaque(5, 9, Blend(kRed, kNavy, 1 / 12.0)));
  for (int x : {15, 16})
    for (int y : {8, 9}) EXPECT_TRUE(Opaque(x, y, Blend(kRed, kNavy, 11 / 12.0)));
}

TEST_F(GradientDrawTest, RectangularDrawsOnlyTheOuterFillArea) {
  struct Case {
    int fillArea;
    int innermost;  // the last outline drawn
  };
  // FillArea 50 stops at outline 5 and FillArea 0 draws outline 0 only. Either way the middle of
  // the box stays transparent.
  for (const Case& c : {Case{50, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.fillArea);
    StartDrawingRun(32, 32, 24, 4);
    UseColours({kRed, kNavy}, 22);
    GradientColor().FillArea = static_cast<uint8_t>(c.fillArea);
    Drag(4, 4, 27, 13);
    EXPECT_TRUE(Opaque(4, 4, kRed));
    // The expected colour is the pixel's own, so this checks only that the innermost outline's
    // corner is opaque.
    EXPECT_TRUE(Opaque(4 + c.innermost, 13 - c.innermost, W().Pic_Image.Point(4 + c.innermost, 13 - c.innermost)));
    EXPECT_FALSE(Transparent(4 + c.innermost, 8));
    EXPECT_TRUE(Transparent(5 + c.innermost, 8));  // the middle keeps the icon
    EXPECT_TRUE(Transparent(15, 8));
  }
}

TEST_F(GradientDrawTest, FilledRadialDrawsSixteenRings) {
  UseColours({kRed, kNavy}, 25);
  // The box is 32 by 21 and its middle row is (0 + 20) / 2 = 10. The 16 rings 0 to 15 give ring k
  // the fraction k / 16.
  Drag(0, 0, 31, 20);
  // Ri = 15, aspect 20 / 31: the outer ring touches the left and right
  // edges at the middle row, the rings close in on the centre.
  EXPECT_TRUE(Opaque(0, 10, kRed));
  EXPECT_TRUE(Opaque(31, 10, kRed));
  EXPECT_TRUE(Opaque(15, 10, Blend(kRed, kNavy, 15 / 16.0)));
  EXPECT_TRUE(Opaque(16, 10, Blend(kRed, kNavy, 15 / 16.0)));
  // The box corners fall outside the ellipse, and row 25 lies below the box.
  EXPECT_TRUE(Transparent(0, 0));
  EXPECT_TRUE(Transparent(31, 20));
  EXPECT_TRUE(Transparent(15, 25));
  // Every ring colour is there.
  std::set<Rgb> seen;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) seen.insert(W().Pic_Image.Point(x, y));
  // Each of the 16 ring colours must appear somewhere, so no ring is skipped.
  for (int k = 0; k <= 15; ++k) EXPECT_TRUE(seen.count(Blend(kRed, kNavy, k / 16.0))) << k;
}

TEST_F(GradientDrawTest, StyleOutsideTheTableChangesNothing) {
  // Style 30 is past the 21 to 25 range the other tests draw with.
  UseColours({kRed, kNavy}, 30);
  PutPixel(3, 3, kGreen);
  KeepPictures();
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  // Clearing Changed first means a nonzero value afterwards could only come from this drag.
  W().File().Changed = 0;
  Drag(0, 0, 31, 31);
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  EXPECT_EQ(W().File().Changed, 0);
}

TEST_F(GradientDrawTest, GroupZeroFollowsTheButtonColours) {
  UseColours({kGreen, kGreen});
  // With Group 0 the two green slots are ignored and the button colours are used. On 32 rows, row
  // 31 gets 31/32.
  GradientColor().Group = 0;
  W().CurrentColors[0] = kRed;
  W().CurrentColors[1] = kNavy;
  Drag(5, 0, 5, 31);
  EXPECT_TRUE(Opaque(3, 0, kRed));
  EXPECT_TRUE(Opaque(3, 31, Blend(kRed, kNavy, 31 / 32.0)));
}

// A 32-bit icon: "within selected area" keeps colour, mask and alpha outside
// the drag's rectangle exactly.
TEST_F(GradientDrawTest, WithinSelectedAreaKeepsEverythingOutside) {
  StartDrawingRun(32, 32, 32, 4);
  Workspace& w = W();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Every pixel gets a different colour, and the alpha picture gets a varying grey, so any
      // change to colour or alpha inside or outside the box is detectable.
      PutPixel(x, y, RGB(x * 8, y * 8, 7));
      w.Pic_TempXP.SetPixel(x, y, Grey((x * 7 + y * 3) % 256));
    }
  KeepPictures();
  SyncXpCopy(2);
  w.AlphaDrawColor = Grey(0);
  const QImage image = w.Pic_Image.Image(), mask = w.Pic_Mask.Image(), alpha = w.Pic_TempXP.Image();
  UseColours({kRed, kNavy});
  GradientColor().DrawSelected = -1;
  // The box is 9 columns (4 to 12) by 15 rows (6 to 20), and all 135 pixels must change.
  Drag(4, 6, 12, 20);
  int changed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 4 && x <= 12 && y >= 6 && y <= 20;
      const bool same = w.Pic_Image.Image().pixel(x, y) == image.pixel(x, y) &&
                        w.Pic_Mask.Image().pixel(x, y) == mask.pixel(x, y) &&
                        w.Pic_TempXP.Image().pixel(x, y) == alpha.pixel(x, y);
      if (!inside) ASSERT_TRUE(same) << x << "," << y;
      else changed += same ? 0 : 1;
    }
  EXPECT_EQ(changed, 9 * 15);
  // Comparing Imag_XpCopy[1] with Pic_TempXP checks that the alpha written by the drag is also the
  // stored copy.
  EXPECT_EQ(w.Imag_XpCopy[1].Image(), w.Pic_TempXP.Image());  // the new alpha is the committed one
}

// A full 16-colour palette: the renderer reports the overflow and leaves
// the mark to the too-many-colours handling, which marks the slot unless
// the answer takes the gradient back.
TEST_F(GradientDrawTest, OverflowingPaletteAsksAndEndsMarkedChanged) {
  StartDrawingRun(16, 16, 4, 8);
  Workspace& w = W();
  // All 16 entries are used and none is red or navy, so the gradient's colours cannot be added and
  // the too-many handling must run.
  w.Icon().ColorsUsed = 16;
  for (int k = 0; k < 16; ++k) w.Palette()[kPaletteBase + k] = RGB(k, 1, 1);
  UseColours({kRed, kNavy});
  int asked = 0;
  // The runner stands in for the too-many-colours dialog. It counts each time it is asked and
  // answers with choice 2.
  Dialog3Runner() = [&] {
    ++asked;
    W().Icon().TooManyChoice = 2;  // the most similar palette colours
  };
  ToolClick(kToolGradient);
  // Both marks are cleared first, so the checks after the drag show that the too-many handling set
  // them.
  w.File().Changed = 0;
  w.EditedSinceUndo[w.CurIndex] = 0;
  Pic_Edit_MouseDown(1, 0, At(2), At(1));
  Pic_Edit_MouseMove(1, 0, At(2), At(14));
  Pic_Edit_MouseUp(1, 0, At(2), At(14));
  // The lambda captures the local asked by reference. Clearing the runner keeps a later test from
  // calling it after this frame is gone.
  Dialog3Runner() = nullptr;
  EXPECT_EQ(asked, 1);
  EXPECT_NE(w.File().Changed, 0);
  EXPECT_NE(w.EditedSinceUndo[w.CurIndex], 0);
  // Every pixel holds a palette colour.
  for (int y = 1; y <= 14; ++y) {
    const Rgb c = w.Pic_Image.Point(5, y);
    // Each pixel must be one of the RGB(k, 1, 1) palette entries.
    EXPECT_EQ(RedOf(c) < 16 && GreenOf(c) == 1 && BlueOf(c) == 1, true) << y;
  }
}

// The canvas: a drag with the tool draws, Undo takes it back.
TEST_F(GradientDrawTest, CanvasDragAndUndo) {
  UseColours({kRed, kNavy});
  ToolClick(kToolGradient);
  KeepPictures();
  const QImage before = W().Pic_Image.Image();
  Pic_Edit_MouseDown(1, 0, At(3), At(2));
  Pic_Edit_MouseMove(1, 0, At(3), At(30));
  Pic_Edit_MouseUp(1, 0, At(3), At(30));
  EXPECT_TRUE(Opaque(10, 2, kRed));
  // The drag covers rows 2 to 30, which is 29 rows, so row 30 gets 28/29.
  EXPECT_TRUE(Opaque(10, 30, Blend(kRed, kNavy, 28 / 29.0)));
  MenuEditUndo();
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_TRUE(Transparent(10, 2));
}

// The bucket fills its area with the gradient and leaves the alpha outside
// the area alone.
TEST_F(GradientDrawTest, BucketFillsItsAreaOnly) {
  StartDrawingRun(16, 16, 32, 8);
  Workspace& w = W();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The left half is green and the right half white, so the bucket's area ends at column 7.
      PutPixel(x, y, x < 8 ? kGreen : kWhite);
      w.Pic_TempXP.SetPixel(x, y, Grey(x * 10));
    }
  KeepPictures();
  SyncXpCopy(2);
  const QImage alpha = w.Pic_TempXP.Image();
  UseColours({kRed, kNavy}, 25);
  // FillOn set to -1 makes the bucket fill with the gradient instead of a flat colour.
  BucketGradient().FillOn = -1;
  ToolClick(kToolPaintBucket);
  Click(1, 2, 2);
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) {
      ASSERT_TRUE(Opaque(x, y, kWhite)) << x << "," << y;
      // The right half must keep both its white colour and its own alpha.
      ASSERT_EQ(w.Pic_TempXP.Image().pixel(x, y), alpha.pixel(x, y)) << x << "," << y;
    }
  // The area's box is (0, 0)-(7, 15): the outer ring touches its top
  // edge, the innermost lies at its middle.
  EXPECT_TRUE(Opaque(3, 0, kRed));
  // The area's box is 8 by 16, which gives rings 0 to 7. The middle row 7 therefore carries 7/8.
  EXPECT_TRUE(Opaque(3, 7, Blend(kRed, kNavy, 7 / 8.0)));
}

// The saved icon holds the gradient's pixels as an outside reader sees them.
TEST_F(GradientDrawTest, PillowReadsTheSavedGradient) {
  // The test is skipped when the Pillow reader is not available.
  REQUIRE_OUTSIDE(Outside::Pillow);
  UseColours({kRed, kGreen, kNavy}, 24);
  GradientColor().FillArea = 100;
  Drag(2, 3, 29, 28);
  KeepPictures();
  const QString path = Home() + "/gradient.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0);
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  // The reader prints the size first, then one row per line of 32 hexadecimal RRGGBBAA words.
  ASSERT_EQ(lines.value(0), QStringLiteral("32 32"));
  int drawn = 0;
  for (int y = 0; y < 32; ++y) {
    const QStringList row = lines.value(y + 1).split(' ');
    ASSERT_EQ(row.size(), 32);
    for (int x = 0; x < 32; ++x) {
      const uint32_t rgba = row[x].toUInt(nullptr, 16);
      // For a transparent pixel only a zero alpha is required, since its colour bytes are not
      // defined by the icon.
      if (Transparent(x, y)) {
        EXPECT_EQ(rgba & 0xFF, 0u) << x << "," << y;
        continue;
      }
      const Rgb c = W().Pic_Image.Point(x, y);
      // Red is the top byte and alpha the lowest, so the colour comes from the upper three bytes.
      const Rgb read = RGB(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF);
      ASSERT_EQ(read, c) << x << "," << y;
      ASSERT_EQ(rgba & 0xFF, 0xFFu);
      ++drawn;
    }
  }
  // More than 300 drawn pixels are required, so a save holding almost nothing cannot pass the loop
  // above.
  EXPECT_GT(drawn, 300);
}

// ------------------------------------------------------------ the files ----

class GradientFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    StartDrawingRun(16, 16, 24, 4);
    ResetGradientRecords();
    QDir().mkpath(DataFolder());
    // These distinct colours appear as 010203 and fafbfc at the start of the defaults that
    // SetupGradColor writes.
    W().CurrentColors[0] = RGB(1, 2, 3);
    W().CurrentColors[1] = RGB(250, 251, 252);
  }
  static QString Path(const char* name) { return DataFolder() + "/" + name; }
  static void Write(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  static QByteArray Read(const char* name) {
    QFile f(Path(name));
    // A file that cannot be opened reads as an empty array, which never equals a non-empty
    // expectation.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }
};

TEST_F(GradientFilesTest, FirstStartWritesTheDefaultsAndCopiesTheGroups) {
  // The size 19 is passed explicitly: 17 letters plus the two trailing bytes.
  const QByteArray group("groups of colours\x01\x02", 19);
  Write("Zuzarodatg.dat", group);
  SetupGradColor();
  for (const char* copy : {"Zuzarodatgdef.dat", "TextGradientColor.dat", "TextGradientColorDef.dat"})
    EXPECT_EQ(Read(copy), group) << copy;
  // The colour block is 48 bytes: the two button colours, six zero slots of four bytes, ffffffff,
  // then 12 zero bytes. This puts FillArea at offset 48.
  const QByteArray colours = Hex("01020300" "fafbfc00") + QByteArray(24, '\0') + Hex("ffffffff") + QByteArray(12, '\0');
  // 0x32 = 50 is FillArea, 0x15 = 21 is Style at offset 49, and Group is 0 at 50. Bytes 99 and 100
  // hold FillOn and byte 101 holds Direction, 102 bytes in all.
  const QByteArray gradient = colours + Hex("32150000" "0000" "0000" "ffff") + QByteArray(41, '\0') + Hex("000000");
  EXPECT_EQ(Read("GradientColor.src"), gradient);
  // The text record is 64 bytes. Angle sits at offsets 58 and 59, and 0x0064 = 100 is SizePercent
  // at 60 and 61, both little-endian.
  const QByteArray text = colours + Hex("32150000" "0000" "0000" "0000" "0000" "6400" "0000");
  EXPECT_EQ(Read("TextGradientColor.src"), text);
  // Styles 21, 24 and 30 give pictures 0, 3 and -1 in these tests.
  EXPECT_EQ(GradToolPicture(), 0);
}

TEST_F(GradientFilesTest, GroupFilesAreNeverOverwrittenAndSavesKeepTheRest) {
  Write("Zuzarodatg.dat", "factory");
  Write("Zuzarodatgdef.dat", "mine");
  QByteArray file(102, '\0');
  file[48] = 40;
  file[49] = 24;
  // Bytes 58 onwards hold their own offsets, so any rewrite of them by a save would show.
  for (int k = 58; k < 102; ++k) file[k] = static_cast<char>(k);
  // 0xFFFF at offsets 99 and 100 reads as FillOn -1, and byte 101 sets Direction 5.
  file[99] = static_cast<char>(0xFF);
  file[100] = static_cast<char>(0xFF);
  file[101] = 5;
  Write("GradientColor.src", file);
  SetupGradColor();
  EXPECT_EQ(Read("Zuzarodatgdef.dat"), QByteArray("mine"));
  // The text group is copied from the user's "mine" file, not from the factory file.
  EXPECT_EQ(Read("TextGradientColor.dat"), QByteArray("mine"));
  EXPECT_EQ(GradientColor().Style, 24);
  EXPECT_EQ(GradToolPicture(), 3);
  EXPECT_EQ(BucketGradient().FillOn, -1);
  EXPECT_EQ(BucketGradient().Direction, 5);
  GradientColor().Style = 22;
  SaveGradientColors();
  const QByteArray after = Read("GradientColor.src");
  ASSERT_EQ(after.size(), 102);
  // Saving rewrites the record's leading fields and keeps bytes 58 to 101 as they were.
  EXPECT_EQ(after.mid(58), file.mid(58));
  EXPECT_EQ(static_cast<int>(after[49]), 22);
  // The bucket's writer changes its three bytes only.
  BucketGradient().Direction = 2;
  SaveBucketGradient();
  EXPECT_EQ(Read("GradientColor.src").mid(0, 101), after.mid(0, 101));
  EXPECT_EQ(static_cast<int>(Read("GradientColor.src")[101]), 2);
}

TEST_F(GradientFilesTest, DamagedFilesTakeDefaultsInMemoryOnly) {
  // Too short to hold a record: counts as empty.
  Write("GradientColor.src", QByteArray(30, '\x7f'));
  Write("TextGradientColor.src", QByteArray(63, '\x7f'));
  SetupGradColor();
  EXPECT_EQ(Read("GradientColor.src").size(), 102);
  EXPECT_EQ(GradientColor().Style, 21);
  EXPECT_EQ(TextGradientColor().SizePercent, 100);
  EXPECT_EQ(Read("TextGradientColor.src").size(), 64);

  // Out-of-range fields: defaults in memory, the file as it was.
  QByteArray gradient(102, '\0');
  gradient[48] = static_cast<char>(200);  // FillArea
  gradient[49] = 30;                      // Style
  gradient[50] = static_cast<char>(150);  // Group
  gradient[101] = 9;                      // Direction
  Write("GradientColor.src", gradient);
  QByteArray text(64, '\0');
  // 0x01F4 is 500.
  text[58] = static_cast<char>(0xF4);  // Angle 500
  text[59] = 0x01;
  // 0x7530 is 30000.
  text[60] = 0x30;  // SizePercent 30000
  text[61] = 0x75;
  Write("TextGradientColor.src", text);
  // The reset makes the in-memory values come from this load, not from the defaults of the first
  // load.
  ResetGradientRecords();
  SetupGradColor();
  EXPECT_EQ(GradientColor().FillArea, 50);
  EXPECT_EQ(GradientColor().Group, 0);
  EXPECT_EQ(BucketGradient().Direction, 0);
  EXPECT_EQ(TextGradientColor().Angle, 0);
  EXPECT_EQ(TextGradientColor().SizePercent, 100);
  EXPECT_EQ(GradientColor().Style, 30);  // kept: nothing is drawn with it
  EXPECT_EQ(GradToolPicture(), -1);
  EXPECT_EQ(Read("GradientColor.src"), gradient);
  EXPECT_EQ(Read("TextGradientColor.src"), text);
  // The bucket's writer leaves a short file alone.
  Write("GradientColor.src", QByteArray(80, '\0'));
  SaveBucketGradient();
  EXPECT_EQ(Read("GradientColor.src").size(), 80);
}

}  // namespace
}  // namespace gly::test
