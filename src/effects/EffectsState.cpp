/*
 * Builds the effects dialog's design state, putting each slider, value box, label, check box and
 * button at its design place with its caption. It also keeps the single shared instance that the
 * rest of the program reads and changes.
 */
#include "effects/EffectsState.h"

namespace gly {

namespace {

EffectControl Control(const char* caption, int left, int top, int width, int height) {
  EffectControl c;
  c.Caption = QString::fromUtf8(caption);
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  return c;
}

}  // namespace

EffectsDialogState DesignDialog2() {
  EffectsDialogState d;
  for (int i = 0; i < 3; ++i) {
    // The sliders stack 17 units apart, with tops at 4, 21 and 38. The value boxes sit in one row
    // 46 apart, with lefts at 118, 164 and 210.
    d.Slider1[i].Top = 4 + 17 * i;
    d.Text1[i] = Control("Text1", 118 + 46 * i, 66, 35, 18);
  }
  d.Label1[0] = Control("Cyan", 22, 4, 34, 12);
  d.Label1[1] = Control("Magenta", 4, 21, 50, 12);
  d.Label1[2] = Control("Yellow", 10, 38, 44, 12);
  d.Label1[3] = Control("Green", 144, 6, 30, 12);
  d.Label1[4] = Control("Color Levels:", 34, 70, 78, 12);
  d.Label1[5] = Control("Transparent", 270, 61, 62, 12);
  d.Label1[6] = Control("Blue", 328, 38, 30, 12);
  d.Label1[7] = Control("Green", 328, 21, 30, 12);
  d.Label1[8] = Control("Red", 328, 4, 30, 12);
  d.Label1[9] = Control("For All Colors", 272, 76, 70, 12);
  d.Check1Box = Control("", 254, 59, 15, 15);
  d.Check2Box = Control("", 254, 76, 13, 13);
  d.Label2[0] = Control("", 104, 122, 37, 23);
  d.Label2[1] = Control("", 196, 122, 37, 23);
  d.Label2[2] = Control("< --- >", 147, 128, 42, 12);
  d.OKButton[0] = Control("OK", 370, 4, 47, 16);
  d.OKButton[2] = Control("Undo", 370, 20, 47, 17);
  d.OKButton[1] = Control("Cancel", 370, 37, 47, 17);
  d.ImageHelp = Control("", 383, 55, 16, 16);
  return d;
}

EffectsDialogState& Dialog2() {
  // Built from the design state on the first call; every later caller gets the same object.
  static EffectsDialogState s = DesignDialog2();
  return s;
}

}  // namespace gly
