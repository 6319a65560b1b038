#pragma once
// The RGBA slider group beside the colour panel: the red, green and blue
// sliders that set the left button's colour, the brightness slider, and for
// 32-bit icons the alpha drawing value and the change-all-alpha percentage,
// each with its value box (there is no box for the brightness slider).
//
// This is the group's state; the window (app/forms/ColourControls) shows it
// and hands the user's moves, presses, typing and Enter keys to the handlers
// below.  Setting a slider's value or a box's text through SetSliderValue and
// SetTextRGB raises its change handler, in code as for the user.
#include <QString>
#include <functional>

#include "document/Checked.h"

namespace gly {

struct RgbSliderGroup {
  // SliderRGB(0..5): red, green, blue, brightness, alpha drawing value,
  // change-all percentage (-100..100).
  Checked<int, 6> SliderRGB{};
  Checked<bool, 6> SliderEnabled{{true, true, true, true, true, true}};
  Checked<int, 6> SmallChange{{1, 1, 1, 1, 1, 1}};
  // TextRGB(0..5) (there is no box 3), the font size of each box, its
  // enabled state and tooltip.
  Checked<QString, 6> TextRGB{{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                               QStringLiteral("0"), QStringLiteral("0")}};
  Checked<int, 6> TextRGBFontSize{{8, 8, 8, 8, 8, 8}};
  Checked<bool, 6> TextEnabled{{true, true, true, false, true, true}};
  Checked<QString, 6> TextToolTip{};
  // Sliders 4 and 5, their boxes and the labels LabelRGB(8..10): shown only
  // for 32-bit icons.
  bool AlphaControlsVisible = false;
  // The box that is to take the focus (-1: none asked); the window takes it.
  int FocusBox = -1;
  // The canvas's tooltip: the pixel read-out of the colour picker.
  QString CanvasToolTip;
  // SliderUpdating: SetSlider is writing the sliders.  SliderDragging: a
  // slider of the group is pressed or scrolled.
  bool SliderUpdating = false;
  bool SliderDragging = false;
  // The percentage box is taking its own text (its slider's change then
  // leaves a lone minus being typed in the box).
  bool InTextChange = false;
  int LastBrightness = 0;
};

RgbSliderGroup& SliderGroup();

// The range of slider `index`.
int SliderMin(int index);
int SliderMax(int index);

// Called after the group changed, so that the window can follow.
void SetSliderGroupHook(std::function<void()> hook);
void SliderGroupChanged();

// Sets slider `index` (limited to its range); a new value raises
// SliderRGB_Change.
void SetSliderValue(int index, int value);
// Sets the text of box `index`; a new text raises TextRGB_Change.
void SetTextRGB(int index, const QString& text);

// Shows the current colour (ColorDialogColor) in the group; nothing after a
// pick with the right button in the colour panel, until the current colour
// is the left button's again.
void SetSlider();

// ---- the group's events ----
void SliderRGB_Change(int index);
void SliderRGB_Scroll(int index);
void SliderRGB_MouseDown(int index);
// The release of slider `index`: slider 5 runs the change-all-alpha command.
void SliderRGB_MouseUp(int index);
void TextRGB_Change(int index);
// A key released in box `index`; Enter (13) moves the slider to the box's value.
void TextRGB_KeyUp(int index, int keyCode);

}  // namespace gly
