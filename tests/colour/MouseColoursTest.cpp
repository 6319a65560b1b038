// The mouse-button colour indicator: its pixels for the two button colours
// and for the transparent colour, the hit test of its swatches with the
// colour dialog, the exchange button and the effects dialog's labels.
#include <gtest/gtest.h>

#include <vector>

#include "ColourFixture.h"
#include "document/EditorControls.h"
#include "colour/MouseColours.h"
#include "effects/EffectsState.h"
#include "platform/Dialogs.h"

namespace gly {
namespace {

constexpr Rgb kRed = RGB(255, 0, 0);
constexpr Rgb kBlue = RGB(0, 0, 255);
// Colour of the dots drawn on the transparent-colour swatches.
constexpr Rgb kDot = RGB(160, 160, 160);

// The window colour is set to (1, 2, 3) so the cut swatch corners can be told apart, and the hook
// counts each indicator repaint.
class MouseColoursTest : public test::ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    ResetEditorControls();
    Ctl().BackColor = RGB(1, 2, 3);
    SetMouseColoursHook([this] { ++repaints; });
    W().Icon().BitCount = 24;
  }
  // The hook is cleared so the lambda's `this` is not called after the fixture is gone.
  void TearDown() override {
    SetMouseColoursHook(nullptr);
    ResetEditorControls();  // the window's colour back for later tests
    ColourTest::TearDown();
  }
  // Px reads the drawn indicator and Back the drawing under it, so a pixel equal to Back is not
  // swatch.
  static Rgb Px(int x, int y) { return MouseColourIndicator().PictureMouse.Point(x, y); }
  static Rgb Back(int x, int y) { return MouseColourIndicator().Background.Point(x, y); }
  int repaints = 0;
};

// The left swatch covers x 3 to 11 and y 8 to 15 (9 by 8), the right x 13 to 20 and y 8 to 15 (8
// by 8), each missing its outer top corner, which shows the window colour.
TEST_F(MouseColoursTest, TwoSwatchesWithTheirOuterTopCornersCut) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  w.ColorDialogColor = kRed;
  // Option 1 is chosen first to show that drawing with a real colour selects option 0.
  SelectOptMouse(1);
  ShowMouseColors();
  EXPECT_EQ(MouseColourIndicator().PictureMouse.Width(), 32);
  EXPECT_EQ(MouseColourIndicator().PictureMouse.Height(), 34);
  int left = 0, right = 0;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 32; ++x) {
      const Rgb c = Px(x, y);
      if (c == kRed) {
        ++left;
        EXPECT_TRUE(x >= 3 && x <= 11 && y >= 8 && y <= 15) << x << "," << y;
      } else if (c == kBlue) {
        ++right;
        EXPECT_TRUE(x >= 13 && x <= 20 && y >= 8 && y <= 15) << x << "," << y;
      } else if (!(x == 3 && y == 8) && !(x == 20 && y == 8)) {
        EXPECT_EQ(c, Back(x, y)) << x << "," << y;  // elsewhere the mouse drawing
      }
    }
  EXPECT_EQ(left, 9 * 8 - 1);
  EXPECT_EQ(right, 8 * 8 - 1);
  EXPECT_EQ(Px(3, 8), RGB(1, 2, 3));  // the main window's background colour
  EXPECT_EQ(Px(20, 8), RGB(1, 2, 3));
  EXPECT_TRUE(OptMouse(0));
  EXPECT_FALSE(OptMouse(1));
  EXPECT_GT(repaints, 0);
}

TEST_F(MouseColoursTest, TransparentColourShowsDottedAndGreySwatchesAndSelectsTheSecondOption) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.ColorDialogColor = kNoColour;
  ShowMouseColors();
  // Dots of the transparent swatches lie four pixels apart on both swatches.
  for (auto [x, y] : {std::pair{5, 10}, {9, 10}, {5, 14}, {9, 14}, {15, 10}, {19, 10}, {15, 14}, {19, 14}})
    EXPECT_EQ(Px(x, y), kDot) << x << "," << y;
  EXPECT_EQ(Px(4, 9), Back(4, 9));  // the transparent swatch is the background
  EXPECT_EQ(Px(11, 15), Back(11, 15));
  int grey = 0;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 32; ++x)
      if (Px(x, y) == RGB(99, 98, 99)) {
        ++grey;
        EXPECT_TRUE(x >= 13 && x <= 20 && y >= 8 && y <= 16) << x << "," << y;
      }
  // The grey swatch spans x 13 to 20 and y 8 to 16, 8 by 9 = 72 pixels, of which 4 are not grey.
  EXPECT_EQ(grey, 8 * 9 - 4);
  EXPECT_TRUE(OptMouse(1));
  EXPECT_FALSE(OptMouse(0));
  // Any real colour brings the two swatches and the first option back.
  w.ColorDialogColor = kBlue;
  ShowMouseColors();
  EXPECT_EQ(Px(5, 10), kRed);
  EXPECT_TRUE(OptMouse(0));
}

TEST_F(MouseColoursTest, SwatchHitTestWithStrictBounds) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  struct Case {
    double x, y;
    int entry;  // -1: no swatch
  };
  // Bounds are strict: the left swatch takes 3 < x < 11 and 8 < y < 15, the right 13 < x < 20, so
  // x 3, 11, 12, 13, 20 and y 8 or 15 miss, while 8.5 hits.
  const Case cases[] = {{3, 10, -1},  {11, 10, -1}, {4, 9, 0},    {10.5, 14.5, 0}, {12, 10, -1},
                        {13, 10, -1}, {19, 14, 1},  {20, 10, -1}, {5, 8, -1},      {5, 15, -1},
                        {16, 8.5, 1}};
  for (const Case& c : cases) {
    // One dialog colour is scripted per case; a hit takes it for that swatch's button and a miss
    // leaves it queued.
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    dialogs.colours.push_back(RGB(7, 8, 9));
    w.CurrentColors[0] = kRed;
    w.CurrentColors[1] = kBlue;
    PictureMouse_MouseUp(1, 0, c.x, c.y);
    EXPECT_EQ(w.CurrentColors[0], c.entry == 0 ? RGB(7, 8, 9) : kRed) << c.x << "," << c.y;
    EXPECT_EQ(w.CurrentColors[1], c.entry == 1 ? RGB(7, 8, 9) : kBlue) << c.x << "," << c.y;
    EXPECT_EQ(dialogs.colours.empty(), c.entry >= 0);
  }
}

TEST_F(MouseColoursTest, SwatchClickOpensTheDialogAtTheButtonColourBehindTheCover) {
  Workspace& w = W();
  std::vector<std::pair<bool, bool>> covers;
  Shell().SetPic_EditP = [&](bool place, bool freeze) { covers.push_back({place, freeze}); };
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  w.ColorDialogColor = kRed;
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  dialogs.colours.push_back(std::nullopt);  // cancelled
  // The swatch is picked by position: button 1 at x 15 edits the right swatch's colour.
  PictureMouse_MouseUp(1, 0, 15, 10);
  EXPECT_EQ(w.CurrentColors[1], kBlue);
  EXPECT_EQ(w.ColorDialogColor, kBlue);  // the dialog started from the button's colour
  // The cover is placed before the dialog and removed after it, both without freezing.
  EXPECT_EQ(covers, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
  dialogs.colours.push_back(RGB(10, 20, 30));
  PictureMouse_MouseUp(2, 0, 15, 10);
  EXPECT_EQ(w.CurrentColors[1], RGB(10, 20, 30));
  EXPECT_EQ(Px(15, 12), RGB(10, 20, 30));
  // A monochrome slot ignores the indicator.
  w.Icon().BitCount = 1;
  dialogs.colours.push_back(RGB(1, 1, 1));
  PictureMouse_MouseUp(1, 0, 5, 10);
  EXPECT_EQ(w.CurrentColors[0], kRed);
  EXPECT_EQ(dialogs.colours.size(), 1u);
}

TEST_F(MouseColoursTest, ExchangeSwapsAndTheCurrentColourFollowsTheLeftButton) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  w.ColorDialogColor = kRed;
  // After the swap the dialog colour follows the left button's colour and the indicator is
  // redrawn.
  ImageExchmousecolor_Click();
  EXPECT_EQ(w.CurrentColors[0], kBlue);
  EXPECT_EQ(w.CurrentColors[1], kRed);
  EXPECT_EQ(w.ColorDialogColor, kBlue);
  EXPECT_EQ(Px(5, 10), kBlue);
  EXPECT_EQ(Px(15, 10), kRed);
}

TEST_F(MouseColoursTest, EffectsDialogLabelsAndPaletteKindFollowOnlyARealColour) {
  Workspace& w = W();
  MouseColourControls& m = MouseColourIndicator();
  Dialog2().Visible = true;
  Dialog2().Label2BackColor[0] = RGB(5, 5, 5);
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  m.OptionPalSel = 1;
  m.Pic256TrueColorVisible = true;
  w.ColorDialogColor = kNoColour;
  // A transparent dialog colour leaves both the effects labels and the palette kind untouched.
  ShowMouseColors();
  EXPECT_EQ(Dialog2().Label2BackColor[0], RGB(5, 5, 5));
  EXPECT_EQ(m.OptionPalSel, 1);
  w.ColorDialogColor = kRed;
  ShowMouseColors();
  EXPECT_EQ(Dialog2().Label2BackColor[0], kRed);
  EXPECT_EQ(Dialog2().Label2BackColor[1], kBlue);
  // With a real colour the kind follows what is shown: 0 with the 256-and-true-colour picture, 1
  // with only the true-colour picture, 2 with neither.
  EXPECT_EQ(m.OptionPalSel, 0);
  m.Pic256TrueColorVisible = false;
  m.PictureTrueVisible = true;
  ShowMouseColors();
  EXPECT_EQ(m.OptionPalSel, 1);
  m.PictureTrueVisible = false;
  ShowMouseColors();
  EXPECT_EQ(m.OptionPalSel, 2);
}

TEST_F(MouseColoursTest, SnapWithoutAButtonChangesPixelsButNoButtonColour) {
  Workspace& w = W();
  SetSlot(8, Picture(4, 4, RGB(250, 0, 0)));
  SetPalette({RGB(0, 0, 0), kRed, kBlue});
  w.CurrentColors[0] = RGB(250, 0, 0);
  const int before = repaints;
  // Button 0 snaps (250, 0, 0) to the nearest palette colour red, which reaches the pixels and the
  // dialog colour but no button colour and no repaint.
  SetMouseButtonColor(0, RGB(250, 0, 0), true);
  EXPECT_EQ(w.Pic_Image.Point(2, 2), kRed);
  EXPECT_EQ(w.ColorDialogColor, kRed);
  EXPECT_EQ(w.CurrentColors[0], RGB(250, 0, 0));
  EXPECT_EQ(repaints, before);
  // Button 1 stores the snapped colour as the left button's colour and repaints.
  SetMouseButtonColor(1, RGB(250, 0, 0), true);
  EXPECT_EQ(w.CurrentColors[0], kRed);
  EXPECT_GT(repaints, before);
}

}  // namespace
}  // namespace gly
