// The staging of the picture control's filters on the current slot: the
// stage and kind words, the transparency and no-undo flags, the key colour,
// the mask re-run, the alpha repair and the stages that cannot do their work.
#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "UndoTestKit.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectsState.h"
#include "effects/FillTransparent.h"
#include "effects/FilterStaging.h"
#include "platform/PictureControl.h"

namespace gly {
namespace {

constexpr Rgb kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr Rgb kRed = RGB(200, 30, 40), kGreen = RGB(10, 220, 90), kGrey = RGB(200, 200, 200);

class FilterStagingTest : public testing::Test {
 protected:
  void SetUp() override {
    test::StartUndoRun();
    FilterReshapes = false;
    MaskFilterCode = 0;
    wpdlx2().Clear();
  }
  // The current slot: a w x h icon of `bits` from rows ('.' transparent).
  static void SetIcon(int bits, const std::vector<std::string>& rows) {
    test::SetIconFromRows(bits, rows, {{'r', kRed}, {'g', kGreen}, {'s', kGrey}, {'w', kWhite}});
  }
  // The icon as rows: '.' transparent (mask white over black), else the
  // colour's letter; '?' for a colour off the legend, '!' for a mask that
  // is white over a colour.
  static std::vector<std::string> Rows() {
    const Workspace& w = W();
    std::vector<std::string> out;
    for (int y = 0; y < w.Pic_Image.Height(); ++y) {
      std::string row;
      for (int x = 0; x < w.Pic_Image.Width(); ++x) {
        const Rgb c = w.Pic_Image.Point(x, y), m = w.Pic_Mask.Point(x, y);
        if (m == kWhite) row += c == kBlack ? '.' : '!';
        else if (m != kBlack) row += '~';
        else row += c == kRed ? 'r' : c == kGreen ? 'g' : c == kGrey ? 's' : c == kWhite ? 'w' : c == kBlack ? 'k' : '?';
      }
      out.push_back(row);
    }
    return out;
  }
  static bool Marked() { return W().File().Changed != 0 || W().EditedSinceUndo[W().CurIndex] != 0; }
  static int Level() { return UndoState[W().CurIndex].CurLevel; }

  // One filter between the stages, as a one-shot menu command runs it.
  static bool OneShot(FilterMethod m, const QString& kind, const FilterArgs& a = {}, const QString& start = "Start",
                      const QString& end = "End") {
    if (!ApplyWpdFilter(start, true, kind, false)) return false;
    wpdlx2().Filter(m, a);
    return ApplyWpdFilter(end, true, kind, false);
  }
};

TEST_F(FilterStagingTest, StageAndKindWordsTakeAnyCase) {
  const std::vector<std::string> icon = {"rg.", "g.r"};
  for (const char* start : {"start", "START", "Start"}) {
    SCOPED_TRACE(start);
    SetIcon(24, icon);
    ASSERT_TRUE(OneShot(FilterMethod::SwapRedGreen, "color", {}, start, "END"));
    // Red (200, 30, 40) becomes (30, 200, 40); transparent pixels stay.
    EXPECT_EQ(W().Pic_Image.Point(0, 0), RGB(30, 200, 40));
    EXPECT_EQ(Rows()[0].substr(2), ".");
    EXPECT_TRUE(Marked());
  }
  SetIcon(24, icon);
  ASSERT_TRUE(OneShot(FilterMethod::ReflectLeftRight, "sTyLe"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{".gr", "r.g"}));
  // Any other stage does nothing.
  SetIcon(24, icon);
  const int level = Level();
  EXPECT_FALSE(ApplyWpdFilter("Begin", true, "Color", false));
  EXPECT_FALSE(ApplyWpdFilter("", true, "Color", false));
  EXPECT_EQ(Rows(), icon);
  EXPECT_EQ(Level(), level);
  EXPECT_FALSE(Marked());
}

TEST_F(FilterStagingTest, WithoutTheTransparencyFlagTheFilterSeesWhiteAndTheMaskStays) {
  SetIcon(24, {"r.", ".g"});
  const QImage mask = W().Pic_Mask.Image();
  ASSERT_TRUE(ApplyWpdFilter("Start", false, "Style", false));
  EXPECT_EQ(FromQRgb(wpdlx2().Image().pixel(1, 0)), kWhite);
  EXPECT_FALSE(wpdlx2().KeyColour().has_value());
  wpdlx2().Filter(FilterMethod::Invert);
  ASSERT_TRUE(ApplyWpdFilter("End", false, "Style", false));
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  EXPECT_EQ(W().Pic_Image.Point(1, 0), kBlack);  // white inverted
  EXPECT_EQ(W().Pic_Image.Point(0, 0), RGB(55, 225, 215));
}

TEST_F(FilterStagingTest, KeyedPixelsEndTransparentWhereverAStyleFilterMovedThem) {
  // Not reshaping the mask: the transparent pixels travel with the picture,
  // every other pixel is opaque.
  const std::vector<std::string> icon = {"rrrr", "r..g", "r..g", "gggg"};
  SetIcon(24, icon);
  ASSERT_TRUE(OneShot(FilterMethod::ReflectUpDown, "Style"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"gggg", "r..g", "r..g", "rrrr"}));
  SetIcon(24, {"rr..", "rr..", "gggg", "gggg"});
  ASSERT_TRUE(OneShot(FilterMethod::Tile1, "Style", {.i0 = 50}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"r.r.", "gggg", "r.r.", "gggg"}));
  // A reshaping filter also runs on the mask: Mask Ellipse in black on the
  // mask makes the outside opaque there, and its key colour outside the
  // ellipse on the picture makes it transparent.
  SetIcon(24, {"sssss", "sssss", "sssss", "sssss", "sssss"});
  FilterReshapes = true;
  MaskFilterCode = 108;
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Style", false));
  wpdlx2().Filter(FilterMethod::MaskEllipse, {.colour = FillMarkColor});
  ASSERT_TRUE(ApplyWpdFilter("End", true, "Style", false));
  EXPECT_EQ(Rows(), (std::vector<std::string>{".sss.", "sssss", "sssss", "sssss", ".sss."}));
  EXPECT_FALSE(FilterReshapes);
}

TEST_F(FilterStagingTest, TheMaskRunsTheFilterOfItsCode) {
  // Reflect LeftRight on the mask (code 22) with the picture's own run.
  SetIcon(24, {"r.g", "gr."});
  FilterReshapes = true;
  MaskFilterCode = 22;
  ASSERT_TRUE(OneShot(FilterMethod::ReflectLeftRight, "Style"));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"g.r", ".rg"}));
  // Code 18 (Tile2) re-runs nothing: the stored mask comes back and holds
  // the transparent pixels where they were, beside the moved key.
  SetIcon(24, {"r.", "gg"});
  FilterReshapes = true;
  MaskFilterCode = 18;
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Style", false));
  ASSERT_TRUE(ApplyWpdFilterToMask());
  EXPECT_EQ(W().Pic_TempMask.Image(), W().ImageMaskTemp[W().CurIndex].Image());
  wpdlx2().SetImage(W().Pic_TempImage.Image());  // the picture back in the control
  wpdlx2().Filter(FilterMethod::ReflectLeftRight);
  ASSERT_TRUE(ApplyWpdFilter("End", true, "Style", false));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..", "gg"}));
  // The mask of a shake uses the slider value p1 / 1000 (one pixel here;
  // the edge pixel fills the gap).
  SetIcon(24, {"r...........", "gggggggggggg"});
  Dialog2().Slider1Value[1] = 100;
  FilterReshapes = true;
  MaskFilterCode = 216;
  ASSERT_TRUE(OneShot(FilterMethod::ShakeLeftRight, "Style", {.f = 0.1f}));
  EXPECT_EQ(Rows()[0], "rr..........");
}

TEST_F(FilterStagingTest, KeyColourFromTheCandidateSeries) {
  // A palette holding white gives RGB(254, 255, 255).
  SetIcon(8, {"rg", "g."});
  W().Palette()[18] = kWhite;
  W().Palette()[19] = kRed;
  W().Icon().ColorsUsed = 2;
  FillTransparentWithUnusedColor(true);
  EXPECT_EQ(FillMarkColor, RGB(254, 255, 255));
  // A 24-bit icon with every candidate colour and more than 257 colours:
  // the key is none of its colours, and the palette row is left alone.
  std::vector<Rgb> colours;
  for (int r = 255; r >= 1; --r) colours.push_back(RGB(r, 255, 255));
  for (int g = 255; g >= 1; --g) colours.push_back(RGB(0, g, 255));
  for (int b = 255; b >= 1; --b) colours.push_back(RGB(0, 0, b));
  colours.push_back(RGB(255, 254, 255));  // the highest colour left
  Workspace& w = W();
  w.Icon().BitCount = 24;
  w.Icon().Width = 28;
  w.Icon().Height = 28;
  w.Pic_Image = Picture(28, 28, kBlack);
  w.Pic_Mask = Picture(28, 28, kBlack);
  for (size_t k = 0; k < colours.size(); ++k) w.Pic_Image.SetPixel(k % 28, k / 28, colours[k]);
  const PaletteRow before = w.Palette();
  FillTransparentWithUnusedColor(true);
  const std::set<Rgb> used(colours.begin(), colours.end());
  EXPECT_FALSE(used.count(FillMarkColor)) << std::hex << FillMarkColor;
  EXPECT_NE(FillMarkColor, kBlack);
  EXPECT_EQ(FillMarkColor, RGB(254, 254, 255));
  for (int e = 0; e < kPaletteEntries; ++e) EXPECT_EQ(w.Palette()[e], before[e]) << e;
}

TEST_F(FilterStagingTest, AFilterThatMakesTheKeyPunchesNoHole) {
  // White is the key (no pixel is white); the bevel lightens grey 200 by
  // 128 at the top left: white, but it stays an opaque pixel.
  SetIcon(24, {"ssss", "ssss", "ssss", "ssss"});
  FilterReshapes = false;
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Style", false));
  EXPECT_EQ(FillMarkColor, kWhite);
  wpdlx2().Filter(FilterMethod::ButtonizeSmooth, {.i0 = 2});
  ASSERT_TRUE(ApplyWpdFilter("End", true, "Style", false));
  for (const std::string& row : Rows()) EXPECT_EQ(row.find('.'), std::string::npos) << row;
  EXPECT_EQ(W().Pic_Image.Point(0, 0), RGB(254, 255, 255));
}

TEST_F(FilterStagingTest, RestoreAlphaAfterFilter) {
  // A 24-bit icon passes unchanged.
  SetIcon(24, {"rg", "g."});
  W().Pic_TempXP = Picture(2, 2, RGB(9, 9, 9));
  const QImage alpha = W().Pic_TempXP.Image();
  RestoreAlphaAfterFilter();
  EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
  // 32 bits, per pixel: mask, colour before and after, alpha grey before,
  // alpha grey after (AlphaDrawColor 40).
  struct Case { Rgb mask, before, after, alpha, expected; } cases[] = {
      {kWhite, kRed, kBlack, RGB(10, 10, 10), kWhite},          // transparent: alpha 0
      {RGB(230, 230, 230), kRed, kRed, RGB(10, 10, 10), kWhite}, // counts as white
      {kBlack, kRed, kGreen, RGB(10, 10, 10), RGB(40, 40, 40)},  // colour changed
      {kBlack, kRed, kRed, kWhite, RGB(40, 40, 40)},             // opaque over alpha 0
      {kBlack, kRed, kRed, RGB(10, 10, 10), RGB(10, 10, 10)},    // unchanged
      {RGB(1, 0, 0), kRed, kRed, kWhite, kWhite},                // mask not 0: stays
  };
  for (const Case& c : cases) {
    SetIcon(32, {"r"});
    Workspace& w = W();
    w.AlphaDrawColor = RGB(40, 40, 40);
    w.ImageImageTemp[w.CurIndex].SetPixel(0, 0, c.before);
    w.Pic_Image.SetPixel(0, 0, c.after);
    w.Pic_Mask.SetPixel(0, 0, c.mask);
    w.Pic_TempXP.SetPixel(0, 0, c.alpha);
    RestoreAlphaAfterFilter();
    EXPECT_EQ(w.Pic_TempXP.Point(0, 0), c.expected) << std::hex << c.mask << " " << c.after << " " << c.alpha;
    EXPECT_EQ(w.Pic_TempImage.Image(), w.Pic_Image.Image());
  }
}

TEST_F(FilterStagingTest, TheAlphaPictureGoesThroughTheSameFilter) {
  SetIcon(32, {"rg."});
  W().Pic_TempXP.SetPixel(0, 0, RGB(100, 100, 100));
  ASSERT_TRUE(ApplyWpdFilterToAlpha("start"));
  wpdlx2().Filter(FilterMethod::ReflectLeftRight);
  ASSERT_TRUE(ApplyWpdFilterToAlpha("END"));
  EXPECT_EQ(W().Pic_TempXP.Point(2, 0), RGB(100, 100, 100));
  // An end without its start takes nothing back.
  W().Pic_TempXP.SetPixel(2, 0, kBlack);
  EXPECT_FALSE(ApplyWpdFilterToAlpha("END"));
  EXPECT_EQ(W().Pic_TempXP.Point(2, 0), kBlack);
}

TEST_F(FilterStagingTest, AStageThatCannotWorkLeavesTheIconAsItWasAndUnmarked) {
  const std::vector<std::string> icon = {"rg.", "g.r"};
  // A stored picture of another size: no undo level, nothing staged.
  SetIcon(24, icon);
  Workspace& w = W();
  w.ImageImageTemp[w.CurIndex] = Picture(5, 5, kRed);
  const int level = Level();
  EXPECT_FALSE(ApplyWpdFilter("Start", true, "Color", false));
  EXPECT_TRUE(wpdlx2().IsEmpty());
  EXPECT_FALSE(ApplyWpdFilter("End", true, "Color", false));
  EXPECT_EQ(Rows(), icon);
  EXPECT_EQ(Level(), level);
  EXPECT_FALSE(Marked());
  // A missing picture in the control at the end.
  SetIcon(24, icon);
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Color", false));
  wpdlx2().Clear();
  EXPECT_FALSE(ApplyWpdFilter("End", true, "Color", false));
  EXPECT_EQ(Rows(), icon);
  EXPECT_FALSE(Marked());
  // A picture of another size.
  SetIcon(24, icon);
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Color", false));
  wpdlx2().SetImage(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_FALSE(ApplyWpdFilter("End", true, "Color", false));
  EXPECT_EQ(Rows(), icon);
  EXPECT_FALSE(Marked());
  // The control's picture from an earlier call never reaches the icon.
  SetIcon(24, icon);
  ASSERT_TRUE(OneShot(FilterMethod::Invert, "Color"));
  SetIcon(24, icon);
  EXPECT_FALSE(ApplyWpdFilter("End", true, "Color", false));
  EXPECT_EQ(Rows(), icon);
  EXPECT_FALSE(Marked());
  // A 24-bit icon passes a no-undo stage unmarked (the dialog marks it).
  SetIcon(24, icon);
  ASSERT_TRUE(ApplyWpdFilter("Start", true, "Color", true));
  wpdlx2().Filter(FilterMethod::Invert);
  ASSERT_TRUE(ApplyWpdFilter("End", true, "Color", true));
  EXPECT_EQ(W().Pic_Image.Point(0, 0), RGB(55, 225, 215));
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(IsBusyPointer());
}

}  // namespace
}  // namespace gly
