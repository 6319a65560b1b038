#pragma once
// The HTML colour value of the RGB value boxes: "#RRGGBB" shown, copied and
// typed in the dialog DialogHtml, opened by the image button ImageHtmlV.
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace gly {

// "#" and the values of boxes TextRGB(0..2) as two upper-case hex digits each.
QString HtmlColourOfBoxes();
// The red, green and blue of a typed value: upper-cased, "#" put in front
// when missing; exactly seven characters, the last six hex digits.
std::optional<std::array<int, 3>> ParseHtmlColour(const QString& text);
// The dialog's OK: a valid value goes into the boxes (true); otherwise
// "Invalid HTML color value." is shown and the dialog stays (false).
bool DialogHtmlOk(const QString& text);

// The click of ImageHtmlV: the dialog is shown modally over the frozen canvas.
void ImageHtmlV_Click();
// How the dialog is shown (the window installs the real one; tests script it).
std::function<void()>& DialogHtmlRunner();

}  // namespace gly
