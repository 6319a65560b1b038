// The one-step transforms: shifts with and without the wrap, quarter turns
// and flips of the icon or of the selection, the alpha of 32-bit icons moving
// with the colours, and the scratch pair a later lift takes its block from.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DrawingKit.h"
#include "canvas/OneStepTransforms.h"

namespace gly {
namespace {

using namespace test;

// Image, mask and alpha of the current icon, pixel by pixel.
struct Snapshot {
  int w = 0, h = 0;
  std::vector<Rgb> image, mask, alpha;
  Rgb Image(int x, int y) const { return image[y * w + x]; }
  Rgb Mask(int x, int y) const { return mask[y * w + x]; }
  Rgb Alpha(int x, int y) const { return alpha[y * w + x]; }
};

Snapshot Take() {
  Workspace& ws = W();
  if (ws.Icon().BitCount == 32) SyncXpCopy(1);
  Snapshot s;
  s.w = ws.Icon().Width;
  s.h = ws.Icon().Height;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      s.image.push_back(ws.Pic_Image.Point(x, y));
      s.mask.push_back(ws.Pic_Mask.Point(x, y));
      s.alpha.push_back(ws.Icon().BitCount == 32 ? ws.Pic_TempXP.Point(x, y) : 0);
    }
  return s;
}

// Every pixel distinct; every fifth transparent; a 32-bit icon gets an
// alpha ramp.
void Paint() {
  Workspace& ws = W();
  const bool alpha = ws.Icon().BitCount == 32;
  if (alpha) SyncXpCopy(1);
  for (int y = 0; y < ws.Icon().Height; ++y)
    for (int x = 0; x < ws.Icon().Width; ++x) {
      const int n = y * ws.Icon().Width + x;
      PutPixel(x, y, n % 5 == 4 ? kNoColour : RGB(10 + 7 * x, 20 + 9 * y, 200 - n));
      if (alpha) ws.Pic_TempXP.SetPixel(x, y, RGB(3 * n, 3 * n, 3 * n));
    }
  if (alpha) SyncXpCopy(2);
  KeepPictures();
}

// The icon now holds, at every pixel, the old icon's pixel at from(x, y), or
// a transparent pixel (image black, mask white, alpha white) where from
// gives x < 0.
void ExpectMoved(const Snapshot& old, const std::function<QPoint(int, int)>& from) {
  const Snapshot now = Take();
  for (int y = 0; y < now.h; ++y)
    for (int x = 0; x < now.w; ++x) {
      const QPoint p = from(x, y);
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      if (p.x() < 0) {
        EXPECT_EQ(now.Image(x, y), kBlack);
        EXPECT_EQ(now.Mask(x, y), kWhite);
        if (old.w && W().Icon().BitCount == 32) EXPECT_EQ(now.Alpha(x, y), kWhite);
      } else {
        EXPECT_EQ(now.Image(x, y), old.Image(p.x(), p.y()));
        EXPECT_EQ(now.Mask(x, y), old.Mask(p.x(), p.y()));
        EXPECT_EQ(now.Alpha(x, y), old.Alpha(p.x(), p.y()));
      }
    }
}

class OneStepTest : public testing::TestWithParam<int> {};

struct ShiftCase {
  int16_t index;
  bool ctrl;
  int dx, dy;
};

TEST_P(OneStepTest, ShiftsMoveTheWholeIconAndWrapOnlyWithCtrl) {
  const ShiftCase cases[] = {{0, false, -1, 0}, {0, true, -1, 0}, {1, false, 1, 0}, {1, true, 1, 0},
                             {2, false, 0, -1}, {2, true, 0, -1}, {3, false, 0, 1}, {3, true, 0, 1}};
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.index << (c.ctrl ? " with Ctrl" : ""));
    StartDrawingRun(5, 4, GetParam(), 8);
    Paint();
    // A selection does not narrow a shift.
    W().SelActive = kTrue;
    W().SelOrgX1 = W().SelOrgY1 = 1;
    W().SelOrgX2 = W().SelOrgY2 = 3;
    const Snapshot old = Take();
    const int level = Level();
    CtrlKeyState = c.ctrl ? kKeyHeld : -32768;  // a key merely down does not count
    ShiftIcon(c.index);
    EXPECT_EQ(CtrlKeyState, 0);
    EXPECT_EQ(Level(), level + 1);
    EXPECT_TRUE(W().File().Changed);
    ExpectMoved(old, [&](int x, int y) {
      int sx = x - c.dx, sy = y - c.dy;
      if (sx < 0 || sx >= old.w || sy < 0 || sy >= old.h) {
        if (!c.ctrl) return QPoint(-1, -1);
        sx = (sx + old.w) % old.w;
        sy = (sy + old.h) % old.h;
      }
      return QPoint(sx, sy);
    });
    // The slot's store and the scratch pair hold the shifted icon.
    EXPECT_EQ(W().ImageImageTemp[0].Image(), W().Pic_Image.Image());
    EXPECT_EQ(W().Pic_TempImage.Image(), W().Pic_Image.Image());
  }
}

TEST_P(OneStepTest, FourWrappingShiftsRestoreAFourWideIcon) {
  StartDrawingRun(4, 3, GetParam(), 8);
  Paint();
  const Snapshot old = Take();
  for (int k = 0; k < 4; ++k) {
    CtrlKeyState = kKeyHeld;
    ShiftIcon(0);
  }
  ExpectMoved(old, [](int x, int y) { return QPoint(x, y); });
}

TEST_P(OneStepTest, RotateRightThenLeftRestoresAndCornersGoWhereTheyShould) {
  StartDrawingRun(6, 6, GetParam(), 8);
  Paint();
  const Snapshot old = Take();
  RotateIcon90(5);
  ExpectMoved(old, [](int x, int y) { return QPoint(y, 5 - x); });
  EXPECT_EQ(W().Pic_Image.Point(5, 0), old.Image(0, 0));
  EXPECT_EQ(W().Pic_TempImage.Image(), W().Pic_Image.Image());
  RotateIcon90(6);
  ExpectMoved(old, [](int x, int y) { return QPoint(x, y); });
  RotateIcon90(6);
  EXPECT_EQ(W().Pic_Image.Point(0, 5), old.Image(0, 0));
}

TEST_P(OneStepTest, FlipTwiceRestoresAndMirrorsTheAlphaWithTheColours) {
  StartDrawingRun(5, 3, GetParam(), 8);
  Paint();
  const Snapshot old = Take();
  FlipIcon(9);
  ExpectMoved(old, [](int x, int y) { return QPoint(4 - x, y); });
  FlipIcon(9);
  ExpectMoved(old, [](int x, int y) { return QPoint(x, y); });
  FlipIcon(10);
  ExpectMoved(old, [](int x, int y) { return QPoint(x, 2 - y); });
}

TEST_P(OneStepTest, TurnsAndFlipsOfASelectionChangeOnlyTheSelection) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::function<QPoint(int, int)> inside;  // (x, y) relative to the selection's corner
  };
  const Case cases[] = {
      {"rotate right", [] { RotateIcon90(5); }, [](int x, int y) { return QPoint(y, 2 - x); }},
      {"rotate left", [] { RotateIcon90(6); }, [](int x, int y) { return QPoint(2 - y, x); }},
      {"flip horizontal", [] { FlipIcon(9); }, [](int x, int y) { return QPoint(2 - x, y); }},
      {"flip vertical", [] { FlipIcon(10); }, [](int x, int y) { return QPoint(x, 2 - y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDrawingRun(7, 6, GetParam(), 8);
    Paint();
    Workspace& ws = W();
    ws.SelActive = kTrue;
    ws.SelOrgX1 = 2, ws.SelOrgY1 = 1, ws.SelOrgX2 = 5, ws.SelOrgY2 = 4;
    const Snapshot old = Take();
    c.run();
    ExpectMoved(old, [&](int x, int y) {
      if (x < 2 || x >= 5 || y < 1 || y >= 4) return QPoint(x, y);
      const QPoint p = c.inside(x - 2, y - 1);
      return QPoint(p.x() + 2, p.y() + 1);
    });
    EXPECT_TRUE(ws.SelActive);
    EXPECT_EQ(ws.SelOrgX2, 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, OneStepTest, testing::Values(24, 32),
                         [](const testing::TestParamInfo<int>& i) { return "Bits" + std::to_string(i.param); });

TEST(OneStepShift, DoesNothingWhileTheTextToolIsCurrent) {
  StartDrawingRun(4, 4, 24, 8);
  Paint();
  const QImage before = W().Pic_Image.Image();
  W().CurrentTool = kToolText;
  const int level = Level();
  CtrlKeyState = kKeyHeld;
  ShiftIcon(1);
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(CtrlKeyState, 0);
}

TEST(OneStepRotate, LeavesANonSquareRegionAlone) {
  StartDrawingRun(5, 4, 24, 8);
  Paint();
  const QImage before = W().Pic_Image.Image();
  const int level = Level();
  RotateIcon90(5);
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_EQ(Level(), level);
}

// A flip of a 32-bit selection, then a lift of the selection with the
// Selection tool: the lifted block is the flipped colour image and mask,
// pixel for pixel, and never the alpha greys.
TEST(OneStepFlip, ThenLiftOfA32BitSelectionCarriesTheFlippedColours) {
  StartDrawingRun(8, 8, 32, 8);
  Paint();
  ToolClick(kToolSelection);
  Pic_Edit_MouseDown(1, 0, 2 * 8, 2 * 8);
  Pic_Edit_MouseMove(1, 0, 6 * 8, 6 * 8);
  Pic_Edit_MouseUp(1, 0, 6 * 8, 6 * 8);
  Workspace& ws = W();
  ASSERT_TRUE(ws.SelActive);
  ASSERT_EQ(ws.SelOrgX1, 2);
  ASSERT_EQ(ws.SelOrgX2, 6);
  FlipIcon(9);
  const Snapshot flipped = Take();
  // The lift: a press inside the selection.
  Pic_Edit_MouseDown(1, 0, At(3), At(3));
  Pic_Edit_MouseUp(1, 0, At(3), At(3));
  for (int y = 2; y < 6; ++y)
    for (int x = 2; x < 6; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      EXPECT_EQ(ws.Pic_TempImage.Point(x, y), flipped.Image(x, y));
      EXPECT_EQ(ws.Pic_TempMask.Point(x, y), flipped.Mask(x, y));
    }
}

}  // namespace
}  // namespace gly
