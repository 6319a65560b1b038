#pragma once
// The text tool's gradient: its settings record (TextGradientColor), the
// renderer GradientText that the text tool and the text options dialog take
// their text colours from, the measurement and the fill of text pixels, and
// ResetMouseOptions, which puts the plain button colours back before a text
// or gradient is drawn.
#include <cstdint>

#include "gradient/GradientColor.h"
#include "platform/Picture.h"

namespace gly {

// The text record as a new settings file holds it, black to white.
void ResetTextGradientColor();

// The gradient's area (0, 0) to (X, Y) for a text block of width x height,
// taken down to whole pixels: along the angle's magnitude for the linear
// style, the enlarged block for the shaped ones.
struct TextGradientArea {
  long long X = 0, Y = 0;
};
TextGradientArea TextGradientExtent(double width, double height, int angle, double sizePercent, int style);

// While it lives, GradientColor holds the text settings: the eight slots
// (reversed: slot k takes slot 7 - k), Group, FillArea, Style and Transpose;
// the gradient engine's own record comes back when it ends.
class TextSettingsLent {
 public:
  explicit TextSettingsLent(bool reversed);
  ~TextSettingsLent();
  TextSettingsLent(const TextSettingsLent&) = delete;
  TextSettingsLent& operator=(const TextSettingsLent&) = delete;

 private:
  GradientColorRecord kept_;
};

// Clears Pic_TempImage to its back colour and renders TextGradientColor into
// it from its top-left corner, for a text block of width x height, through
// the gradient engine (render only).  GradientColor is lent the text
// settings (slots reversed for a negative angle) and is as before afterwards.
// commit: the text tool's call, whose colours go into a palette icon's
// colour table; TextPaletteFull() tells whether one found no room.
void GradientText(int16_t width, int16_t height, int16_t angle, int16_t sizePercent, bool commit);
bool& TextPaletteFull();

// One past the rightmost column and the lowest row holding exactly colour c;
// the picture's width and height when no pixel does.
void TextPixelExtent(const Picture& pic, Rgb c, int& right, int& bottom);

// The fill rule: every pixel of exactly colour c in the width x height block
// of `text` at (bx, by) takes the colour of `gradient` at its block position
// moved by (shiftX, shiftY), rounded to the nearest pixel; a sample outside
// the gradient picture, or in its back colour, leaves the text colour.
void FillTextFromGradient(Picture& text, int bx, int by, int width, int height, Rgb c, const Picture& gradient,
                          Rgb gradientBack, double shiftX, double shiftY);

// The plain mouse-button colours are chosen again (Opt_Mouse(0)), the colour
// panel's colour is the left button's and the colour read-outs follow.
void ResetMouseOptions();

}  // namespace gly
