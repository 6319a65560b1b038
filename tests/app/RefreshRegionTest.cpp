// The redraw after an edit: the rectangle, the channel view of 32-bit icons,
// a floating block on the canvas, the frame rule and the strip cell.
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "effects/EffectsDialogState.h"
#include "platform/BmpFile.h"

namespace gly {
namespace {

using namespace gly::test;

// Each test starts a fresh run with an empty undo store. TearDown puts back the shared settings
// that the tests change (the effects-dialog query, the preview-busy flag, the grid view and the
// checked state of view item 6), because these outlive a single test.
class Redraw : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    ResetUndoStore();
  }
  void TearDown() override {
    SetEffectsDialogVisibleQuery(nullptr);
    EffectPreviewBusy = false;
    W().NoGridView = false;
    ViewItem(6).Checked = true;
  }
  // Sets the current icon's width, height and bit depth, then calls SetPicSize so that the refresh
  // works on a picture of that shape.
  static void Shape(int w, int h, int bits) {
    W().Icon().Width = static_cast<int16_t>(w);
    W().Icon().Height = static_cast<int16_t>(h);
    W().Icon().BitCount = static_cast<int16_t>(bits);
    SetPicSize("3");
  }
  // The working file in the home directory; the channel test plants stale bytes there and checks
  // that the refresh neither reads nor rewrites it.
  static QString TempFile() { return Home() + "/Pic_image_temp.bmp"; }
};

TEST_F(Redraw, RectangleIsOrderedAndClippedInPlace) {
  Shape(16, 16, 24);
  struct Case {
    int in[4];
    int out[4];
  };
  // RefreshRegion orders each pair, then raises only the low corner to 0 and lowers only the high
  // corner to the last pixel. For example, {20, -5, 18, 3} orders to x 18..20 and y -5..3, then
  // clips to {18, 0, 15, 3}, so 18 stays above 15.
  const Case cases[] = {
      {{5, 9, 2, 1}, {2, 1, 5, 9}},
      {{-3, -3, 40, 40}, {0, 0, 15, 15}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
      // Only the low corner is raised to 0 and only the high corner lowered.
      {{20, -5, 18, 3}, {18, 0, 15, 3}},
  };
  for (const Case& c : cases) {
    int x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
    RefreshRegion(x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{c.out[0], c.out[1], c.out[2], c.out[3]}))
        << c.in[0] << "," << c.in[1] << "," << c.in[2] << "," << c.in[3];
  }
}

TEST_F(Redraw, ChannelViewNeverStaysInTheColourPicture) {
  struct Case {
    const char* what;
    int bits;
    uint8_t channel;
    bool effectsShown;
    bool expectStore;  // else the picture held before the call
  };
  // Only a 32-bit icon viewed through a channel is redrawn from ImageImageTemp[0]. If the effects
  // dialog is open, the preview already in Pic_Image wins, and a 24-bit icon ignores Channel
  // altogether.
  const Case cases[] = {
      {"alpha view, effects closed: the stored colours", 32, 1, false, true},
      {"composite view, effects open: the effect's preview", 32, 2, true, false},
      {"alpha view, effects open: the effect's preview", 32, 1, true, false},
      {"24-bit with a channel set: untouched", 24, 1, false, false},
  };
  for (const Case& c : cases) {
    Shape(8, 8, c.bits);
    W().Icon().Channel = c.channel;
    Picture stored(8, 8, RGB(10, 20, 30));
    W().ImageImageTemp[0] = stored;
    Picture preview(8, 8, RGB(200, 100, 50));
    W().Pic_Image = preview;
    // A stale working file from an earlier run must not come back into the
    // icon, nor is it written.
    ASSERT_TRUE(WriteBmp24(TempFile(), Picture(8, 8, RGB(1, 1, 1))));
    const QByteArray staleBytes = EncodeBmp24(Picture(8, 8, RGB(1, 1, 1)));
    // The lambda captures c by reference, so it is valid only within this iteration; TearDown
    // clears it.
    SetEffectsDialogVisibleQuery([&] { return c.effectsShown; });
    int x1 = 0, y1 = 0, x2 = 7, y2 = 7;
    RefreshRegion(x1, y1, x2, y2);
    EXPECT_EQ(W().Pic_Image.Image(), (c.expectStore ? stored : preview).Image()) << c.what;
    QFile f(TempFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), staleBytes) << c.what;
  }
}

// A 4 x 4 icon at zoom 2 whose canvas buffer shows grey; a 2 x 2 block
// floats at canvas (2, 2): its top-left pixel transparent, the others red,
// green and blue.
class FloatingBlock : public Redraw {
 protected:
  // At zoom 2 the 4 x 4 icon fills an 8 x 8 canvas. The mask's 'w' marks the block's top-left
  // pixel transparent, and Pic_Work holds yellow there, which only an opaque paste shows. Changed
  // starts false so that the tests can see a refresh set it.
  void SetUp() override {
    Redraw::SetUp();
    Shape(4, 4, 24);
    Workspace& w = W();
    w.ZoomFactor = 2;
    W().NoGridView = true;
    w.Pic_Edit = Picture(8, 8, RGB(0, 0, 0));
    Pic_TranTemp() = Picture(8, 8, kGrey);
    w.Pic_TempImage = FromRows({"kr..", "gb..", "....", "...."}, kLegend);
    w.Pic_TempMask = FromRows({"wk..", "kk..", "....", "...."}, kLegend);
    w.Pic_Work = FromRows({"yr..", "gb..", "....", "...."}, kLegend);
    w.SelOrgX1 = 0;
    w.SelOrgY1 = 0;
    w.SelOrgX2 = 2;
    w.SelOrgY2 = 2;
    w.SelX1 = 2;
    w.SelY1 = 2;
    w.SelMoving = kTrue;
    w.PasteOn = kTrue;
    w.File().Changed = kFalse;
  }
  static Rgb At(int x, int y) { return W().Pic_Edit.Point(x, y); }
  // Refreshes the whole 4 x 4 icon.
  static void Run() {
    int x1 = 0, y1 = 0, x2 = 3, y2 = 3;
    RefreshRegion(x1, y1, x2, y2);
  }
  static constexpr Rgb kGrey = RGB(128, 128, 128);
  // The blank (fully transparent) icon composed on a canvas without pattern.
  static constexpr Rgb kUnder = RGB(255, 255, 255);
  const std::vector<std::pair<char, Rgb>> kLegend = {{'k', RGB(0, 0, 0)},     {'w', RGB(255, 255, 255)},
                                                     {'r', RGB(255, 0, 0)},   {'g', RGB(0, 255, 0)},
                                                     {'b', RGB(0, 0, 255)},   {'y', RGB(255, 255, 0)},
                                                     {'.', RGB(255, 255, 255)}};
};

// The transparent pixel covers canvas (2..3, 2..3), and red fills (4..5, 2..3).
TEST_F(FloatingBlock, TransparentBlockLetsTheIconShowThrough) {
  Run();
  EXPECT_EQ(At(2, 2), kUnder);
  EXPECT_EQ(At(3, 3), kUnder);
  EXPECT_EQ(At(4, 2), RGB(255, 0, 0));
  EXPECT_EQ(At(5, 3), RGB(255, 0, 0));
  EXPECT_EQ(At(2, 4), RGB(0, 255, 0));
  EXPECT_EQ(At(4, 4), RGB(0, 0, 255));
  EXPECT_EQ(At(0, 0), kUnder) << "the whole buffer goes to the canvas";
  EXPECT_EQ(W().File().Changed, kTrue);
}

// With PasteOpaque the block is drawn from Pic_Work, so its top-left pixel shows yellow instead of
// the icon beneath. Canvas (6, 6) lies outside the block.
TEST_F(FloatingBlock, OpaqueBlockHidesThePixelsBelow) {
  W().PasteOpaque = kTrue;
  Run();
  EXPECT_EQ(At(2, 2), RGB(255, 255, 0));
  EXPECT_EQ(At(4, 2), RGB(255, 0, 0));
  EXPECT_EQ(At(6, 6), kUnder);
}

// At zoom 2 a cell's last column and row (3 and 5 here) take the grid colour even inside the
// block, while (4, 4), the first pixel of a cell, keeps its blue.
TEST_F(FloatingBlock, GridLinesGoOverTheBlock) {
  W().NoGridView = false;
  Run();
  EXPECT_EQ(At(3, 2), W().GridLineColor) << "last column of a cell";
  EXPECT_EQ(At(4, 5), W().GridLineColor) << "last row of a cell";
  EXPECT_EQ(At(4, 4), RGB(0, 0, 255));
}

TEST_F(FloatingBlock, NothingOnTheCanvasWhileTheEffectPreviewRuns) {
  EffectPreviewBusy = true;
  Run();
  EXPECT_EQ(At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(W().File().Changed, kFalse);
}

TEST_F(FloatingBlock, NoBlockWithoutPasteOrMove) {
  W().PasteOn = kFalse;
  Run();
  EXPECT_EQ(At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(W().File().Changed, kFalse);
}

// FrameRedrawNeeded says no only when a paste is on, the slot was the one last redrawn, nothing
// forces a redraw, and no slot is loading.
TEST_F(Redraw, FrameIsRedrawnUnlessABlockFloatsOverTheSameSlot) {
  Shape(4, 4, 24);
  EXPECT_TRUE(FrameRedrawNeeded()) << "nothing drawn yet";
  int x1 = 0, y1 = 0, x2 = 3, y2 = 3;
  RefreshRegion(x1, y1, x2, y2);
  EXPECT_EQ(W().LastRedrawnSlot, 0);
  EXPECT_TRUE(FrameRedrawNeeded()) << "no pasted block";
  W().PasteOn = kTrue;
  EXPECT_FALSE(FrameRedrawNeeded());
  ForceFrameRedraw = true;
  EXPECT_TRUE(FrameRedrawNeeded());
  ForceFrameRedraw = false;
  W().SlotLoading = kTrue;
  EXPECT_TRUE(FrameRedrawNeeded());
  W().SlotLoading = kFalse;
  W().CurIndex = 1;
  EXPECT_TRUE(FrameRedrawNeeded()) << "first redraw of another slot";
}

// The refresh copies PreviewPicture1 into the strip cell of the current slot only.
// UpdateIconImageThumb copies it again after the preview changes.
TEST_F(Redraw, StripCellTakesThePreviewPicture) {
  Shape(16, 16, 24);
  W().CurIndex = 2;
  PreviewPicture1() = Picture(32, 32, RGB(9, 8, 7));
  PreviewPicture1().PSet(3, 4, RGB(255, 0, 0));
  W().ImageIcon[2] = Picture(32, 32, RGB(0, 0, 0));
  int x1 = 0, y1 = 0, x2 = 15, y2 = 15;
  RefreshRegion(x1, y1, x2, y2);
  EXPECT_EQ(W().ImageIcon[2].Image(), PreviewPicture1().Image());
  EXPECT_EQ(W().ImageIcon[1].Width(), 32) << "other cells keep theirs";
  PreviewPicture1().PSet(0, 0, RGB(1, 2, 3));
  UpdateIconImageThumb();
  EXPECT_EQ(W().ImageIcon[2].Point(0, 0), RGB(1, 2, 3));
}

}  // namespace
}  // namespace gly
