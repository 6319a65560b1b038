#pragma once
// Bit strings: texts of the characters "0" and "1", most significant digit
// first, and their values as 64-bit signed integers.
#include <QString>
#include <cstdint>

namespace gly {

// SignedBinToNum when `isSigned` is 1, else UnsignedBinToNum.
int64_t BinToNum(const QString& bits, int isSigned);
// Trimmed; shorter than two digits gives 0.  A first digit "1" makes the
// value negative (two's complement over the remaining digits); any other
// first digit gives the unsigned value of the remaining digits.
int64_t SignedBinToNum(const QString& bits);
// Trimmed; the sum of 2^i for every "1" i places from the right (any other
// character counts as 0; digits beyond the 63rd from the right are ignored).
int64_t UnsignedBinToNum(const QString& bits);
// "0" for 0; otherwise a sign digit ("0" positive, "1" negative) followed by
// the binary digits; a negative v gives "1" and the inverted digits of -(v+1).
QString LongToBin(int32_t value);

}  // namespace gly
