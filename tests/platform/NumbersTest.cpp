// The toolkit arithmetic: rounding halves to even, truncating and flooring
// division, and the leading-number parse of typed values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numbers.h"

namespace gly {
namespace {

TEST(Numbers, RoundingHalvesGoToTheEvenNeighbour) {
  // Exact halves go to the even neighbour on either sign, so 2.5 gives 2 and -1.5 gives -2, while
  // 2.4999 and 2.5001 round normally.
  const std::pair<double, long long> cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7},  {1e6 + 0.5, 1000000}};
  for (auto [v, want] : cases) EXPECT_EQ(RoundHalfEven(v), want) << v;
  // 32767.5 rounds half-even to 32768, past CInt's 16-bit range, so the next check expects 32767;
  // 1e300 clamps the same way and NaN gives 0.
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(32767.5), 32767) << "clamped, not wrapped";
  EXPECT_EQ(CInt(-40000), -32768);
  EXPECT_EQ(CInt(4.5), 4);
  EXPECT_EQ(CInt(1e300), 32767);
  EXPECT_EQ(CInt(std::numeric_limits<double>::quiet_NaN()), 0);
  // CLng clamps at the 32-bit bounds, infinity included, and -5.5 rounds half-even to -6.
  EXPECT_EQ(CLng(2147483647.6), 2147483647);
  EXPECT_EQ(CLng(-5.5), -6);
  EXPECT_EQ(CLng(std::numeric_limits<double>::infinity()), 2147483647);
}

TEST(Numbers, IntegerDivisionTruncatesAndIntFloors) {
  const struct {
    long long a, b, quotient, mod;
  } div[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {17, 8, 2, 1}, {5, 0, 0, 0}};
  for (const auto& c : div) {
    EXPECT_EQ(IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(Mod(c.a, c.b), c.mod) << c.a << " Mod " << c.b;
  }
  // Int floors, so -0.1 becomes -1.
  const std::pair<double, long long> ints[] = {{2.7, 2}, {-2.7, -3}, {-0.1, -1}, {3.0, 3}, {-3.0, -3}};
  for (auto [v, want] : ints) EXPECT_EQ(Int(v), want) << v;
  EXPECT_EQ(Fix(-2.7), -2);
}

TEST(Numbers, ValReadsTheLeadingNumber) {
  // Spaces between digits are skipped ("1 2 3" is 123), and D marks an exponent. Four hex digits
  // wrap as a signed 16-bit value (&HFFFF is -1), five do not (65536), and eight wrap as a signed
  // 32-bit value.
  const std::pair<const char*, double> cases[] = {
      {"12abc", 12},      {" -3.5e1x", -35}, {"  42", 42},     {"abc", 0},      {"", 0},
      {"-", 0},           {"+4", 4},         {".5", 0.5},      {"-.25", -0.25}, {"1.2.3", 1.2},
      {"1 2 3", 123},     {"1e", 1},         {"1e+2", 100},    {"2D3", 2000},   {"3,5", 3},
      {"&HFF", 255},      {"&hff", 255},     {"&H7FFF", 32767}, {"&HFFFF", -1}, {"&H10000", 65536},
      {"&HFFFFFFFF", -1}, {"&H1F zz", 31},   {"&H", 0},        {"&HG", 0},      {"&O17", 15},
      {"&", 0},           {"& H1", 0},       {"255%", 255},    {"\t7", 7},      {"-0", 0},
  };
  for (auto [text, want] : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(text)), want) << '"' << text << '"';
}

TEST(Numbers, ValSurvivesHostileText) {
  // Numbers beyond the double range give 0; long hex texts and digits of
  // other scripts give a number or 0, never a fault.
  EXPECT_EQ(Val(QString(400, '9')), 0);
  // An exponent past the double range gives 0.
  EXPECT_EQ(Val(QStringLiteral("1e999")), 0);
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("1e-999")), 0);
  EXPECT_GT(Val(QStringLiteral("&H") + QString(40, 'F')), 0);
  EXPECT_GT(Val(QStringLiteral("&O") + QString(40, '7')), 0);
  EXPECT_DOUBLE_EQ(Val(QStringLiteral("\u0663")), 0) << "digits of other scripts are no number";
}

}  // namespace
}  // namespace gly
