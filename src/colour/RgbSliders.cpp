#include "colour/RgbSliders.h"

#include <algorithm>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

std::function<void()> g_hook;

bool ValidIndex(int index) { return index >= 0 && index < 6; }
bool HasBox(int index) { return ValidIndex(index) && index != 3; }

// The left-button colour from the three colour sliders, and the indicator.
void TakeLeftColour() {
  RgbSliderGroup& g = SliderGroup();
  W().CurrentColors[0] = RGB(g.SliderRGB[0], g.SliderRGB[1], g.SliderRGB[2]);
  ShowMouseColors();
}

void SetAlphaDrawColour() {
  const int v = SliderGroup().SliderRGB[4];
  W().AlphaDrawColor = RGB(v, v, v);
}

// The percentage as box 5 shows it: "+20%", "-20%" or "0".
QString PercentText(int v) {
  if (v >= 1) return QStringLiteral("+%1%").arg(v);
  if (v < 0) return QStringLiteral("%1%").arg(v);
  return QStringLiteral("0");
}

// Box 5 shows `text` in its font: 7 points from four characters on.
void ShowPercentText(const QString& text) {
  RgbSliderGroup& g = SliderGroup();
  g.TextRGBFontSize[5] = text.size() >= 4 ? 7 : 8;
  SetTextRGB(5, text);
}

// The percentage box takes its text as the effects dialog's value boxes do:
// a minus typed into its "0" begins a negative number and stands alone; a
// text without a leading number becomes "0"; a value past -100 .. 100
// beeps and is put back inside the range.
void PercentBoxChange() {
  RgbSliderGroup& g = SliderGroup();
  if (g.InTextChange) return;
  g.InTextChange = true;
  QString& text = g.TextRGB[5];
  if (ZeroWithMinus(text)) text = QStringLiteral("-");
  double v = Val(text);
  if (v == 0 && !text.startsWith(QLatin1Char('-'))) text = QStringLiteral("0");
  const bool outside = v < SliderMin(5) || v > SliderMax(5);
  if (outside) {
    Prompter::Current().Beep();
    v = std::clamp<double>(v, SliderMin(5), SliderMax(5));
  }
  const int value = static_cast<int>(RoundHalfEven(v));
  SetSliderValue(5, value);
  // A clamped value is shown in full even when the slider stood there.
  if (outside) ShowPercentText(PercentText(value));
  g.TextToolTip[5] = QStringLiteral("&H") + QString::number(static_cast<uint32_t>(value), 16).toUpper();
  g.InTextChange = false;
}

// The canvas frame follows the red slider while the canvas is at its
// largest zoom (Zoom In greyed).
void FrameAfterRed(int index) {
  if (index == 0 && !Ctl().ToolbarEnabled[11]) RedrawEditFrame();
}

}  // namespace

RgbSliderGroup& SliderGroup() {
  static RgbSliderGroup g;
  return g;
}

int SliderMin(int index) { return index == 5 ? -100 : 0; }
int SliderMax(int index) { return index == 4 ? 254 : index == 5 ? 100 : 255; }

void SetSliderGroupHook(std::function<void()> hook) { g_hook = std::move(hook); }
void SliderGroupChanged() {
  if (g_hook) g_hook();
}

void SetSliderValue(int index, int value) {
  if (!ValidIndex(index)) return;
  RgbSliderGroup& g = SliderGroup();
  value = std::clamp(value, SliderMin(index), SliderMax(index));
  if (g.SliderRGB[index] == value) return;
  g.SliderRGB[index] = value;
  SliderRGB_Change(index);
  SliderGroupChanged();
}

void SetTextRGB(int index, const QString& text) {
  if (!HasBox(index)) return;
  RgbSliderGroup& g = SliderGroup();
  if (g.TextRGB[index] == text) return;
  g.TextRGB[index] = text;
  TextRGB_Change(index);
  SliderGroupChanged();
}

void SetSlider() {
  RgbSliderGroup& g = SliderGroup();
  const Workspace& w = W();
  // The group shows the left button's colour only: a pick with the right
  // button in the panel leaves it as it is, but once the left colour is the
  // current colour again (a pick on the canvas, in the strip, from the
  // favourites ...) the group follows it.
  if (ColourPanel().RightButtonPick && w.ColorDialogColor != w.CurrentColors[0]) return;
  g.SliderUpdating = true;
  const Rgb c = w.ColorDialogColor;
  if (c < 0) {
    for (int k = 0; k < 3; ++k) g.TextEnabled[k] = false;
    for (int k = 0; k < 4; ++k) g.SliderEnabled[k] = false;
  } else {
    int r = 0, gr = 0, b = 0;
    SplitRGB(c, r, gr, b);
    SetSliderValue(0, r);
    SetSliderValue(1, gr);
    SetSliderValue(2, b);
    for (int k = 0; k < 3; ++k) {
      g.TextEnabled[k] = true;
      g.SmallChange[k] = 1;
    }
    for (int k = 0; k < 4; ++k) g.SliderEnabled[k] = true;
    SetSliderValue(3, std::max({r, gr, b}));
    for (int k = 0; k < 3; ++k) SetTextRGB(k, QString::number(g.SliderRGB[k]));
  }
  g.SliderUpdating = false;
  SliderGroupChanged();
}

void SliderRGB_Change(int index) {
  if (!ValidIndex(index)) return;
  RgbSliderGroup& g = SliderGroup();
  if (index == 3) {
    if (!g.SliderUpdating) {
      const int d = std::clamp(g.SliderRGB[3] - g.LastBrightness, -5, 5);
      for (int k = 0; k < 3; ++k) {
        SetSliderValue(k, std::clamp(g.SliderRGB[k] + d, 0, 255));
        SetTextRGB(k, QString::number(g.SliderRGB[k]));
      }
    }
    g.LastBrightness = g.SliderRGB[3];
  } else if (index == 5) {
    const bool typingMinus = g.InTextChange && g.SliderRGB[5] == 0 && g.TextRGB[5] == QLatin1String("-");
    if (!typingMinus) ShowPercentText(PercentText(g.SliderRGB[5]));
  } else {
    SetTextRGB(index, QString::number(g.SliderRGB[index]));
    SetAlphaDrawColour();
  }
  TakeLeftColour();
  FrameAfterRed(index);
}

void SliderRGB_Scroll(int index) {
  if (!ValidIndex(index)) return;
  RgbSliderGroup& g = SliderGroup();
  if (W().IsLoading) return;
  g.SliderDragging = true;
  TakeLeftColour();
  if (index == 4) {
    SetTextRGB(4, QString::number(g.SliderRGB[4]));
    SetAlphaDrawColour();
  }
}

void SliderRGB_MouseDown(int) {
  if (!W().IsLoading) SliderGroup().SliderDragging = true;
}

void SliderRGB_MouseUp(int index) {
  if (!ValidIndex(index)) return;
  RgbSliderGroup& g = SliderGroup();
  if (index != 3) g.FocusBox = index;
  FrameAfterRed(index);
  if (index == 5) ChangeAllAlphaData();
  g.SliderDragging = false;
  SliderGroupChanged();
}

void TextRGB_Change(int index) {
  if (!HasBox(index)) return;
  RgbSliderGroup& g = SliderGroup();
  if (index == 5) return PercentBoxChange();
  const double v = Val(g.TextRGB[index]);
  if (v <= 0 && g.TextRGB[index] != QLatin1String("0")) return SetTextRGB(index, QStringLiteral("0"));
  if (v > 255) return SetTextRGB(index, QStringLiteral("255"));
  if (index == 4 && v > 254) return SetTextRGB(4, QStringLiteral("254"));
  const int value = static_cast<int>(std::clamp<long long>(RoundHalfEven(v), SliderMin(index), SliderMax(index)));
  SetSliderValue(index, value);
  if (index == 4) SetAlphaDrawColour();
  g.TextToolTip[index] = QStringLiteral("&H") + QString::number(static_cast<uint32_t>(value), 16).toUpper();
}

void TextRGB_KeyUp(int index, int keyCode) {
  if (!HasBox(index) || keyCode != 13) return;
  RgbSliderGroup& g = SliderGroup();
  const long long v = RoundHalfEven(Val(g.TextRGB[index]));
  SetSliderValue(index, static_cast<int>(std::clamp<long long>(v, SliderMin(index), SliderMax(index))));
  if (index == 0) g.FocusBox = 1;
  else if (index == 1) g.FocusBox = 2;
  SliderGroupChanged();
}

}  // namespace gly
