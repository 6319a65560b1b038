// The effects dialog on the current slot, without its window: the set-up
// per effect, the run of one effect, the value boxes and sliders, the
// buttons, the undo levels of one opening, the close and the help anchors.
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "UndoTestKit.h"
#include "canvas/Preview.h"
#include "document/RunFlags.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectState.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "effects/FilterStaging.h"
#include "effects/RunEffect.h"
#include "platform/PictureControl.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

constexpr Rgb kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr Rgb kRed = RGB(200, 30, 40), kGreen = RGB(10, 220, 90);

class EffectsDialogTest : public testing::Test {
 protected:
  // Runs before every test and resets the dialog, its hooks, the preview window and the busy and
  // refused flags, so no test sees state left by an earlier one. The filter watch records each
  // filter call as a (method, arguments) pair in `calls`, which `Calls` and the tests then
  // inspect.
  void SetUp() override {
    test::StartUndoRun();
    Dialog2() = DesignDialog2();
    ResetEffectsDialogHooks();
    ResetPreviewWindow();
    FilterReshapes = false;
    EffectPreviewBusy = false;
    CloseRefused = false;
    wpdlx2().Clear();
    // The lambda captures `this`, so TearDown clears the watch before the fixture goes away.
    FilterCallWatch() = [this](FilterMethod m, const FilterArgs& a) { calls.push_back({m, a}); };
    SetIcon(32, 32, 24);
  }
  // Puts back the plain profile, the "no effect" id -1 and the design state of the dialog, which
  // later tests and the fixture's own SetUp expect to find.
  void TearDown() override {
    FilterCallWatch() = nullptr;
    SetXpProfileForTest(false);
    W().EffectID = -1;
    Dialog2() = DesignDialog2();
  }
  // A w x h icon: red and green stripes three pixels wide, the first row
  // transparent.
  static void SetIcon(int width, int height, int bits) {
    // Stripes come from `(x / 3) % 2`: columns 0 to 2 are red, 3 to 5 green, 6 to 8 red again. Row
    // 0 is then painted black on the image, white on the mask and white on the alpha picture,
    // which makes the top row the transparent one.
    Workspace& w = W();
    w.Icon().Width = static_cast<int16_t>(width);
    w.Icon().Height = static_cast<int16_t>(height);
    w.Icon().BitCount = static_cast<int16_t>(bits);
    Picture image(width, height, kRed), mask(width, height, kBlack);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((x / 3) % 2) image.SetPixel(x, y, kGreen);
    // The alpha picture is black everywhere except the top row set in the loop below.
    w.Pic_TempXP = Picture(width, height, kBlack);
    for (int x = 0; x < width; ++x) {
      image.SetPixel(x, 0, kBlack);
      mask.SetPixel(x, 0, kWhite);
      w.Pic_TempXP.SetPixel(x, 0, kWhite);
    }
    w.Pic_Image.Assign(image.Image());
    w.Pic_Mask.Assign(mask.Image());
    w.Imag_XpCopy[1] = w.Pic_TempXP;
    // Storing the work pictures and then restoring the temp pictures leaves both sets equal, so an
    // effect's Cancel has this icon to go back to.
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    RestoreTempPictures();
    w.File().FileName = QStringLiteral("stripes.ico");
    // Both change marks start at zero, so a test can see whether an effect run set them.
    w.File().Changed = 0;
    w.EditedSinceUndo[w.CurIndex] = 0;
  }
  // Opens the dialog for `id` as a menu command does.
  static void Open(int id, const char* group = "Distort", const char* caption = "Swirl", int index = 14) {
    // Sets the same globals a menu command sets before the dialog loads. The defaults describe
    // Swirl, so `Open(218)` needs no other arguments.
    W().EffectID = id;
    EffectGroupName = QString::fromUtf8(group);
    EffectCaption = QString::fromUtf8(caption);
    EffectMenuIndex = static_cast<uint8_t>(index);
    LoadDialog2();
  }
  static int Level() { return UndoState[W().CurIndex].CurLevel; }
  static QImage Shown() { return W().Pic_Image.Image(); }
  // Counts how many recorded filter calls used method `m`, in the order the watch captured them.
  int Calls(FilterMethod m) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [m](const auto& c) { return c.first == m; }));
  }

  std::vector<std::pair<FilterMethod, FilterArgs>> calls;
};

// ---- set-up ----

TEST_F(EffectsDialogTest, SliderRangesAndStartsFollowTheIconSize) {
  // `slider` is the index into Slider1, and `min`, `max` and `start` are the values that slider
  // must hold right after opening.
  struct Case {
    int width, height, id;
    int slider;
    int32_t min, max, start;
    const char* valueCaption;  // nullptr: not checked
  };
  // In the Hammer rows the start is the icon width integer-divided by 3 (32 gives 10, 16 gives 5,
  // 48 gives 16), and the maximum is twice the larger side (32 gives 64, 48 gives 96). For
  // Buttonize : Smooth both .5 quotients land on the even neighbour.
  const Case cases[] = {
      {32, 32, 116, 1, 0, 64, 10, "10 Pixels"},  // Hammer
      {16, 48, 116, 1, 0, 96, 5, "5 Pixels"},
      {48, 16, 116, 1, 0, 96, 16, nullptr},
      {20, 20, 240, 1, 0, 20, 2, "2"},  // Buttonize : Smooth, 20 / 8 = 2.5 gives 2
      {44, 44, 240, 1, 0, 44, 6, "6"},  // 44 / 8 = 5.5 gives 6
      {32, 32, 241, 0, 0, 32, 4, nullptr},  // Buttonize : Simple, depth
      {32, 32, 241, 1, 0, 32, 4, nullptr},  // weight
      {32, 32, 205, 1, 1, 30, 15, "15 %"},  // Tweak Gamma
      {32, 32, 9, 1, 0, 10, 1, "1 Pixels"},  // Blur
      {32, 32, 117, 1, 0, 100, 30, "30 %"},  // Add Noise
      {32, 32, 218, 1, 1, 300, 8, "8"},  // Swirl
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " on " << c.width << "x" << c.height);
    SetIcon(c.width, c.height, 24);
    Open(c.id);
    const EffectsDialogState& d = Dialog2();
    EXPECT_EQ(d.Slider1[c.slider].Min, c.min);
    EXPECT_EQ(d.Slider1[c.slider].Max, c.max);
    EXPECT_EQ(d.Slider1Value[c.slider], c.start);
    if (c.valueCaption) EXPECT_EQ(d.Label1[3].Caption, QString::fromUtf8(c.valueCaption));
    // Each case closes with Cancel, so the next SetIcon and Open start on an unchanged icon with
    // no dialog loaded.
    OKButton_Click(1);
  }
}

TEST_F(EffectsDialogTest, TitlesCaptionsAndControlsOfTheLayouts) {
  Open(114, "Effects", "Wave", 14);
  EXPECT_EQ(Dialog2().Caption, QStringLiteral("Effects - Wave"));
  OKButton_Click(1);
  Open(218, "Distort", "Swirl", 14);
  EXPECT_EQ(Dialog2().Caption, QStringLiteral("Filters - Distort - Swirl"));
  EXPECT_FALSE(Dialog2().Check1Box.Visible);  // no check box above 200
  OKButton_Click(1);
  // The caption is kept exactly as passed, trailing space included, so the title ends in a space
  // too.
  Open(252, "Effects", "Mosaic ", 19);
  EXPECT_EQ(Dialog2().Caption, QStringLiteral("Effects - Mosaic "));
  EXPECT_EQ(Dialog2().Text1[0].Caption, QStringLiteral("2"));
  OKButton_Click(1);

  Open(117, "Effects", "Add Noise", 20);
  EXPECT_EQ(Dialog2().Label1[5].Caption, QStringLiteral("Monochromatic"));
  EXPECT_TRUE(Dialog2().Check1 && Dialog2().Check1Box.Visible);
  OKButton_Click(1);

  // Replace Colors relabels the first two buttons Apply and Quit and hides both the check box and
  // the second slider.
  Open(3, "Color", "Replace Colors", 10);
  const EffectsDialogState& d = Dialog2();
  EXPECT_EQ(d.OKButton[0].Caption, QStringLiteral("Apply"));
  EXPECT_EQ(d.OKButton[1].Caption, QStringLiteral("Quit"));
  EXPECT_EQ(d.Label2[2].Caption, QStringLiteral(" ---- >"));
  EXPECT_FALSE(d.Check1Box.Visible);
  EXPECT_FALSE(d.Slider1[1].Visible);
  OKButton_Click(1);

  Open(200, "Color", "Colorize", 0);
  // `d` still refers to the object `Dialog2()` returned, so after this Open it reads the Colorize
  // layout.
  EXPECT_EQ(d.Label1[4].Caption, QStringLiteral("      Levels:"));
  EXPECT_TRUE(d.Check1Box.Visible && !d.Check1Box.Enabled && d.Check1);
  EXPECT_TRUE(d.Check2Box.Visible && !d.Check2Box.Enabled && d.Check2);
  EXPECT_FALSE(d.Label1[8].Visible);
  EXPECT_EQ(d.Slider1[0].Left, 70);
  EXPECT_EQ(d.Width, 428);
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, TheDialogStandsLeftOfThePreviewAndGrowsOnAnXpProfile) {
  PreviewWindow& p = PreviewWindowState();
  // The preview window is placed far to the right, so the dialog's computed left edge stays
  // positive.
  p.Left = 9000;
  p.Top = 1200;
  const int tx = ScreenMetrics::Current().twipsPerPixelX, ty = ScreenMetrics::Current().twipsPerPixelY;
  for (int id : {0, 1, 9, 116, 3}) {
    SCOPED_TRACE(id);
    SetXpProfileForTest(false);
    Open(id);
    const int plain = Dialog2().Height;
    const int previewLeft = Dialog2().PreviewLeft;
    // The dialog's right edge ends 30 twips left of the preview window's
    // place before the effect, its top at the preview's.
    EXPECT_EQ(Dialog2().Left + Dialog2().Width * tx + 30, PreviewWindowState().Left);
    EXPECT_EQ(Dialog2().Top, PreviewWindowState().Top);
    OKButton_Click(1);
    EXPECT_EQ(PreviewWindowState().Left, previewLeft);  // put back at the close
    SetXpProfileForTest(true);
    Open(id);
    // The XP profile adds 10 pixels of height, compared here in twips.
    EXPECT_EQ(Dialog2().Height, plain + 10 * ty);
    OKButton_Click(1);
  }
}

TEST_F(EffectsDialogTest, OpeningPreviewsAtOnceOrTakesOneLevelAndWaits) {
  const QImage before = Shown();
  int level = Level();
  // Colorize takes its undo level at open and waits, so the icon is unchanged and no filter has
  // been called.
  Open(200, "Color", "Colorize", 0);  // undo level first
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_TRUE(calls.empty());
  OKButton_Click(1);

  level = Level();
  // Posterize previews at once with a single filter call, and the Undo button is already enabled.
  Open(230, "Stylize", "Posterize", 8);  // preview first: one bit per channel
  EXPECT_NE(Shown(), before);
  EXPECT_EQ(Level(), level + 1);
  EXPECT_EQ(Calls(FilterMethod::Posterize), 1);
  EXPECT_TRUE(Dialog2().OKButton[2].Enabled);
  OKButton_Click(1);
  // Cancel puts back the icon from before the Posterize preview.
  EXPECT_EQ(Shown(), before);
  Open(218);
  EXPECT_EQ(Calls(FilterMethod::Swirl), 1);
  EXPECT_EQ(Dialog2().StartValue, 8);
  OKButton_Click(1);
}

// ---- the run of one effect ----

TEST_F(EffectsDialogTest, SliderValuesReachTheFiltersConverted) {
  struct Case {
    int id;
    int32_t value;
    FilterMethod method;
    float f;
  };
  // The conversions are divisions: gamma 15 becomes 1.5 (÷10), shake 30 becomes 0.03 (÷1000),
  // fish-eye 90 becomes 0.9 (÷100).
  const Case cases[] = {
      {205, 15, FilterMethod::TweakGamma, 1.5f},
      {215, 30, FilterMethod::ShakeUpDown, 0.03f},
      {216, 30, FilterMethod::ShakeLeftRight, 0.03f},
      {219, 90, FilterMethod::FishEye, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Open(c.id);
    calls.clear();
    // Setting value + 1 first guarantees the final set is a change from the slider's previous
    // value, whatever start value the effect opened with.
    SetSlider1Value(1, c.value + 1);
    SetSlider1Value(1, c.value);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().first, c.method);
    EXPECT_EQ(calls.back().second.f, c.f);
    OKButton_Click(1);
  }
  // Textured Glass: the scale as a single, the chaos as an integer.
  Open(220);
  calls.clear();
  SetSlider1Value(0, 7);
  // One slider move gives exactly one filter call carrying both parameters.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].second.f, 7.0f);
  EXPECT_EQ(calls[0].second.i0, 5);
  OKButton_Click(1);
}

// The own routines get the slider values as the dialog shows them: the angle
// in degrees, every other strength divided by 100, the colour levels in
// slider order, and the two check boxes as the dialog holds them.  Each
// preview equals the routine called by hand on the icon before the effect.
TEST_F(EffectsDialogTest, OwnRoutinesTakeTheSliderValuesTheirWay) {
  struct Case {
    int id;
    int32_t p0, p1, p2;
    bool check1, check2;
    std::function<void()> byHand;
  };
  // Builds the hand run for a strength already converted, for example slider 50 becoming 0.5 for
  // GrayScale.
  auto run = [](double s) { return [s] { double p = s; RunEffect(p); }; };
  const Case cases[] = {
      {16, 0, 50, 0, true, false, run(0.5)},        // GrayScale
      {30, 0, 125, 0, true, false, run(1.25)},      // Black and White
      {10, 0, 150, 0, false, false, run(1.5)},      // Sharpen, transparent pixels too
      {114, 0, 100, 0, true, false, run(1.0)},      // Wave
      {107, 0, 90, 0, true, false, run(90.0)},      // Arbitrary Rotation: degrees
      {0, 30, -20, 10, true, false, [] { int32_t a = 30, b = -20, c = 10; ColorBalance(a, b, c); }},
      {0, 30, -20, 10, false, true, [] { int32_t a = 30, b = -20, c = 10; ColorBalance(a, b, c); }},
      {1, 20, -40, 0, false, false, [] { int32_t a = 20, b = -40; BrightnessContrast(a, b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetIcon(32, 32, 24);
    Open(c.id);
    SetCheck1(c.check1);
    // Only Colorize (id 0) uses the second check box.
    if (c.id == 0) SetCheck2(c.check2);
    // Sets sliders 0, 1 and 2 in order. Single-strength routines read slider 1, which is why only
    // `p1` is asserted.
    for (int i = 0; i < 3; ++i) SetSlider1Value(i, i == 0 ? c.p0 : i == 1 ? c.p1 : c.p2);
    ASSERT_EQ(Dialog2().Slider1Value[1], c.p1);
    // Captures the previewed image and mask before Cancel, because Cancel then restores the
    // original icon.
    const QImage image = Shown(), mask = W().Pic_Mask.Image();
    OKButton_Click(1);
    ASSERT_NE(image, Shown());
    // Replays the routine by hand on the restored icon under the same id and check boxes; id -1 is
    // set again afterwards. The hand run must reproduce the preview pixel for pixel, mask
    // included.
    W().EffectID = c.id;
    Dialog2().Check1 = c.check1;
    Dialog2().Check2 = c.check2;
    RestoreTempPictures();
    c.byHand();
    W().EffectID = -1;
    EXPECT_TRUE(image == Shown());
    EXPECT_TRUE(mask == W().Pic_Mask.Image());
  }
  // Two of them worked out: GrayScale at 50 doubles the average of red
  // (200, 30, 40); the quarter turn takes pixel (x, y) from (31 - y, x).
  SetIcon(32, 32, 24);
  Open(16, "Color", "GrayScale", 4);
  SetSlider1Value(1, 50);
  // Pixel (0, 5) is red and opaque: the average of (200, 30, 40) is 90, and 90 doubled is 180.
  EXPECT_EQ(W().Pic_Image.Point(0, 5), RGB(180, 180, 180));
  OKButton_Click(1);
  // After Cancel the canvas is the plain stripes again, the source for the rotation check.
  const QImage stripes = Shown();
  Open(107, "Effects", "Arbitrary Rotation", 7);
  SetSlider1Value(1, 90);
  // For example, (5, 2) must come from (29, 5), and (31, 31) from (0, 31).
  for (const QPoint p : {QPoint(0, 0), QPoint(5, 2), QPoint(31, 31), QPoint(20, 31)})
    EXPECT_EQ(Shown().pixel(p), stripes.pixel(31 - p.y(), p.x())) << p.x() << "," << p.y();
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, RepeatedFiltersRunOncePerUnitOfStrength) {
  Open(9, "Outline", "Blur", 0);
  // Strength 0 must give no Blur call at all, and 3 and 10 give that many calls.
  for (int32_t n : {0, 3, 10}) {
    SCOPED_TRACE(n);
    calls.clear();
    SetSlider1Value(1, n);
    EXPECT_EQ(Calls(FilterMethod::Blur), n);
  }
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, TileOneTilesTheAlphaPictureOfA32BitIconToo) {
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    SetIcon(32, 32, bits);
    calls.clear();
    Open(250, "Effects", "Tile1", 17);
    // A 32-bit icon gets a second Tile1 call, for its alpha picture.
    EXPECT_EQ(Calls(FilterMethod::Tile1), bits == 32 ? 2 : 1);
    OKButton_Click(1);
  }
}

TEST_F(EffectsDialogTest, AResetRunTakesNoLevelAndMarksNothing) {
  Open(218);
  // OK keeps the swirl and closes the dialog. The change marks are then cleared so the reset run
  // below can be checked on its own.
  OKButton_Click(0);
  W().File().Changed = 0;
  W().EditedSinceUndo[W().CurIndex] = 0;
  const int level = Level();
  W().EffectID = 218;
  // The Resetting flag is set only around this one UpdateEffects call and cleared right after.
  Dialog2().Resetting = true;
  calls.clear();
  UpdateEffects();
  Dialog2().Resetting = false;
  W().EffectID = -1;
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(W().File().Changed, 0);
  EXPECT_EQ(W().EditedSinceUndo[W().CurIndex], 0);
  EXPECT_TRUE(calls.empty());  // a control filter's reset shows the stored icon
}

// ---- value boxes, sliders and buttons ----

TEST_F(EffectsDialogTest, TypedValuesAreReadLikeNumbersAndClamped) {
  // The scripted prompter counts beeps instead of sounding them.
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  Open(200, "Color", "Colorize", 0);
  // A lone minus is a number still being typed: it stays in the box without a beep.
  SetText1(0, QStringLiteral("-"));
  EXPECT_EQ(Dialog2().Text1[0].Caption, QStringLiteral("-"));
  EXPECT_EQ(prompter.beeps, 0);
  SetText1(0, QStringLiteral("-40"));
  EXPECT_EQ(Dialog2().Slider1Value[0], -40);
  // 250 lies above the maximum, so the box beeps, the value is clamped to 100 and shown with a
  // plus sign.
  SetText1(0, QStringLiteral("250"));
  EXPECT_EQ(prompter.beeps, 1);
  EXPECT_EQ(Dialog2().Slider1Value[0], 100);
  EXPECT_EQ(Dialog2().Text1[0].Caption, QStringLiteral("+100"));
  // Text that does not read as a number becomes 0.
  SetText1(1, QStringLiteral("abc"));
  EXPECT_EQ(Dialog2().Text1[1].Caption, QStringLiteral("0"));
  // -300 is clamped to the minimum of -100, which is the second beep.
  SetText1(2, QStringLiteral("-300"));
  EXPECT_EQ(Dialog2().Slider1Value[2], -100);
  EXPECT_EQ(prompter.beeps, 2);
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, UndoPutsTheSlidersBackAndKeepsTheDialogOpen) {
  const QImage before = Shown();
  for (int id : {200, 1}) {  // Colorize, Brightness / Contrast
    SCOPED_TRACE(id);
    Open(id, "Color", "Colorize", 0);
    SetSlider1Value(0, 40);
    SetSlider1Value(1, -20);
    ASSERT_NE(Shown(), before);
    // The third button, Undo, zeroes both sliders and puts back the icon, and the dialog stays
    // loaded.
    OKButton_Click(2);
    EXPECT_TRUE(Dialog2().Loaded);
    EXPECT_EQ(Dialog2().Slider1Value[0], 0);
    EXPECT_EQ(Dialog2().Slider1Value[1], 0);
    EXPECT_EQ(Dialog2().Text1[0].Caption, QStringLiteral("0"));
    EXPECT_EQ(Shown(), before);
    OKButton_Click(1);
  }

  Open(218);
  SetSlider1Value(1, 120);
  OKButton_Click(2);
  EXPECT_EQ(Dialog2().Slider1Value[1], 8);  // 1 to 300: back to its start
  EXPECT_TRUE(Dialog2().Loaded);
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, CancelRestoresExactlyAndOkKeepsTheResult) {
  SetIcon(32, 32, 32);
  // A 32-bit icon, so Cancel must also put back the alpha picture.
  const QImage image = Shown(), mask = W().Pic_Mask.Image(), alpha = W().Pic_TempXP.Image();
  Open(252, "Effects", "Mosaic ", 19);
  SetSlider1Value(0, 6);
  SetSlider1Value(1, 5);
  ASSERT_NE(Shown(), image);
  OKButton_Click(1);
  EXPECT_EQ(Shown(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
  EXPECT_EQ(W().EffectID, -1);

  Open(252, "Effects", "Mosaic ", 19);
  SetSlider1Value(0, 6);
  const QImage shown = Shown();
  // OK keeps the preview and copies it into the slot's stored picture; the dialog unloads and the
  // id returns to -1.
  OKButton_Click(0);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), shown);
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_FALSE(Dialog2().Loaded);
}

TEST_F(EffectsDialogTest, ClosingWithoutOkPutsBackTheAlphaPictureAPreviewChanged) {
  SetIcon(32, 32, 32);
  const QImage alpha = W().Pic_TempXP.Image();
  Open(250, "Effects", "Tile1", 17);  // tiles the alpha picture too
  // On a 32-bit icon Tile1 also tiles the alpha picture, which is why it changes here.
  SetSlider1Value(1, 20);
  ASSERT_NE(W().Pic_TempXP.Image(), alpha);
  Dialog2_Unload();  // the close box
  EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
}

TEST_F(EffectsDialogTest, OneOpeningTakesOneUndoLevelWhateverTheDrag) {
  const QImage before = Shown();
  const int level = Level();
  Open(218);
  // A drag: Scroll events with the slider's place, then the release's
  // Change and mouse-up.
  for (int v = 10; v <= 60; v += 10) {
    // A drag sets the slider value first and then raises Scroll, as a moving thumb would.
    Dialog2().Slider1Value[1] = v;
    Slider1_Scroll(1);
  }
  Slider1_Change(1);
  Slider1_MouseUp(1);
  SetSlider1Value(1, 80);  // a key press
  OKButton_Click(0);
  EXPECT_EQ(Level(), level + 1);
  // One Undo goes back to the icon before the effect.
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  SaveGetUndo(QStringLiteral("GET"), false, false);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(EffectsDialogTest, ABlurDragLeavesTheChangePreviewWorking) {
  Open(9, "Outline", "Blur", 0);
  Dialog2().Slider1Value[1] = 4;
  Slider1_Scroll(1);
  // The busy flag must be clear after a drag; the key press below has to preview with the full two
  // Blur passes.
  EXPECT_FALSE(EffectPreviewBusy);
  calls.clear();
  SetSlider1Value(1, 2);  // a key press after the drag
  EXPECT_EQ(Calls(FilterMethod::Blur), 2);
  OKButton_Click(1);
}

TEST_F(EffectsDialogTest, TheTransparentBoxLeavesHammerStrikesAlone) {
  Open(116, "Effects", "Hammer", 16);
  // The strike is imitated by drawing straight onto the canvas.
  W().Pic_Image.SetPixel(10, 10, kWhite);  // a strike's work
  // Toggling the box in either direction must leave the struck pixel as it is, and so must the OK
  // after it.
  SetCheck1(false);
  EXPECT_EQ(W().Pic_Image.Point(10, 10), kWhite);
  SetCheck1(true);
  EXPECT_EQ(W().Pic_Image.Point(10, 10), kWhite);
  OKButton_Click(0);
  EXPECT_EQ(W().Pic_Image.Point(10, 10), kWhite);
}

TEST_F(EffectsDialogTest, ACloseRefusesOneCloseUntilTheDialogLoadsAgain) {
  Open(218);
  EXPECT_FALSE(CloseRefused);
  // Cancel unloads the dialog and sets the flag that refuses the next close request.
  OKButton_Click(1);
  EXPECT_TRUE(CloseRefused);
  EXPECT_FALSE(Dialog2Loaded());
  // The reload is hidden and clears the refusal.
  CheckEffectState(false);  // the first mouse move over the main window
  EXPECT_TRUE(Dialog2Loaded());
  EXPECT_FALSE(Dialog2().Visible);
  EXPECT_FALSE(CloseRefused);
  // A load while hidden starts from the design state.
  EXPECT_EQ(Dialog2().OKButton[1].Caption, QStringLiteral("Cancel"));
}

TEST_F(EffectsDialogTest, HelpAnchorsByGroupAndIndex) {
  struct Case {
    const char* group;
    int index;
    const char* anchor;
  };
  const Case cases[] = {
      {"Effects", 7, "e2"},   {"Effects", 20, "e3"},  {"Effects", 22, "e4"},  {"Color", 4, "co1"},
      {"Color", 9, "co2"},    {"Color", 10, "co3"},   {"Outline", 3, "ou1"},  {"Outline", 4, "ou2"},
      {"Distort", 3, "di1"},  {"Distort", 11, "di2"}, {"Distort", 13, "di3"}, {"Stylize", 12, "st2"},
      {"Stylize", 13, "st3"}, {"Buttonize", 1, "bu1"}, {"Buttonize", 2, "bu2"}, {"Others", 0, "ot1"},
      {"effects", 7, ""},
  };
  // Group names are matched case-sensitively: "effects" in lower case gets an empty anchor.
  for (const Case& c : cases)
    EXPECT_EQ(EffectHelpAnchor(QString::fromUtf8(c.group), c.index), QString::fromUtf8(c.anchor))
        << c.group << " " << c.index;
}

}  // namespace
}  // namespace gly
