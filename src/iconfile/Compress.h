#pragma once
// zlib glue of the PNG streams: whole-buffer compression and inflation.
#include <cstddef>
#include <cstdint>

#include "iconfile/Memory.h"

namespace gly {

// Compresses the whole buffer at zlib's default level (zlib `compress`).
// On zlib result 0 (Z_OK) the buffer is replaced by the compressed bytes;
// returns the zlib result code.
int CompressByteArray(ByteArray& data);

// Inflates a zlib stream whose output may be at most `expectedSize` + 1
// bytes.  On result 0 the buffer is replaced by the bytes produced; on any
// other result (damaged or truncated data, or more output than allowed) it
// is left as it was.  Memory grows with the output actually produced, never
// beyond the limit.
int UncompressByteArray(ByteArray& data, int64_t expectedSize);
// The same over a memory range; `out` is written only on result 0.
int UncompressBytes(const uint8_t* data, size_t size, int64_t expectedSize, ByteArray& out);

// Inflation piece by piece, for readers that use the data row by row: the
// same checks as UncompressBytes, without holding all the output at once.
class InflateStream {
 public:
  // At most `expectedSize` + 1 bytes may come out of the stream.
  InflateStream(const uint8_t* data, size_t size, int64_t expectedSize);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // The next n bytes of output; false when the data is damaged or ends first.
  bool Read(uint8_t* out, size_t n);
  // Inflates what is left: true when the stream ends properly within the
  // allowed size.
  bool Finish();

 private:
  struct State;
  State* s_;
};

// The array's bounds: 0 and size - 1, or 0 and 0 for an empty array.
void GetArrayBounds(const ByteArray& data, int64_t& lower, int64_t& upper);

}  // namespace gly
