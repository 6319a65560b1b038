// The program's own effects on the current slot, without the effects
// dialog: the edit rectangle, Color Balance, Brightness / Contrast, Replace
// and Exchange Colors, the per-pixel effects, the runner, Arbitrary Rotation
// and Wave, each on small hand-worked pictures.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestSupport.h"
#include "UndoTestKit.h"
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
};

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

}  // namespace
}  // namespace gly
