#include "platform/Numbers.h"

#include <charconv>
#include <limits>
#include <string>

namespace gly {

int16_t CInt(double v) {
  if (std::isnan(v)) return 0;
  // Clamp before converting: a double beyond the range of long long has no
  // defined conversion.
  const double r = std::nearbyint(v);
  if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

double Val(const QString& text) {
  int i = 0;
  const int n = text.size();
  auto skipBlanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  skipBlanks();
  if (i + 1 < n && text[i] == '&') {
    const QChar kind = text[i + 1].toUpper();
    int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (base != 0) {
      i += 2;
      uint64_t v = 0;  // unsigned: sixteen digits may fill all 64 bits
      int digits = 0;
      while (i < n && digits < 16) {
        const int d = QString(text[i]).toInt(nullptr, base);
        const bool ok = base == 16 ? text[i].isDigit() || (text[i].toUpper() >= 'A' && text[i].toUpper() <= 'F')
                                   : (text[i] >= '0' && text[i] <= '7');
        if (!ok) break;
        v = v * base + d;
        ++i;
        ++digits;
      }
      // Hexadecimal values of up to four digits are 16-bit, up to eight 32-bit.
      if (base == 16 && digits <= 4 && v > 0x7FFF) return static_cast<double>(static_cast<int64_t>(v) - 0x10000);
      if (base == 16 && digits > 4 && digits <= 8 && v > 0x7FFFFFFF)
        return static_cast<double>(static_cast<int64_t>(v) - 0x100000000LL);
      return static_cast<double>(v);
    }
  }
  std::string digits;
  if (i < n && (text[i] == '-' || text[i] == '+')) digits += static_cast<char>(text[i++].toLatin1());
  bool any = false, dot = false;
  while (i < n) {
    const QChar c = text[i];
    if (c.isDigit() && c.unicode() < 128) { digits += static_cast<char>(c.toLatin1()); any = true; }
    else if (c == '.' && !dot) { digits += '.'; dot = true; }
    else if (c == ' ') { /* blanks inside a number are skipped */ }
    else break;
    ++i;
  }
  if (any && i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    int j = i + 1;
    std::string exp = "e";
    if (j < n && (text[j] == '-' || text[j] == '+')) exp += static_cast<char>(text[j++].toLatin1());
    bool expDigits = false;
    while (j < n && text[j].isDigit() && text[j].unicode() < 128) { exp += static_cast<char>(text[j++].toLatin1()); expDigits = true; }
    if (expDigits) digits += exp;
  }
  if (!any) return 0.0;
  // from_chars reads the same text whatever the C locale's decimal mark is
  // (a Qt application takes the user's locale, where it may be a comma).
  const char* first = digits.data();
  const char* last = first + digits.size();
  if (*first == '+') ++first;
  double v = 0.0;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end == first) return 0.0;
  return v;
}

}  // namespace gly
