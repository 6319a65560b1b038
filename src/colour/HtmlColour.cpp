/*
 * Converts between the three RGB value boxes and an HTML colour text "#RRGGBB", and shows the HTML
 * dialog through a replaceable runner while the canvas is frozen.
 */
#include "colour/HtmlColour.h"

#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace gly {

QString HtmlColourOfBoxes() {
  QString s = QStringLiteral("#");
  for (int k = 0; k < 3; ++k) {
    // Each box value is rounded with halves to even before it becomes hex, so 12.5 gives 12 and
    // shows as "0C".
    const long long v = RoundHalfEven(Val(SliderGroup().TextRGB[k]));
    s += QString::number(static_cast<uint32_t>(v), 16).toUpper().rightJustified(2, QLatin1Char('0'));
  }
  return s;
}

std::optional<std::array<int, 3>> ParseHtmlColour(const QString& text) {
  QString s = text.toUpper();
  // "abc123" becomes "#ABC123", seven characters; "#ABC12" then fails the length test.
  if (!s.startsWith(QLatin1Char('#'))) s.prepend(QLatin1Char('#'));
  if (s.size() != 7) return std::nullopt;
  for (int i = 1; i < 7; ++i) {
    const QChar c = s[i];
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
      return std::nullopt;
  }
  std::array<int, 3> rgb{};
  // Each pair of hex digits becomes one channel, so "#FF8000" gives 255, 128, 0.
  for (int k = 0; k < 3; ++k) rgb[static_cast<size_t>(k)] = s.mid(1 + 2 * k, 2).toInt(nullptr, 16);
  return rgb;
}

bool DialogHtmlOk(const QString& text) {
  const std::optional<std::array<int, 3>> rgb = ParseHtmlColour(text);
  if (!rgb) {
    MsgBox(QStringLiteral("Invalid HTML color value."), MsgButtons::Ok, MsgIcon::Information);
    return false;
  }
  // The boxes receive decimal text, not hex.
  for (int k = 0; k < 3; ++k) SetTextRGB(k, QString::number((*rgb)[static_cast<size_t>(k)]));
  return true;
}

std::function<void()>& DialogHtmlRunner() {
  static std::function<void()> runner;
  return runner;
}

void ImageHtmlV_Click() {
  // The canvas is frozen and unfrozen even when no runner is installed and nothing is shown.
  Shell().SetPic_EditP(true, false);
  if (DialogHtmlRunner()) DialogHtmlRunner()();
  Shell().SetPic_EditP(false, false);
}

}  // namespace gly
