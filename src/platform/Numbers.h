#pragma once
// Arithmetic of the original toolkit, in one place, so that every procedure
// rounds, divides and parses typed numbers the same way.
#include <QString>
#include <cmath>
#include <cstdint>

namespace gly {

// Conversion to a whole number: halves go to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).  This is the rounding of every assignment of a
// fractional value to an integer variable.
inline long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

// 16-bit and 32-bit conversions with the same rounding; out of range values
// are clamped instead of raising an overflow.
int16_t CInt(double v);
int32_t CLng(double v);

// Integer division that truncates toward zero (the "\" operator).  Both
// operands are first rounded to whole numbers.  Division by zero gives 0.
inline long long IntDiv(long long a, long long b) { return b == 0 ? 0 : a / b; }

// Int(): the largest whole number not above v.
inline long long Int(double v) { return static_cast<long long>(std::floor(v)); }
// Fix(): the whole part, truncated toward zero.
inline long long Fix(double v) { return static_cast<long long>(std::trunc(v)); }

// Val(): reads the leading number of a text and ignores the rest.  Leading
// blanks are skipped; "&H" starts a hexadecimal and "&O" an octal number;
// a text with no number gives 0.  "12abc" -> 12, " -3.5e1x" -> -35.
double Val(const QString& text);

// A value box's text after a minus was typed into a box holding only a zero
// ("0-", "-0"): the minus starts a negative number.
inline bool ZeroWithMinus(const QString& text) {
  return text.size() > 1 && text.count(QLatin1Char('-')) == 1 && text.count(QLatin1Char('0')) == text.size() - 1;
}

// Modulo with the sign of the dividend, like the Mod operator.
inline long long Mod(long long a, long long b) { return b == 0 ? 0 : a % b; }

}  // namespace gly
