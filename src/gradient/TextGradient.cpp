/*
 * Renders the text tool's gradient and applies it to text pixels. GradientText sizes the area with
 * TextGradientExtent and lends the text settings to GradientColor through TextSettingsLent while
 * ApplyGradient draws into Pic_TempImage. The committing call also records whether a palette ran
 * out of room. TextPixelExtent and FillTextFromGradient measure and recolour the pixels of one
 * exact colour against such a picture. ResetTextGradientColor gives the defaults a new settings
 * file holds.
 */
#include "gradient/TextGradient.h"

#include <algorithm>
#include <cmath>

#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "document/Workspace.h"
#include "gradient/ApplyGradient.h"
#include "platform/Numbers.h"

namespace gly {

void ResetTextGradientColor() {
  TextGradientColorRecord& t = TextGradientColor();
  // Starts from a zeroed record, so slot 0 is black, slot 1 is white, and only those two slots
  // take part.
  t = TextGradientColorRecord{};
  t.Colors[1] = 0xFFFFFF;
  t.ColorUsed[0] = t.ColorUsed[1] = -1;
  t.FillArea = 50;
  t.Style = 21;
  t.SizePercent = 100;
}

TextGradientArea TextGradientExtent(double width, double height, int angle, double sizePercent, int style) {
  // Both sides scale by the percent and gain two pixels: a 100 x 40 block at 150% gives 152 x 62.
  const double w = width * sizePercent / 100 + 2, h = height * sizePercent / 100 + 2;
  double x = w, y = h;
  if (style == 21) {
    // Only the angle's magnitude counts here: 0 degrees gives (w, 0), and 90 degrees gives about
    // (0, h) once floored. The sign is handled by reversing the slots.
    const double a = std::abs(angle) * 3.14159265359 / 180;
    x = w * std::cos(a);
    y = h * std::sin(a);
  }
  return {static_cast<long long>(std::floor(x)), static_cast<long long>(std::floor(y))};
}

// kept_ copies the engine's record in the initialiser, before any of its fields are overwritten
// below.
TextSettingsLent::TextSettingsLent(bool reversed) : kept_(GradientColor()) {
  GradientColorRecord& g = GradientColor();
  const TextGradientColorRecord& t = TextGradientColor();
  for (int k = 0; k < 8; ++k) {
    // When reversed, text slot 7 lands in slot 0 and text slot 0 in slot 7.
    const int from = reversed ? 7 - k : k;
    g.Colors[k] = t.Colors[from];
    g.ColorUsed[k] = t.ColorUsed[from];
  }
  g.Group = t.Group;
  g.FillArea = t.FillArea;
  g.Style = t.Style;
  g.Transpose = t.Transpose;
}

TextSettingsLent::~TextSettingsLent() { GradientColor() = kept_; }

void GradientText(int16_t width, int16_t height, int16_t angle, int16_t sizePercent, bool commit) {
  Workspace& w = W();
  // Cleared before the lend, so the engine draws onto an empty picture.
  w.Pic_TempImage.Cls();
  // The gradient engine draws GradientColor: it is lent the text settings
  // and gets its own back on every way out.
  const TextSettingsLent lend(angle < 0);
  const TextGradientColorRecord& t = TextGradientColor();
  const TextGradientArea area = TextGradientExtent(width, height, angle, sizePercent, t.Style);
  bool tooMany = false;
  ApplyGradient(0, 0, static_cast<double>(area.X), static_cast<double>(area.Y), tooMany, true, commit);
  // A preview call leaves the flag as the last committing call set it.
  if (commit) TextPaletteFull() = tooMany;
}

bool& TextPaletteFull() {
  static bool full = false;
  return full;
}

void TextPixelExtent(const Picture& pic, Rgb c, int& right, int& bottom) {
  // The rightmost and the lowest pixel in exactly colour c: what the scans
  // from the far corner meet first.
  const uint32_t want = ToQRgb(c) & 0x00FFFFFFu;
  int maxX = -1, maxY = -1;
  for (int y = 0; y < pic.Height(); ++y) {
    const uint32_t* row = pic.Row(y);
    // Each row is scanned from the right. Its first hit is that row's rightmost match, and maxY
    // ends on the lowest row that has any match.
    for (int x = pic.Width() - 1; x >= 0; --x) {
      if ((row[x] & 0x00FFFFFFu) != want) continue;
      maxY = y;
      maxX = std::max(maxX, x);
      break;
    }
  }
  // A match at x 9 on row 4 and none lower gives right 10 and bottom 5.
  right = maxX < 0 ? pic.Width() : maxX + 1;
  bottom = maxY < 0 ? pic.Height() : maxY + 1;
}

void FillTextFromGradient(Picture& text, int bx, int by, int width, int height, Rgb c, const Picture& gradient,
                          Rgb gradientBack, double shiftX, double shiftY) {
  const uint32_t want = ToQRgb(c) & 0x00FFFFFFu;
  const uint32_t back = ToQRgb(gradientBack) & 0x00FFFFFFu;
  // Clipped to the text picture, so a block partly off it fills only the part that lies on it.
  const int top = std::max(by, 0), bottom = std::min(by + height, text.Height());
  const int left = std::max(bx, 0), right = std::min(bx + width, text.Width());
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = text.Row(y);
    // Rounds half to even: y - by = 3 with shiftY 1.5 gives 4.5, which rounds to row 4.
    const long long gy = RoundHalfEven(y - by + shiftY);
    if (gy < 0 || gy >= gradient.Height()) continue;
    const uint32_t* source = gradient.Row(static_cast<int>(gy));
    for (int x = left; x < right; ++x) {
      if ((row[x] & 0x00FFFFFFu) != want) continue;
      const long long gx = RoundHalfEven(x - bx + shiftX);
      if (gx < 0 || gx >= gradient.Width()) continue;
      const uint32_t sample = source[gx] & 0x00FFFFFFu;
      // The gradient colour is written fully opaque.
      if (sample != back) row[x] = 0xFF000000u | sample;
    }
  }
}

void ResetMouseOptions() {
  Workspace& w = W();
  SelectOptMouse(0);
  w.ColorDialogColor = w.CurrentColors[0];
  // All four sliders are enabled again before SetSlider redraws them.
  for (int k = 0; k < 4; ++k) SliderGroup().SliderEnabled[k] = true;
  SetSlider();
  ShowMouseColors();
}

}  // namespace gly
