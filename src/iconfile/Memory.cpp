/*
 * Joins and slices byte vectors and moves a 32-bit position, each reporting success as a bool. The
 * joiner builds into a local before assigning, so out may be one of the inputs; the other two
 * leave their output untouched on failure.
 */
#include "iconfile/Memory.h"

#include <limits>

namespace gly {

bool ConcatByteArrays(const ByteArray& first, const ByteArray& second, ByteArray& out) {
  ByteArray joined;
  joined.reserve(first.size() + second.size());
  joined.insert(joined.end(), first.begin(), first.end());
  joined.insert(joined.end(), second.begin(), second.end());
  out = std::move(joined);
  return true;
}

bool CopyByteRange(ByteArray& out, const ByteArray& source, int64_t start, int64_t length) {
  const int64_t n = static_cast<int64_t>(source.size());
  if (start == -1) start = 0;
  if (length == -1) length = n - start;
  // Example: with n = 10, start 4 and length -1, length becomes 6; start 11 or length 7 fails.
  if (start < 0 || length < 0 || start > n || length > n - start) return false;
  out.assign(source.begin() + start, source.begin() + start + length);
  return true;
}

bool AddOffset(int32_t& position, int64_t delta) {
  const int64_t sum = static_cast<int64_t>(position) + delta;
  if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) return false;
  position = static_cast<int32_t>(sum);
  return true;
}

}  // namespace gly
