#include "gradient/TextGradient.h"

#include <algorithm>
#include <cmath>

#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "document/Workspace.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// The lines of the linear gradient reach this far to either side of the
// blend's axis (the diagonal of the text dialog's preview picture).
constexpr double kLineReach = 285.95;

uint32_t Blend(Rgb a, Rgb b, double t) {
  auto channel = [t](int ca, int cb) { return static_cast<uint32_t>(RoundHalfEven(ca + (cb - ca) * t)); };
  const uint32_t r = channel(a & 0xFF, b & 0xFF);
  const uint32_t g = channel((a >> 8) & 0xFF, (b >> 8) & 0xFF);
  const uint32_t bl = channel((a >> 16) & 0xFF, (b >> 16) & 0xFF);
  return 0xFF000000u | (r << 16) | (g << 8) | bl;
}

}  // namespace

void ResetTextGradientColor() {
  TextGradientColorRecord& t = TextGradientColor();
  t = TextGradientColorRecord{};
  t.Colors[1] = 0xFFFFFF;
  t.ColorUsed[0] = t.ColorUsed[1] = -1;
  t.FillArea = 50;
  t.Style = 21;
  t.SizePercent = 100;
}

void GradientText(int16_t width, int16_t height, int16_t angle, int16_t sizePercent, bool) {
  const TextGradientColorRecord& g_record = TextGradientColor();
  Picture& pic = W().Pic_TempImage;
  pic.BackColor = RGB(255, 255, 255);
  pic.Cls();
  if (pic.IsEmpty()) return;
  const double s = sizePercent;
  double ex = 0, ey = 0;
  if (g_record.Style <= 21) {
    const double a = std::abs(angle) * 3.14159265359 / 180;
    ex = (width * s / 100 + 2) * std::cos(a);
    ey = (height * s / 100 + 2) * std::sin(a);
  } else {
    ex = width * s / 100 + 2;
    ey = height * s / 100 + 2;
  }
  // The area from (0, 0) to (X, Y) is taken in whole pixels.
  ex = std::floor(ex);
  ey = std::floor(ey);
  const double length2 = ex * ex + ey * ey;
  if (length2 <= 0) return;
  const double length = std::sqrt(length2);
  Rgb from = g_record.Colors[0], to = g_record.Colors[1];
  if (angle < 0) std::swap(from, to);
  for (int y = 0; y < pic.Height(); ++y) {
    uint32_t* row = pic.Row(y);
    for (int x = 0; x < pic.Width(); ++x) {
      const double t = (x * ex + y * ey) / length2;
      const double side = std::abs(x * ey - y * ex) / length;
      if (t < 0 || t > 1 || side > kLineReach) continue;
      row[x] = Blend(from, to, t);
    }
  }
}

void ResetMouseOptions() {
  Workspace& w = W();
  SelectOptMouse(0);
  w.ColorDialogColor = w.CurrentColors[0];
  for (int k = 0; k < 4; ++k) SliderGroup().SliderEnabled[k] = true;
  SetSlider();
  ShowMouseColors();
}

}  // namespace gly
