#pragma once
// Byte arrays of the file codecs.
//
// The codecs pass their data as plain byte vectors indexed from 0.  A buffer
// that is "emptied" holds one zero byte: the readers hand such a buffer back
// for an output they did not fill (no palette, no transparency table, no
// image data), and the callers test for it the same way.
#include <cstdint>
#include <vector>

namespace gly {

using ByteArray = std::vector<uint8_t>;

// The emptied buffer: one zero byte.
inline ByteArray EmptyBytes() { return ByteArray(1, 0); }
inline void EmptyBytes(ByteArray& b) { b.assign(1, 0); }

// out = first followed by second.  True.
bool ConcatByteArrays(const ByteArray& first, const ByteArray& second, ByteArray& out);

// out = `length` bytes of `source` from index `start`; start -1 means 0 and
// length -1 means the whole source.  False, with out untouched, when the
// range does not lie inside the source.
bool CopyByteRange(ByteArray& out, const ByteArray& source, int64_t start, int64_t length);

// Adds delta to a 32-bit position.  True; false (position unchanged) when the
// sum leaves the 32-bit range.
bool AddOffset(int32_t& position, int64_t delta);

}  // namespace gly
