#include "gradient/BucketGradient.h"

#include <algorithm>

#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientFlags.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// A transparent (negative) colour blends as black.
Rgb Solid(Rgb c) { return c < 0 ? 0 : c; }

}  // namespace

bool LinearGradientStyle() { return GradientColor().Style <= 21; }

void BucketGradientFill(int, int x1, int y1, int x2, int y2, bool&, bool, bool) {
  Workspace& w = W();
  GradientColorRecord& g = GradientColor();
  if (g.Group == 0) {
    g.Colour[0] = w.CurrentColors[0];
    g.Colour[1] = w.CurrentColors[1];
  }
  Rgb from = Solid(g.Colour[0]), to = Solid(g.Colour[1]);
  const bool reversed = BucketGradientDirection() >= 4 && BucketGradientDirection() <= 7;
  if ((g.Transpose != 0) != reversed) std::swap(from, to);

  const int width = w.Icon().Width, height = w.Icon().Height;
  Picture& out = w.Pic_TempImage;
  out.SetSize(width, height);
  const double dx = x2 - x1, dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  const int r0 = RedOf(from), g0 = GreenOf(from), b0 = BlueOf(from);
  const int r1 = RedOf(to), g1 = GreenOf(to), b1 = BlueOf(to);
  auto blend = [](int a, int b, double t) { return static_cast<int>(RoundHalfEven(a + (b - a) * t)); };
  for (int y = 0; y < height; ++y) {
    uint32_t* row = out.Row(y);
    for (int x = 0; x < width; ++x) {
      double t = 0;
      if (length2 > 0) t = std::clamp(((x - x1) * dx + (y - y1) * dy) / length2, 0.0, 1.0);
      row[x] = ToQRgb(RGB(blend(r0, r1, t), blend(g0, g1, t), blend(b0, b1, t)));
    }
  }
}

}  // namespace gly
