// The Hammer's strikes on the current slot, and the palette of a palette
// icon brought in step after an effect.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "UndoTestKit.h"
#include "document/Workspace.h"
#include "effects/EffectsState.h"
#include "effects/HammerAt.h"
#include "effects/PaletteAfterEffect.h"

namespace gly {
namespace {

constexpr Rgb kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr Rgb kRed = RGB(200, 30, 40), kGreen = RGB(10, 220, 90), kBlue = RGB(20, 40, 230);
constexpr Rgb kGrey = RGB(192, 192, 192), kOne = RGB(1, 0, 0);

class HammerTest : public testing::Test {
 protected:
  void SetUp() override {
    test::StartUndoRun();
    HammerStroke() = nullptr;
  }
  // The current slot from rows: 'r', 'g', 'b' opaque, '.' transparent.
  // Fully transparent pixels have alpha 0.
  static void SetIcon(int bits, const std::vector<std::string>& rows) {
    test::SetIconFromRows(bits, rows, {{'r', kRed}, {'g', kGreen}, {'b', kBlue}});
    Workspace& w = W();
    for (int y = 0; y < w.Pic_TempXP.Height(); ++y)
      for (int x = 0; x < w.Pic_TempXP.Width(); ++x)
        if (rows[y][x] == '.') w.Pic_TempXP.SetPixel(x, y, kWhite);
  }
  static std::vector<std::string> Uniform(int side, char c) { return std::vector<std::string>(side, std::string(side, c)); }
  // A palette row of the current slot holding `colours`.
  static void SetPalette(std::initializer_list<Rgb> colours) {
    Workspace& w = W();
    int k = 0;
    for (Rgb c : colours) w.Palette()[18 + k++] = c;
    w.Icon().ColorsUsed = k;
  }
  static std::vector<Rgb> Palette() {
    const Workspace& w = W();
    std::vector<Rgb> out;
    for (int k = 0; k < w.Icon().ColorsUsed; ++k) out.push_back(w.PaletteTable[w.CurIndex + 1][18 + k]);
    return out;
  }
  static int Count(Rgb colour) {
    int n = 0;
    const Workspace& w = W();
    for (int y = 0; y < w.Pic_Image.Height(); ++y)
      for (int x = 0; x < w.Pic_Image.Width(); ++x) n += w.Pic_Image.Point(x, y) == colour && w.Pic_Mask.Point(x, y) == kBlack;
    return n;
  }
};

TEST_F(HammerTest, RadiusZeroDrawsNothingButMarksTheSlot) {
  SetIcon(24, Uniform(8, 'r'));
  W().Pic_Image.SetPixel(3, 3, kGreen);
  const QImage image = W().Pic_Image.Image();
  HammerAt(3, 3, 0);
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_TempImage.Image(), image);
  EXPECT_NE(W().EditedSinceUndo[W().CurIndex], 0);
  EXPECT_TRUE(Dialog2().OKButton[2].Enabled);
}

TEST_F(HammerTest, AStrikeInsideAUniformAreaChangesNothing) {
  SetIcon(24, Uniform(32, 'r'));
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  HammerAt(16, 16, 8);
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
}

TEST_F(HammerTest, StrokesCarryTheRimColourInwardsAndStayWithinFourNinthsOfTheRadius) {
  // Left half red, right half green: a strike on the border smears both.
  std::vector<std::string> rows(32, std::string(16, 'r') + std::string(16, 'g'));
  SetIcon(24, rows);
  HammerAt(16, 16, 18);
  int changed = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Rgb now = W().Pic_Image.Point(x, y), was = x < 16 ? kRed : kGreen;
      if (now == was) continue;
      ++changed;
      EXPECT_TRUE(now == kRed || now == kGreen);
      // 4/9 of 18 is 8: no stroke reaches further.
      EXPECT_LE(std::hypot(x - 16, y - 16), 9.0) << x << "," << y;
    }
  EXPECT_GT(changed, 0);
}

TEST_F(HammerTest, TransparentRimsPaintGreyThatBecomesOpaqueAndEntersThePalette) {
  // A 3 x 3 red core in a transparent 16 x 16 icon of 16 colours.
  std::vector<std::string> rows = Uniform(16, '.');
  for (int y = 7; y <= 9; ++y) rows[y].replace(7, 3, "rrr");
  SetIcon(4, rows);
  SetPalette({kBlack, kRed});
  W().EffectID = 116;
  HammerAt(8, 8, 8);
  W().EffectID = -1;
  EXPECT_GT(Count(kGrey), 0);
  // Every pixel whose colour changed is opaque; untouched ones keep their mask.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool wasTransparent = rows[y][x] == '.';
      const Rgb before = wasTransparent ? kBlack : kRed;
      if (W().Pic_Image.Point(x, y) != before) EXPECT_EQ(W().Pic_Mask.Point(x, y), kBlack) << x << "," << y;
      else if (wasTransparent) EXPECT_EQ(W().Pic_Mask.Point(x, y), kWhite) << x << "," << y;
    }
  const std::vector<Rgb> palette = Palette();
  EXPECT_NE(std::find(palette.begin(), palette.end(), kGrey), palette.end());
}

TEST_F(HammerTest, SamplesBeyondTheIconPaintColourOneAndASelectionDoesNotLimitTheStrike) {
  SetIcon(24, Uniform(16, 'r'));
  // A selection far from the strike.
  W().SelActive = -1;
  W().SelX1 = W().SelY1 = 12 * W().ZoomFactor;
  W().SelX2 = W().SelY2 = 14 * W().ZoomFactor;
  HammerAt(0, 0, 10);
  // Pixels near (0, 0), far outside the selection, take the colour 1.
  EXPECT_GT(Count(kOne), 0);
  W().SelActive = 0;
}

TEST_F(HammerTest, APixelThatAStrikeMakesOpaqueOnA32BitIconGetsTheDrawingAlpha) {
  std::vector<std::string> rows = Uniform(16, '.');
  for (int y = 7; y <= 9; ++y) rows[y].replace(7, 3, "rrr");
  SetIcon(32, rows);
  W().AlphaDrawColor = RGB(10, 10, 10);
  W().Pic_TempXP.SetPixel(8, 8, RGB(60, 60, 60));
  HammerAt(8, 8, 8);
  int madeOpaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (rows[y][x] == '.' && W().Pic_Mask.Point(x, y) == kBlack) {
        ++madeOpaque;
        EXPECT_EQ(W().Pic_TempXP.Point(x, y), RGB(10, 10, 10)) << x << "," << y;
      }
  EXPECT_GT(madeOpaque, 0);
  EXPECT_EQ(W().Pic_TempXP.Point(8, 8), RGB(60, 60, 60));  // an opaque pixel keeps its alpha
}

// ---- the palette after an effect ----

TEST_F(HammerTest, EachPaletteModeBringsItsColoursIntoA16ColourIcon) {
  struct Case {
    int mode;
    std::vector<Rgb> added;  // in this order, after red and green
  };
  W().CurrentColors[0] = kBlue;
  W().CurrentColors[1] = RGB(5, 6, 7);
  const Case cases[] = {
      {12, {kGrey}},                      // Diffuse
      {3, {RGB(5, 6, 7)}},                // Replace Colors: the right colour
      {4, {kBlue, RGB(5, 6, 7)}},         // Exchange Colors: both, left first
      {30, {kWhite}},                     // Black and White
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetIcon(4, Uniform(8, 'r'));
    W().CurrentColors[0] = kBlue;
    W().CurrentColors[1] = RGB(5, 6, 7);
    SetPalette({kRed, kGreen});
    W().EffectID = c.mode;  // the effect that ends
    UpdatePaletteAfterEffect(c.mode);
    W().EffectID = -1;
    const std::vector<Rgb> palette = Palette();
    // Each colour comes in, the first before the second.
    std::vector<long> at;
    for (Rgb added : c.added) at.push_back(std::find(palette.begin(), palette.end(), added) - palette.begin());
    for (size_t k = 0; k < at.size(); ++k) {
      EXPECT_LT(at[k], static_cast<long>(palette.size()));
      if (k) EXPECT_LT(at[k - 1], at[k]);
    }
  }
  // A one-shot filter recounts: the palette follows the colours in use.
  SetIcon(4, {"rrbb", "rrbb", "gggg", "...."});
  SetPalette({kBlack, kWhite});
  UpdatePaletteAfterEffect(300);
  std::vector<Rgb> palette = Palette();
  for (Rgb c : {kRed, kGreen, kBlue}) EXPECT_NE(std::find(palette.begin(), palette.end(), c), palette.end());
  // True colour: nothing, whatever the mode.
  SetIcon(24, Uniform(4, 'r'));
  SetPalette({kBlack});
  for (int mode : {3, 4, 12, 30, 300}) {
    UpdatePaletteAfterEffect(mode);
    EXPECT_EQ(Palette(), std::vector<Rgb>{kBlack});
  }
}

}  // namespace
}  // namespace gly
