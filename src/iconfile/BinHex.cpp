/*
 * Converts between bit strings and integers: LongToBin writes a sign digit first and
 * SignedBinToNum reads it back, so the two round-trip any 32-bit value.
 */
#include "iconfile/BinHex.h"

namespace gly {

int64_t BinToNum(const QString& bits, int isSigned) {
  return isSigned == 1 ? SignedBinToNum(bits) : UnsignedBinToNum(bits);
}

int64_t UnsignedBinToNum(const QString& bits) {
  const QString s = bits.trimmed();
  uint64_t v = 0;
  const int n = static_cast<int>(s.size());
  // Bit i counts from the right; only the 63 rightmost digits count, so the result is never
  // negative.
  for (int i = 0; i < n && i < 63; ++i)
    if (s[n - 1 - i] == QLatin1Char('1')) v |= uint64_t{1} << i;
  return static_cast<int64_t>(v);
}

int64_t SignedBinToNum(const QString& bits) {
  const QString s = bits.trimmed();
  if (s.size() < 2) return 0;
  const QString rest = s.mid(1);
  if (s[0] != QLatin1Char('1')) return UnsignedBinToNum(rest);
  QString inverted = rest;
  for (auto& ch : inverted) ch = (ch == QLatin1Char('1')) ? QLatin1Char('0') : QLatin1Char('1');
  // Example: "10" leaves "0", which inverts to "1", giving -1 - 1 = -2, the string LongToBin(-2)
  // writes.
  return -UnsignedBinToNum(inverted) - 1;
}

namespace {
QString Digits(uint32_t v) {
  if (v == 0) return QStringLiteral("0");
  QString s;
  while (v) {
    s.prepend((v & 1) ? QLatin1Char('1') : QLatin1Char('0'));
    v >>= 1;
  }
  return s;
}
}  // namespace

QString LongToBin(int32_t value) {
  if (value == 0) return QStringLiteral("0");
  if (value > 0) return QStringLiteral("0") + Digits(static_cast<uint32_t>(value));
  // Widening before the +1 keeps INT32_MIN from overflowing.
  QString d = Digits(static_cast<uint32_t>(-(static_cast<int64_t>(value) + 1)));
  for (auto& ch : d) ch = (ch == QLatin1Char('1')) ? QLatin1Char('0') : QLatin1Char('1');
  return QStringLiteral("1") + d;
}

}  // namespace gly
