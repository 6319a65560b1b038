// The floating block: a selection lifted, dragged and left somewhere by
// every kind of finish, and a pasted block stamped and dragged, on a 32-bit
// icon whose image, mask and alpha are checked pixel by pixel.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "DrawingKit.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/PasteSize.h"
#include "canvas/CanvasView.h"
#include "canvas/Zoom.h"
#include "colour/ChannelTabs.h"
#include "document/DocumentCalls.h"
#include "commands/FileMenu.h"
#include "commands/EditMenuCommands.h"
#include "platform/Clipboard.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kYellow = RGB(255, 255, 0);
constexpr int kZoom = 8;

// Presses at icon pixel (x, y), drags to (tx, ty) and releases there.
void Drag(int x, int y, int tx, int ty, int16_t shift = 0) {
  Pic_Edit_MouseDown(1, shift, At(x), At(y));
  Pic_Edit_MouseMove(1, 0, At(tx), At(ty));
  Pic_Edit_MouseUp(1, 0, At(tx), At(ty));
}

void PressOutside(int x, int y) {
  Pic_Edit_MouseDown(1, 0, At(x), At(y));
  Pic_Edit_MouseUp(1, 0, At(x), At(y));
}

int Grey(int x, int y) {
  SyncXpCopy(1);
  return W().Pic_TempXP.Point(x, y) & 0xFF;
}

// What one icon pixel holds: image, mask and alpha picture's grey.
struct Px {
  Rgb image;
  Rgb mask;
  int grey;
  bool operator==(const Px&) const = default;
};
constexpr Px Solid(Rgb c, int grey) { return {c, kBlack, grey}; }
constexpr Px Clear(int grey = 255) { return {kBlack, kWhite, grey}; }
constexpr Px Inverted(int grey = 255) { return {kWhite, kWhite, grey}; }

using Pixels = std::map<std::pair<int, int>, Px>;

// An 8 x 8 32-bit icon at zoom 8: a 2 x 2 block at (1, 1) with an opaque
// red, an opaque green, a transparent and an inverted pixel, each with its
// own alpha; blue and yellow below where the block goes.
class FloatingBlockTest : public testing::Test {
 protected:
  void SetUp() override {
    StartDrawingRun(8, 8, 32, kZoom);
    Clipboard::SetImage(QImage());
    ResetClipboardExchange();
    for (const auto& [at, p] : Original()) Put(at.first, at.second, p);
    KeepPictures();
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
  }
  void TearDown() override { PasteSizeDialogRunner() = nullptr; }

  static Pixels Original() {
    return {{{1, 1}, Solid(kRed, 155)}, {{2, 1}, Solid(kGreen, 0)}, {{1, 2}, Clear()},
            {{2, 2}, Inverted()},        {{4, 4}, Solid(kBlue, 30)}, {{5, 5}, Solid(kBlue, 30)},
            {{4, 5}, Solid(kYellow, 60)}};
  }
  static void Put(int x, int y, const Px& p) {
    Workspace& w = W();
    w.Pic_Image.SetPixel(x, y, p.image);
    w.Pic_Mask.SetPixel(x, y, p.mask);
    w.Pic_TempXP.SetPixel(x, y, RGB(p.grey, p.grey, p.grey));
    SyncXpCopy(2);
  }
  // Every pixel of the icon and of the slot's store against the original
  // with `changes` laid over it.
  static void Expect(const Pixels& changes) {
    Pixels want = Original();
    for (const auto& [at, p] : changes) want[at] = p;
    const Workspace& w = W();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const auto it = want.find({x, y});
        const Px expected = it == want.end() ? Clear() : it->second;
        const Px got{w.Pic_Image.Point(x, y), w.Pic_Mask.Point(x, y), Grey(x, y)};
        EXPECT_EQ(got, expected) << "pixel " << x << ", " << y;
        EXPECT_EQ(w.ImageImageTemp[w.CurIndex].Point(x, y), expected.image) << "stored " << x << ", " << y;
        EXPECT_EQ(w.ImageMaskTemp[w.CurIndex].Point(x, y), expected.mask) << "stored " << x << ", " << y;
      }
  }
};

TEST_F(FloatingBlockTest, FourDrawnPixelsLandWhereTheBlockIsLeft) {
  StartDrawingRun(16, 16, 24, kZoom);
  ToolClick(kToolPencil);
  for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) Click(1, x, y);
  ASSERT_EQ(DrawnPixels(), 4);
  SelectPixels(2, 2, 4, 4);
  Drag(2, 2, 9, 6);
  PressOutside(0, 15);
  EXPECT_EQ(DrawnPixels(), 4);
  for (auto [x, y] : {std::pair{9, 6}, {10, 6}, {9, 7}, {10, 7}}) EXPECT_TRUE(Opaque(x, y, kBlack)) << x << "," << y;
  EXPECT_FALSE(W().SelActive);
}

// A block lifted from (1, 1), dragged by three pixels to (4, 4) and left
// there by each finish.  The merge rule whitens an inverted pixel; the
// stamp of the zoom slider inverts what lies under it.  The moved block's
// alpha lands with it; only a move clears the alpha at its origin.
TEST_F(FloatingBlockTest, LiftDragAndEveryFinish) {
  const Pixels moved = {{{1, 1}, Clear()},           {{2, 1}, Clear()},          {{1, 2}, Clear()},
                        {{2, 2}, Clear()},           {{4, 4}, Solid(kRed, 155)}, {{5, 4}, Solid(kGreen, 0)},
                        {{5, 5}, Solid(kWhite, 30)}};
  Pixels copied = moved;
  for (const auto& at : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) copied.erase(at);
  Pixels stamped = moved;
  stamped[{5, 5}] = Solid(kYellow, 30);  // blue XOR white

  struct Case {
    const char* name;
    bool ctrl;
    void (*finish)();
    const Pixels* want;
  };
  const Case cases[] = {
      {"press outside", false, [] { PressOutside(7, 0); }, &moved},
      {"release outside",
       false,
       [] {
         // Dragged without a release inside: let go beyond the block's right edge.
         Pic_Edit_MouseUp(1, 0, GridLine(6) + 3, At(4));
       },
       &moved},
      {"Ctrl copy, press outside", true, [] { PressOutside(7, 0); }, &copied},
      {"tool change", false, [] { ToolClick(kToolPencil); }, &moved},
      {"Edit > Copy", false, [] { Menu_EditSelection_Click(4); }, &moved},
      {"zoom out", false, [] { ZomInOut(12); }, &moved},
      {"zoom slider",
       false,
       [] {
         Ctl().Slider_Zoom.Value = 8 * 4;
         SliderZoomChange(true);
       },
       &stamped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SelectPixels(1, 1, 3, 3);
    Stroke().CtrlDown = VbBool(c.ctrl);
    const bool releaseOutside = std::string(c.name) == "release outside";
    Pic_Edit_MouseDown(1, 0, At(1), At(1));
    Stroke().CtrlDown = kFalse;
    Pic_Edit_MouseMove(1, 0, At(4), At(4));
    if (!releaseOutside) Pic_Edit_MouseUp(1, 0, At(4), At(4));
    c.finish();
    Expect(*c.want);
    EXPECT_FALSE(MoveCarriesAlpha());
    EXPECT_FALSE(W().SelMoving);
  }
}

// The program's own copy of the block pasted (at the icon's corner),
// dragged to (4, 4), Shift-stamped there and dragged on to (6, 6): the
// stamp stays in the icon under the block and both carry the block's alpha.
// The copy's transparent and inverted pixels come back transparent; Paste
// Opaque gives them opaque white, and its stamp replaces what lies below;
// where the alpha below was fully transparent they take AlphaDrawColor, so
// that an opaque pixel is never saved fully transparent.
TEST_F(FloatingBlockTest, PastedBlockStampedAndDraggedOn) {
  struct Case {
    int16_t command;
    Pixels want;
  };
  const Case cases[] = {
      {5,
       {{{4, 4}, Solid(kRed, 155)},
        {{5, 4}, Solid(kGreen, 0)},
        {{6, 6}, Solid(kRed, 155)},
        {{7, 6}, Solid(kGreen, 0)}}},
      {6,
       {{{4, 4}, Solid(kRed, 155)},
        {{5, 4}, Solid(kGreen, 0)},
        {{4, 5}, Solid(kWhite, 60)},
        {{5, 5}, Solid(kWhite, 30)},
        {{6, 6}, Solid(kRed, 155)},
        {{7, 6}, Solid(kGreen, 0)},
        {{6, 7}, Solid(kWhite, 0)},
        {{7, 7}, Solid(kWhite, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    SetUp();
    SelectPixels(1, 1, 3, 3);
    Menu_EditSelection_Click(4);
    Menu_EditSelection_Click(c.command);
    ASSERT_TRUE(W().SelMoving);
    Drag(0, 0, 4, 4);
    Pic_Edit_MouseDown(1, 1, At(4), At(4));  // Shift: a stamp
    Pic_Edit_MouseMove(1, 0, At(6), At(6));
    Pic_Edit_MouseUp(1, 0, At(6), At(6));
    PressOutside(0, 7);
    Expect(c.want);
  }
}

// A selection that never floated, or a block already finished, changes no
// pixel when it is stamped: a press outside, Select All and the zoom slider.
TEST_F(FloatingBlockTest, ASelectionThatDoesNotFloatChangesNoPixel) {
  SelectPixels(1, 1, 3, 3);
  PressOutside(7, 7);
  Expect({});
  SelectPixels(1, 1, 3, 3);
  Menu_EditSelection_Click(9);
  EXPECT_TRUE(SelectAllOn);
  Ctl().Slider_Zoom.Value = 8 * 4;
  SliderZoomChange(true);
  Expect({});
  EXPECT_FALSE(W().SelActive);
}

// Releasing inside a dragged block merges it and the block floats on: a
// second drag takes it further and leaves nothing at the first place.
TEST_F(FloatingBlockTest, ReleaseInsideMergesAndTheBlockFloatsOn) {
  SelectPixels(1, 1, 3, 3);
  Drag(1, 1, 4, 4);
  EXPECT_TRUE(Opaque(4, 4, kRed));
  EXPECT_EQ(W().ImageImageTemp[0].Point(4, 4), kRed) << "the slot holds the block where it lies";
  EXPECT_TRUE(W().SelMoving);
  Drag(4, 4, 5, 5);
  PressOutside(0, 7);
  Expect({{{1, 1}, Clear()},
          {{2, 1}, Clear()},
          {{1, 2}, Clear()},
          {{2, 2}, Clear()},
          {{5, 5}, Solid(kRed, 155)},
          {{6, 5}, Solid(kGreen, 0)},
          {{6, 6}, Inverted()}});
}

// The ways out of a floating block (Part of the transitions table): each
// leaves the block in the icon and the slot, with its alpha, in the state
// the table names.
TEST_F(FloatingBlockTest, EveryWayOutLeavesTheBlockInTheSlot) {
  struct Case {
    const char* name;
    void (*run)();
    bool selected;
  };
  const Case cases[] = {
      {"Edit > Select All", [] { Menu_EditSelection_Click(9); }, true},
      {"a File menu command", [] { Menu_FileSelection_Click(6); }, false},
      {"a slot switch", [] { DocCalls().Pic_Icons_MouseDown(1, 1, 0, 1, 1); }, false},
      {"a click beside the canvas", [] { PictureEdit00_MouseDown(1, 0, 1, 1); }, false},
      {"a channel tab", [] { TabStripXP().Select(2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SelectPixels(1, 1, 3, 3);
    Drag(1, 1, 4, 4);
    c.run();
    const Workspace& w = W();
    EXPECT_EQ(w.SelActive != 0, c.selected);
    EXPECT_FALSE(w.SelMoving || w.MoveOn || w.PasteOn);
    EXPECT_EQ(w.ImageImageTemp[0].Point(4, 4), kRed);
    EXPECT_EQ(w.ImageMaskTemp[0].Point(1, 1), kWhite);
    if (w.CurIndex == 0) {
      EXPECT_EQ(Grey(4, 4), 155);
      EXPECT_EQ(Grey(1, 1), 255);
    }
  }
}

}  // namespace
}  // namespace gly
