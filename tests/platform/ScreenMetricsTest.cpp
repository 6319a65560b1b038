// Screen metrics: injected values in tests, the screen's own otherwise.
#include <gtest/gtest.h>

#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

TEST(ScreenMetrics, InjectedValuesAndTheScreensOwn) {
  ScreenMetrics m;
  m.widthPx = 800;
  m.heightPx = 600;
  m.twipsPerPixelX = 12;
  m.twipsPerPixelY = 12;
  ScreenMetrics::Inject(m);
  // 800 px at 12 twips per pixel gives 9600 twips. The height, 600 × 12, gives 7200.
  EXPECT_EQ(ScreenMetrics::Current().WidthTwips(), 9600);
  EXPECT_EQ(ScreenMetrics::Current().HeightTwips(), 7200);
  ScreenMetrics::InjectPointer(QPoint(3, 4));
  EXPECT_EQ(ScreenMetrics::PointerPos(), QPoint(3, 4));

  // With the injections cleared, Current reads the screen's own values, which vary by machine, so
  // only their ranges are checked.
  ScreenMetrics::Inject(std::nullopt);
  ScreenMetrics::InjectPointer(std::nullopt);
  const ScreenMetrics screen = ScreenMetrics::Current();
  EXPECT_GT(screen.widthPx, 0);
  EXPECT_GT(screen.heightPx, 0);
  EXPECT_GE(screen.twipsPerPixelX, 1);
  EXPECT_LE(screen.twipsPerPixelX, 30);
}

}  // namespace
}  // namespace gly
