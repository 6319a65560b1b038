/*
 * Builds the per-pixel colour ramp of a gradient. BuildGradientRamp gathers the used slots of
 * GradientColor, in slot or transposed order and optionally reversed, then has GradientRampStep
 * fill the segment between each neighbouring pair by straight-line RGB blending.
 */
#include "gradient/GradientRamp.h"

#include <algorithm>
#include <cmath>

#include "gradient/GradientColor.h"
#include "platform/Numbers.h"

namespace gly {

void GradientRampStep(long long n, long long s, Rgb a, Rgb b, long long start, std::vector<Rgb>& ramp, int count,
                      int j, int last) {
  long long t_len = s;
  // Only the last segment is stretched to cover what the rounded step leaves short. For n 10 and
  // four colours, s is 3 and 3 x 3 = 9, so the last segment runs 4 steps to index 10, repeating
  // colour b once f reaches 1.
  if ((count - 1) * s < n && j == last) t_len = s + (n - (count - 1) * s);
  const double ra = RedOf(a), ga = GreenOf(a), ba = BlueOf(a);
  const double rb = RedOf(b), gb = GreenOf(b), bb = BlueOf(b);
  for (long long t = 0; t <= t_len; ++t) {
    // A segment of length 0 (more colours than steps) takes its end colour.
    double f = s == 0 ? 1.0 : static_cast<double>(t) / static_cast<double>(s);
    if (f > 1) f = 1;
    // A step rounded up can overrun: n 7 with three colours gives s 4, so segment 1 starts at 4
    // and stops after index 7.
    if (start + t > n) break;
    const long long r = RoundHalfEven(ra * (1 - f) + rb * f);
    const long long g = RoundHalfEven(ga * (1 - f) + gb * f);
    const long long bl = RoundHalfEven(ba * (1 - f) + bb * f);
    // Packs red into the low byte, green into the middle byte and blue into the high byte.
    ramp[static_cast<size_t>(start + t)] = static_cast<Rgb>(r + 256 * g + 65536 * bl);
  }
}

std::vector<Rgb> BuildGradientRamp(double length, bool forward) {
  if (!std::isfinite(length) || length < 0) length = 0;
  // For a length of 9.5, n is 10 and the ramp has 11 entries.
  const long long n = static_cast<long long>(std::floor(length + 1));
  std::vector<Rgb> ramp(static_cast<size_t>(n) + 1, 0);
  const GradientColorRecord& g = GradientColor();
  std::vector<Rgb> colours;
  for (int k = 0; k < 8; ++k) {
    const int slot = g.Transpose != 0 ? 7 - k : k;
    if (g.ColorUsed[slot] == -1) colours.push_back(g.Colors[slot]);
  }
  if (!forward) std::reverse(colours.begin(), colours.end());
  // At most n + 1 colours are kept, the first ones, so n / (count - 1) is at least 1.
  if (static_cast<long long>(colours.size()) - 1 > n) colours.resize(static_cast<size_t>(n) + 1);
  const int count = static_cast<int>(colours.size());
  if (count == 0) return ramp;
  if (count == 1) {
    std::fill(ramp.begin(), ramp.end(), colours[0]);
    return ramp;
  }
  // Segment j starts at j x s, and neighbours share their joint index, which the later segment
  // overwrites. For n 10 and three colours, s is 5: 0 to 5, then 5 to 10.
  const long long s = RoundHalfEven(static_cast<double>(n) / (count - 1));
  for (int j = 0; j <= count - 2; ++j)
    GradientRampStep(n, s, colours[static_cast<size_t>(j)], colours[static_cast<size_t>(j) + 1], j * s, ramp, count,
                     j, count - 2);
  return ramp;
}

}  // namespace gly
