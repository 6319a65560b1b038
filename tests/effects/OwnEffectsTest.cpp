// The program's own effects on the current slot, without the effects
// dialog: the edit rectangle, Color Balance, Brightness / Contrast, Replace
// and Exchange Colors, the per-pixel effects, the runner, Arbitrary Rotation
// and Wave, each on small hand-worked pictures.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "TestSupport.h"
#include "UndoTestKit.h"
#include "canvas/Refresh.h"
#include "colour/DepthFlags.h"
#include "document/Workspace.h"
#include "effects/EditRect.h"
#include "effects/EffectsState.h"
#include "effects/GeometricEffects.h"
#include "effects/PixelEffects.h"
#include "effects/RunEffect.h"

namespace gly {
namespace {

constexpr Rgb kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey192 = RGB(192, 192, 192);
constexpr Rgb kMidGrey = RGB(128, 128, 128);

// One pixel of a fixture: its colour and its mask.
struct Px {
  Rgb colour = kBlack;
  Rgb mask = kBlack;
  bool operator==(const Px&) const = default;
};
void PrintTo(const Px& p, std::ostream* os) { *os << std::hex << "colour " << p.colour << " mask " << p.mask; }

class OwnEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    test::StartUndoRun();
    Dialog2() = EffectsDialogState{};
    SetDiffuseRandom({});
  }
  void TearDown() override {
    Dialog2() = EffectsDialogState{};
    SetDiffuseRandom({});
    DepthToMonochrome() = false;
  }

  // The current slot holds the pictures (rows of pixels), stored and restored
  // as the effects dialog leaves them before an effect runs.
  static void SetIcon(const std::vector<std::vector<Px>>& rows, int bits = 24) {
    const int h = static_cast<int>(rows.size()), wd = static_cast<int>(rows[0].size());
    Picture image(wd, h, kBlack), mask(wd, h, kBlack);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < wd; ++x) {
        image.SetPixel(x, y, rows[y][x].colour);
        mask.SetPixel(x, y, rows[y][x].mask);
      }
    SetPictures(image, mask, bits);
  }
  static void SetPictures(const Picture& image, const Picture& mask, int bits = 24) {
    Workspace& w = W();
    w.Icon().BitCount = static_cast<int16_t>(bits);
    w.Icon().Width = static_cast<int16_t>(image.Width());
    w.Icon().Height = static_cast<int16_t>(image.Height());
    w.Pic_Image.Assign(image.Image());
    w.Pic_Mask.Assign(mask.Image());
    if (bits == 32) w.Pic_TempXP = Picture(image.Width(), image.Height(), kBlack);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    RestoreTempPictures();
  }
  // After an effect: the pixel as the working pictures hold it.
  static Px At(int x, int y) { return Px{W().Pic_Image.Point(x, y), W().Pic_Mask.Point(x, y)}; }
  // The effect with EffectID `id` through the runner.
  static void Run(int id, double param) {
    W().EffectID = id;
    RestoreTempPictures();
    RunEffect(param);
  }
};

// A picture of distinct colours: pixel (x, y) is colour x + 64 y + 1.
Picture Numbered(int wd, int h) {
  Picture p(wd, h, kBlack);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < wd; ++x) p.SetPixel(x, y, RGB(x + 1, y + 1, 7));
  return p;
}

// ------------------------------------------------------------ rotation ----

struct TurnCase {
  int size;
  float angle;
  // The source pixel that destination (x, y) takes, for an n x n picture.
  std::pair<int, int> (*from)(int x, int y, int n);
};

TEST_F(OwnEffectsTest, QuarterTurnsTakeEveryPixelFromItsTurnedPlace) {
  const TurnCase cases[] = {
      {16, 90, [](int x, int y, int n) { return std::pair{n - 1 - y, x}; }},
      {16, 180, [](int x, int y, int n) { return std::pair{n - 1 - x, n - 1 - y}; }},
      {16, 270, [](int x, int y, int n) { return std::pair{y, n - 1 - x}; }},
      {15, 90, [](int x, int y, int n) { return std::pair{n - 1 - y, x}; }},
  };
  for (const TurnCase& c : cases) {
    const Picture source = Numbered(c.size, c.size);
    Picture dest(c.size, c.size, kWhite);
    RotateImage(source, dest, c.angle);
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const auto [sx, sy] = c.from(x, y, c.size);
        ASSERT_EQ(dest.Point(x, y), source.Point(sx, sy))
            << c.size << "x" << c.size << " by " << c.angle << " at (" << x << ", " << y << ")";
      }
  }
}


TEST_F(OwnEffectsTest, FortyFiveDegreesLeaveTheCornersTransparentAlsoInTheAlphaPicture) {
  Picture image(32, 32, RGB(10, 200, 30)), mask(32, 32, kBlack);
  SetPictures(image, mask, 32);
  Workspace& w = W();
  w.Pic_TempXP = Picture(32, 32, RGB(40, 40, 40));  // alpha 215 everywhere
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  Run(107, 45);
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
    EXPECT_EQ(At(x, y).colour, kBlack) << x << "," << y;
    EXPECT_EQ(At(x, y).mask, kWhite) << x << "," << y;
    EXPECT_EQ(w.Pic_TempXP.Point(x, y), kWhite) << "saved as opaque black otherwise";
  }
  EXPECT_EQ(At(16, 16).colour, RGB(10, 200, 30));
  EXPECT_EQ(At(16, 16).mask, kBlack);
  EXPECT_EQ(w.Pic_TempXP.Point(16, 16), RGB(40, 40, 40));
}

TEST_F(OwnEffectsTest, ANonSquareIconTurnsInsideItsOwnFrame) {
  // 6 wide, 2 high by 90: destination (3 + i, j) takes source (3 - j, 1 + i),
  // so only the two middle columns find their pixels; the outer columns are
  // uncovered and become transparent.
  const Picture image = Numbered(6, 2);
  SetPictures(image, Picture(6, 2, kBlack));
  Run(107, 90);
  EXPECT_EQ(W().Pic_Image.Width(), 6);
  EXPECT_EQ(W().Pic_Image.Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x <= 3; ++x) EXPECT_EQ(At(x, y), (Px{image.Point(3 - y, 1 + x - 3), kBlack})) << x << "," << y;
  for (int y = 0; y < 2; ++y)
    for (int x : {0, 1, 5}) EXPECT_EQ(At(x, y), (Px{kBlack, kWhite})) << x << "," << y;
}

// ------------------------------------------------------------ edit rect ----

TEST_F(OwnEffectsTest, EditRectangleIsTheSelectionInEitherDragDirectionElseTheWholeIcon) {
  SetPictures(Picture(9, 9, kBlack), Picture(9, 9, kBlack));
  Workspace& w = W();
  w.ZoomFactor = 10;
  w.Pic_Edit = Picture(90, 90, kWhite);
  int16_t x1, y1, x2, y2;
  GetEditRect(x1, y1, x2, y2);
  EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{0, 0, 8, 8}));
  for (const auto& corners : {std::vector<int>{20, 30, 60, 80}, std::vector<int>{60, 80, 20, 30}}) {
    w.SelActive = kTrue;
    w.SelX1 = corners[0], w.SelY1 = corners[1], w.SelX2 = corners[2], w.SelY2 = corners[3];
    const Picture canvas = w.Pic_Edit;
    GetEditRect(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{2, 3, 5, 7}));
    EXPECT_FALSE(w.Pic_Edit == canvas) << "the outline is inverted off the canvas";
    DrawSelectionRect();
    EXPECT_TRUE(w.Pic_Edit == canvas);
  }
}

// ------------------------------------------------------- colour balance ----

struct ComponentCase {
  const char* what;
  std::vector<int> levels;  // Color Balance: three; Brightness / Contrast: brightness, contrast
  bool transparentBox, forAllColours;
  Px before, after;
};

void RunComponentCases(const std::vector<ComponentCase>& cases) {
  for (const ComponentCase& c : cases) {
    // The pixel under test at (0, 0) beside an untouched opaque one.
    Workspace& w = W();
    Picture image(2, 1, RGB(1, 2, 3)), mask(2, 1, kBlack);
    image.SetPixel(0, 0, c.before.colour);
    mask.SetPixel(0, 0, c.before.mask);
    w.Icon().BitCount = 24;
    w.Icon().Width = 2;
    w.Icon().Height = 1;
    w.Pic_Image.Assign(image.Image());
    w.Pic_Mask.Assign(mask.Image());
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    RestoreTempPictures();
    Dialog2().Check1 = c.transparentBox;
    Dialog2().Check2 = c.forAllColours;
    std::vector<int32_t> l(c.levels.begin(), c.levels.end());
    if (l.size() == 3) ColorBalance(l[0], l[1], l[2]);
    else BrightnessContrast(l[0], l[1]);
    const Px got{w.Pic_Image.Point(0, 0), w.Pic_Mask.Point(0, 0)};
    EXPECT_EQ(got.colour, c.after.colour) << c.what << ": colour " << std::hex << got.colour;
    EXPECT_EQ(got.mask, c.after.mask) << c.what << ": mask " << std::hex << got.mask;
  }
}

TEST_F(OwnEffectsTest, ColorBalanceCases) {
  const Px black{kBlack, kBlack}, clear{kBlack, kWhite};
  RunComponentCases({
      {"level 50 in proportion: 7 -> 10.5 -> 10, 5 -> 7.5 -> 8", {50, 50, 50}, true, false,
       {RGB(7, 5, 7), kBlack}, {RGB(10, 8, 10), kBlack}},
      {"in proportion black stays black", {100, -100, 60}, true, false, black, black},
      {"in proportion: 100 doubles, capped; -100 gives 0", {100, 100, -100}, true, false,
       {RGB(100, 200, 50), kBlack}, {RGB(200, 255, 0), kBlack}},
      {"for all colours: black becomes red", {100, 0, 0}, true, true, black, {RGB(255, 0, 0), kBlack}},
      {"for all colours: 50 -> +127, -50 -> -127, 1 -> +2", {50, -50, 1}, true, true,
       {RGB(0, 200, 0), kBlack}, {RGB(127, 73, 2), kBlack}},
      {"for all colours: -1 -> -2", {-1, 0, 0}, true, true, {RGB(5, 0, 0), kBlack}, {RGB(3, 0, 0), kBlack}},
      {"box unchecked: a transparent pixel starts from grey and turns opaque", {100, 0, 0}, false, true,
       clear, {RGB(255, 192, 192), kBlack}},
      {"box checked: a transparent pixel is left alone", {100, 0, 0}, true, true, clear, clear},
      {"box checked: a grey mask is left alone", {100, 0, 0}, true, true, {RGB(9, 9, 9), kMidGrey},
       {RGB(9, 9, 9), kMidGrey}},
      {"box unchecked: a grey mask keeps its colour as the base and turns opaque", {100, 0, 0}, false, true,
       {RGB(9, 9, 9), kMidGrey}, {RGB(255, 9, 9), kBlack}},
      {"all levels 0: nothing is visited", {0, 0, 0}, false, true, clear, clear},
  });
}

TEST_F(OwnEffectsTest, BrightnessContrastCases) {
  const Px black{kBlack, kBlack}, clear{kBlack, kWhite};
  RunComponentCases({
      {"contrast 50: 7 -> 10.5 -> 10", {0, 50}, true, false, {RGB(7, 7, 7), kBlack}, {RGB(10, 10, 10), kBlack}},
      {"and brightness 1: 11.5 -> 12", {1, 50}, true, false, {RGB(7, 7, 7), kBlack}, {RGB(12, 12, 12), kBlack}},
      {"brightness 100 lifts black unscaled", {100, 0}, true, false, black, {RGB(100, 100, 100), kBlack}},
      {"contrast -100 gives the brightness grey", {30, -100}, true, false, {RGB(200, 10, 90), kBlack},
       {RGB(30, 30, 30), kBlack}},
      {"contrast -100 with a negative brightness gives black", {-10, -100}, true, false,
       {RGB(200, 10, 90), kBlack}, black},
      {"contrast 100 doubles about 0, capped", {0, 100}, true, false, {RGB(0, 100, 128), kBlack},
       {RGB(0, 200, 255), kBlack}},
      {"box unchecked: transparent -> opaque 202 grey", {10, 0}, false, false, clear,
       {RGB(202, 202, 202), kBlack}},
      {"box unchecked: a result equal to the grey still shows as grey", {96, -50}, false, false, clear,
       {kGrey192, kBlack}},
      {"box checked: transparent and grey masks are left alone", {10, 0}, true, false,
       {RGB(9, 9, 9), kMidGrey}, {RGB(9, 9, 9), kMidGrey}},
  });
}

TEST_F(OwnEffectsTest, LevelsOfZeroPutTheStoredPicturesBack) {
  SetIcon({{{RGB(7, 7, 7), kBlack}, {kBlack, kWhite}}});
  Workspace& w = W();
  w.Pic_Image.SetPixel(0, 0, RGB(99, 99, 99));  // a preview left in the working pictures
  w.Pic_Mask.SetPixel(1, 0, kBlack);
  int32_t zero = 0, zero2 = 0, zero3 = 0;
  ColorBalance(zero, zero2, zero3);
  EXPECT_TRUE(w.Pic_Image == w.ImageImageTemp[0]);
  EXPECT_TRUE(w.Pic_Mask == w.ImageMaskTemp[0]);
  w.Pic_Image.SetPixel(0, 0, RGB(99, 99, 99));
  BrightnessContrast(zero, zero2);
  EXPECT_TRUE(w.Pic_Image == w.ImageImageTemp[0]);
}

TEST_F(OwnEffectsTest, ColourEffectsWorkOnlyInsideTheSelection) {
  SetPictures(Picture(4, 4, RGB(100, 100, 100)), Picture(4, 4, kBlack));
  Workspace& w = W();
  w.ZoomFactor = 2;
  w.Pic_Edit = Picture(8, 8, kWhite);
  w.SelActive = kTrue;
  w.SelX1 = 2, w.SelY1 = 2, w.SelX2 = 6, w.SelY2 = 4;  // icon pixels (1, 1) and (2, 1)
  int32_t bright = 10, contrast = 0;
  BrightnessContrast(bright, contrast);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(At(x, y).colour, (y == 1 && (x == 1 || x == 2)) ? RGB(110, 110, 110) : RGB(100, 100, 100))
          << x << "," << y;
}

TEST_F(OwnEffectsTest, PixelsMadeOpaqueInA32BitIconGetTheDrawingAlpha) {
  // (0, 0) transparent with alpha 0, (1, 0) opaque with alpha 100.
  SetIcon({{{kBlack, kWhite}, {RGB(50, 50, 50), kBlack}}}, 32);
  Workspace& w = W();
  w.Pic_TempXP.SetPixel(0, 0, kWhite);
  w.Pic_TempXP.SetPixel(1, 0, RGB(155, 155, 155));
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  w.AlphaDrawColor = RGB(20, 20, 20);
  w.EffectID = 1;
  Dialog2().Check1 = false;
  int32_t bright = 10, contrast = 0, zero = 0;
  BrightnessContrast(bright, contrast);
  EXPECT_EQ(At(0, 0), (Px{RGB(202, 202, 202), kBlack}));
  EXPECT_EQ(w.Pic_TempXP.Point(0, 0), RGB(20, 20, 20));
  EXPECT_EQ(w.Pic_TempXP.Point(1, 0), RGB(155, 155, 155)) << "a pixel whose mask stayed keeps its alpha";
  RestoreTempPictures();
  EXPECT_EQ(w.Pic_TempXP.Point(0, 0), kWhite) << "each preview starts from the kept alpha";
  ColorBalance(bright, zero, zero);
  EXPECT_EQ(w.Pic_TempXP.Point(0, 0), RGB(20, 20, 20));
  // A per-pixel effect and the wave, through the runner: (1, 5) is
  // transparent; the wave brings column 1's row 3 down to it, with that
  // pixel's own alpha.
  for (int id : {16, 114}) {
    std::vector<std::vector<Px>> rows(8, std::vector<Px>{{RGB(50, 50, 50), kBlack}, {RGB(60, 60, 60), kBlack}});
    rows[5][1] = {kBlack, kWhite};
    SetIcon(rows, 32);
    w.Pic_TempXP.SetPixel(1, 5, kWhite);
    w.Imag_XpCopy[1] = w.Pic_TempXP;
    Run(id, 1);
    EXPECT_EQ(At(1, 5).mask, kBlack) << id;
    EXPECT_EQ(w.Pic_TempXP.Point(1, 5), id == 114 ? kBlack : RGB(20, 20, 20)) << id;
    EXPECT_EQ(w.Pic_TempXP.Point(0, 5), kBlack) << id;
  }
}

// ------------------------------------------------------ replace colours ----

TEST_F(OwnEffectsTest, ReplaceAndExchangeColours) {
  constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kNearRed = RGB(254, 0, 0);
  struct Case {
    const char* what;
    int effect;
    Rgb first, second;
    std::vector<Rgb> after;  // the five pixels of the row below
  };
  // red, blue, a transparent red, a red under a grey mask, a red off by one
  const std::vector<Px> row{{kRed, kBlack}, {kBlue, kBlack}, {kRed, kWhite}, {kRed, kMidGrey}, {kNearRed, kBlack}};
  const Case cases[] = {
      {"replace red by blue", 3, kRed, kBlue, {kBlue, kBlue, kRed, kBlue, kNearRed}},
      {"exchange in one pass", 4, kRed, kBlue, {kBlue, kRed, kRed, kBlue, kNearRed}},
      {"equal colours: replace", 3, kRed, kRed, {kRed, kBlue, kRed, kRed, kNearRed}},
      {"equal colours: exchange", 4, kBlue, kBlue, {kRed, kBlue, kRed, kRed, kNearRed}},
      {"the transparent swatch replaces nothing", 4, kRed, kNoColour, {kRed, kBlue, kRed, kRed, kNearRed}},
  };
  for (const Case& c : cases) {
    SetIcon({row});
    Workspace& w = W();
    w.EffectID = c.effect;
    w.CurrentColors[0] = c.first;
    w.CurrentColors[1] = c.second;
    ReplaceColors(false, 0, 0, false);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(At(x, 0).colour, c.after[x]) << c.what << " at " << x;
      EXPECT_EQ(At(x, 0).mask, row[x].mask) << c.what << ": the mask never changes";
    }
    EXPECT_EQ(w.EffectID, c.effect);
  }
}

TEST_F(OwnEffectsTest, ReplaceKeepsToTheSelectionAndThePaletteModeOnlyReplaces) {
  constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  const std::vector<Px> row{{kRed, kBlack}, {kRed, kBlack}, {kBlue, kBlack}};
  SetIcon({row});
  Workspace& w = W();
  w.ZoomFactor = 4;
  w.Pic_Edit = Picture(12, 4, kWhite);
  w.SelActive = kTrue;
  w.SelX1 = 4, w.SelY1 = 0, w.SelX2 = 12, w.SelY2 = 4;  // icon columns 1 and 2
  w.EffectID = 4;
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  ReplaceColors(false, 0, 0, false);
  EXPECT_EQ(At(0, 0).colour, kRed) << "outside the selection";
  EXPECT_EQ(At(1, 0).colour, kBlue);
  EXPECT_EQ(At(2, 0).colour, kRed);
  // The dialog leaves the outline off the redrawn canvas; the palette mode
  // draws it again.
  auto plainCanvas = [&] {
    const Picture shown = w.Pic_Edit;
    int x1 = 0, y1 = 0, x2 = 2, y2 = 0;
    RefreshRegion(x1, y1, x2, y2);
    const bool same = shown == w.Pic_Edit;
    w.Pic_Edit = shown;
    return same;
  };
  EXPECT_TRUE(plainCanvas());
  ReplaceColors(true, kBlue, kBlue, false);
  EXPECT_FALSE(plainCanvas());
  // Palette mode over the whole icon while Exchange is the open effect.
  SetIcon({row});
  w.EffectID = 4;
  ReplaceColors(true, kRed, RGB(0, 255, 0), true);
  EXPECT_EQ(w.EffectID, 0);
  EXPECT_EQ(At(0, 0).colour, RGB(0, 255, 0));
  EXPECT_EQ(At(1, 0).colour, RGB(0, 255, 0));
  EXPECT_EQ(At(2, 0).colour, kBlue) << "no exchange in palette mode";
}

// --------------------------------------------------- per-pixel effects ----

struct PixelCase {
  const char* what;
  int effect;
  double s;
  Rgb before, after;
};

TEST_F(OwnEffectsTest, ColourMapsOfOnePixel) {
  const PixelCase cases[] = {
      {"GrayScale: the mean 60.33", 16, 1, RGB(30, 60, 91), RGB(60, 60, 60)},
      {"GrayScale at 2", 16, 2, RGB(30, 60, 91), RGB(30, 30, 30)},
      {"GrayScale at 0 keeps the red", 16, 0, RGB(30, 60, 91), RGB(30, 30, 30)},
      {"Night", 20, 1, RGB(16, 32, 255), RGB(1, 4, 254)},
      {"Night at 0", 20, 0, RGB(16, 32, 255), RGB(16, 32, 255)},
      {"Ice (s + 0.5): 247.5 -> 248", 21, 0.5, RGB(200, 50, 20), RGB(195, 248, 255)},
      {"Aqua, each from the new values", 22, 1, RGB(100, 50, 20), RGB(7, 1, 0)},
      {"Aqua at 0", 22, 0, RGB(100, 50, 20), RGB(100, 50, 20)},
      {"Strange", 23, 1, RGB(10, 0, 50), RGB(108, 145, 95)},
      {"Strange at 0 only lifts green and blue", 23, 0, RGB(10, 0, 50), RGB(10, 1, 1)},
      {"Darkness from the new red", 24, 1, RGB(100, 7, 7), RGB(36, 28, 28)},
      {"Darkness at 0", 24, 0, RGB(100, 7, 7), RGB(100, 100, 100)},
      {"Africa", 25, 1, RGB(100, 128, 64), RGB(32, 8, 1)},
      {"Africa at 0", 25, 0, RGB(100, 128, 64), RGB(100, 128, 64)},
      {"Comic: 70, 17, 6 averaged", 28, 1, RGB(100, 50, 20), RGB(31, 31, 31)},
      {"Comic at 0: the plain mean 56.67", 28, 0, RGB(100, 50, 20), RGB(57, 57, 57)},
      {"Heat", 19, 1, RGB(100, 50, 20), RGB(255, 20, 3)},
      {"Heat: 832320 less 25 x 32767, times 0.01", 19, 100, RGB(255, 0, 0), RGB(131, 0, 0)},
      {"Heat at 0", 19, 0, RGB(100, 50, 20), RGB(100, 50, 20)},
      {"Black and White at 1.25: all below 187.5", 30, 1.25, RGB(187, 187, 187), kBlack},
      {"Black and White at 1.25: one at 188", 30, 1.25, RGB(188, 0, 0), kWhite},
      {"Black and White at 0", 30, 0, kBlack, kWhite},
      {"an effect of no row", 26, 1, RGB(1, 2, 3), RGB(1, 2, 3)},
  };
  for (const PixelCase& c : cases) {
    SetIcon({{{c.before, kBlack}}});
    W().EffectID = c.effect;
    if (c.effect == 19) HeatEffect(c.s, 0, 0, 0, 0);
    else PixelEffects(c.s, 0, 0, 0, 0);
    EXPECT_EQ(W().Pic_TempImage.Point(0, 0), c.after) << c.what << ": got " << std::hex << W().Pic_TempImage.Point(0, 0);
  }
}

TEST_F(OwnEffectsTest, TheTransparentBoxDecidesWhetherTransparentPixelsTakePart) {
  // GrayScale of a transparent pixel: left alone with the box checked; from
  // grey 192 and opaque without it; left alone while converting to
  // monochrome whatever the box.
  for (const auto& [box, mono, after] : {std::tuple{true, false, Px{RGB(0, 0, 9), kWhite}},
                                         std::tuple{false, false, Px{kGrey192, kBlack}},
                                         std::tuple{false, true, Px{RGB(0, 0, 9), kWhite}}}) {
    SetIcon({{{RGB(0, 0, 9), kWhite}}});
    Dialog2().Check1 = box;
    DepthToMonochrome() = mono;
    Run(16, 1);
    EXPECT_EQ(At(0, 0), after) << box << mono;
  }
  DepthToMonochrome() = false;
  // Heat at 0 ends at once: not even the mask changes.
  SetIcon({{{RGB(0, 0, 9), kWhite}}});
  Dialog2().Check1 = false;
  Run(19, 0.0001);
  EXPECT_EQ(At(0, 0).mask, kBlack);
  SetIcon({{{RGB(0, 0, 9), kWhite}}});
  HeatEffect(0, 0, 0, 0, 0);
  EXPECT_EQ(W().Pic_TempMask.Point(0, 0), kWhite);
}

TEST_F(OwnEffectsTest, SharpenReadsNewSamplesAboveLeftAndMinusOneOutside) {
  const Rgb grey100 = RGB(100, 100, 100);
  // A flat 2 x 2 grey 100.  (0, 0) samples outside (red -1, green and blue
  // 0); (1, 1) samples the new (0, 0), and above 1 also (-1, -1).
  struct Case {
    double s;
    Rgb corner, centre;
  } const cases[] = {
      {1, RGB(201, 200, 200), kBlack},                       // centre red 100 - 101 = -1 -> 0
      {0.5, RGB(150, 150, 150), RGB(75, 75, 75)},            // corner red 150.5 -> 150
      {0, grey100, grey100},
      {2, kWhite, kBlack},                                   // centre red 100 - 310 + 202 = -8 -> 0
  };
  for (const Case& c : cases) {
    SetIcon({{{grey100, kBlack}, {grey100, kBlack}}, {{grey100, kBlack}, {grey100, kBlack}}});
    SharpenEffect(c.s, 0, 0, 1, 1);
    EXPECT_EQ(W().Pic_TempImage.Point(0, 0), c.corner) << c.s;
    EXPECT_EQ(W().Pic_TempImage.Point(1, 1), c.centre) << c.s;
  }
}

TEST_F(OwnEffectsTest, NeighbourEffectsAtTheEdges) {
  const Rgb grey100 = RGB(100, 100, 100);
  // Emboss1: a flat area gives 128 s; the last column and row sample -1.
  SetIcon({{{grey100, kBlack}, {grey100, kBlack}}, {{grey100, kBlack}, {grey100, kBlack}}});
  EmbossEffect(1, 0, 0, 1, 1);
  EXPECT_EQ(W().Pic_TempImage.Point(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(W().Pic_TempImage.Point(1, 1), RGB(229, 228, 228));
  SetIcon({{{grey100, kBlack}, {grey100, kBlack}}, {{grey100, kBlack}, {grey100, kBlack}}});
  EmbossEffect(0.5, 0, 0, 0, 0);
  EXPECT_EQ(W().Pic_TempImage.Point(0, 0), RGB(64, 64, 64));
  // Rects of one pixel: its value less a quarter of four -1s.
  struct Case {
    int effect;
    double s;
    std::vector<Rgb> before, after;
  } cases[] = {
      {27, 1, {RGB(10, 0, 0)}, {RGB(9, 0, 0)}},
      {27, 0, {RGB(10, 0, 0)}, {kBlack}},
      // Crazy Lines along a row: (807 - 7) / 8; (100 + 807 - 6) / 8 = 112.625; (113 - 7) / 8 = 13.25.
      {29, 1, {807, 807, 807}, {100, 113, 13}},
      {29, 0, {807, 807, 807}, {kBlack, kBlack, kBlack}},
      // A packed value below 0 shows black.
      {29, 1, {RGB(1, 0, 0)}, {kBlack}},
  };
  for (const Case& c : cases) {
    std::vector<Px> row;
    for (Rgb v : c.before) row.push_back({v, kBlack});
    SetIcon({row});
    W().EffectID = c.effect;
    PixelEffects(c.s, 0, 0, static_cast<int>(row.size()) - 1, 0);
    for (size_t x = 0; x < row.size(); ++x)
      EXPECT_EQ(W().Pic_TempImage.Point(static_cast<int>(x), 0), c.after[x]) << c.effect << " at " << c.s << ", " << x;
  }
}

TEST_F(OwnEffectsTest, DiffuseTakesTheRowThatItsRandomNumbersGive) {
  // One column, red 10..50; d = Int(s q - 2) with q = 5 r: r = 0.5 -> 0,
  // 0 -> -2 (outside: the colour stays; then the new row 0), 0.9 -> 2
  // (outside), 0.2 -> -1 (the new row 3).
  std::vector<float> numbers{0.5f, 0.0f, 0.0f, 0.9f, 0.2f};
  size_t next = 0;
  SetDiffuseRandom([&] { return numbers[next++ % numbers.size()]; });
  SetIcon({{{RGB(10, 0, 0), kBlack}}, {{RGB(20, 0, 0), kBlack}}, {{RGB(30, 0, 0), kBlack}},
           {{RGB(40, 0, 0), kBlack}}, {{RGB(50, 0, 0), kBlack}}});
  DiffuseEffect(1, 0, 0, 0, 4);
  std::vector<int> reds;
  for (int y = 0; y < 5; ++y) reds.push_back(RedOf(W().Pic_TempImage.Point(0, y)));
  EXPECT_EQ(reds, (std::vector<int>{10, 20, 10, 40, 40}));

  // Spread with a seeded source: at 1 every d of -2..2 and no other; at 0.3,
  // which the runner raises to 0.5, only -2..0.  The colour taken tells d.
  std::mt19937 engine(29);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  SetDiffuseRandom([&] { return uniform(engine); });
  for (const auto& [param, high] : {std::pair{1.0, 2}, std::pair{0.3, 0}}) {
    Picture image(1, 200, kBlack);
    for (int y = 0; y < 200; ++y) image.SetPixel(0, y, RGB(0, y, 0));
    SetPictures(image, Picture(1, 200, kBlack));
    // Columns are processed top down, so a sample above holds its new colour:
    // compare with the row it names only where d >= 0 can be told apart.
    double p = param;
    Run(12, p);
    std::set<int> seen;
    for (int y = 2; y < 198; ++y) {
      const int from = GreenOf(At(0, y).colour);
      if (from >= y) seen.insert(from - y);
      else seen.insert(-1);  // taken from above: -1 or -2
    }
    EXPECT_EQ(*seen.begin(), -1) << param;
    EXPECT_EQ(*seen.rbegin(), high) << param;
    EXPECT_EQ(static_cast<int>(seen.size()), high + 2) << param;
  }
}

// ------------------------------------------------------------- runner ----

TEST_F(OwnEffectsTest, TheRunnerRestoresAtZeroRaisesDiffuseAndRunsNothingBelow16) {
  SetIcon({{{RGB(30, 60, 91), kBlack}, {kBlack, kWhite}}});
  Workspace& w = W();
  // 0: the stored pictures come back, nothing runs.
  w.EffectID = 16;
  w.Pic_Image.SetPixel(0, 0, RGB(1, 1, 1));
  w.Pic_TempImage.SetPixel(0, 0, RGB(1, 1, 1));
  double zero = 0;
  RunEffect(zero);
  EXPECT_EQ(At(0, 0).colour, RGB(30, 60, 91));
  // A code below 16 with no routine: the scratch pictures pass unchanged.
  w.EffectID = 5;
  RestoreTempPictures();
  w.Pic_TempImage.SetPixel(0, 0, RGB(2, 2, 2));
  double one = 1;
  RunEffect(one);
  EXPECT_EQ(At(0, 0).colour, RGB(2, 2, 2));
  // Diffuse below 0.5 runs with 0.5, and says so.
  w.EffectID = 12;
  RestoreTempPictures();
  double low = 0.3;
  RunEffect(low);
  EXPECT_EQ(low, 0.5);
}

// --------------------------------------------------------------- wave ----

TEST_F(OwnEffectsTest, WaveMovesColumnsAndTheirTransparency) {
  // 4 x 8: columns 0 and 3 red rows counting 0..7, column 1 transparent
  // above opaque blue rows, column 2 transparent.
  constexpr Rgb kBlue = RGB(0, 0, 200);
  std::vector<std::vector<Px>> rows;
  for (int y = 0; y < 8; ++y)
    rows.push_back({{RGB(y, 0, 0), kBlack},
                    y < 4 ? Px{kBlack, kWhite} : Px{kBlue, kBlack},
                    {kBlack, kWhite},
                    {RGB(y, 3, 0), kBlack}});
  SetIcon(rows);
  Run(114, 1);
  // Column 0: sin 0 = 0, so row y goes to y - 3; the last three rows keep
  // the stored colours.  Column 3: 6 sin 3 - 3 = -2.15, the nearest row 2 up.
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(At(0, y).colour, RGB(y < 5 ? y + 3 : y, 0, 0)) << y;
    EXPECT_EQ(At(3, y).colour, RGB(y < 6 ? y + 2 : y, 3, 0)) << y;
  }
  // Column 1: 6 sin 1 - 3 = 2.05, so row y goes to y + 2: the transparent
  // rows land transparent, the blue ones opaque; rows 0 and 1 stay.
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(At(1, y), y < 6 ? (Px{kBlack, kWhite}) : (Px{kBlue, kBlack})) << y;
  for (int y = 0; y < 8; ++y) EXPECT_EQ(At(2, y), (Px{kBlack, kWhite})) << y;
  // Unchecked box: the colour carried is the picture's own, opaque.
  SetIcon(rows);
  Dialog2().Check1 = false;
  Run(114, 1);
  EXPECT_EQ(At(1, 5), (Px{kBlack, kBlack}));
  EXPECT_EQ(At(1, 7), (Px{kBlue, kBlack}));
  EXPECT_EQ(At(1, 0), (Px{kBlack, kWhite}));
}

TEST_F(OwnEffectsTest, ASelectionLimitsTheWaveButNotTheRotation) {
  Workspace& w = W();
  const Picture image = Numbered(4, 4);
  for (int id : {114, 107}) {
    SetPictures(image, Picture(4, 4, kBlack));
    w.ZoomFactor = 1;
    w.Pic_Edit = Picture(4, 4, kWhite);
    w.SelActive = kTrue;
    w.SelX1 = 0, w.SelY1 = 0, w.SelX2 = 1, w.SelY2 = 4;  // column 0
    Run(id, id == 107 ? 180 : 1);
    int changed = 0, changedOutside = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        if (At(x, y).colour != image.Point(x, y)) {
          ++changed;
          if (x > 0) ++changedOutside;
        }
    EXPECT_GT(changed, 0) << id;
    if (id == 114) EXPECT_EQ(changedOutside, 0);
    else EXPECT_EQ(At(0, 0).colour, image.Point(3, 3)) << "the whole icon turns";
    w.SelActive = kFalse;
  }
}

}  // namespace
}  // namespace gly
