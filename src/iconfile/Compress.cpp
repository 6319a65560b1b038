/*
 * Wraps zlib for the PNG streams: CompressByteArray deflates a whole buffer, and UncompressBytes
 * inflates into a buffer that starts at a guessed size and doubles up to a cap of expectedSize + 1
 * bytes. InflateStream applies the same cap piece by piece: Read calls come first and Finish last,
 * which drains the rest and checks that the stream ends within the cap. A failed Read sets ok to
 * false, so every later Read or Finish returns false.
 */
#include "iconfile/Compress.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Numbers.h"

namespace gly {

// Example: 1000 bytes give a 1022-byte destination, raised to compressBound when that is larger;
// on a failed compress the buffer is untouched.
int CompressByteArray(ByteArray& data) {
  const double n = static_cast<double>(data.size());
  // The destination of n + n/100 + 12 bytes; never below zlib's own bound.
  uLongf destLen = static_cast<uLongf>(RoundHalfEven(n + n / 100.0 + 12.0));
  destLen = std::max<uLongf>(destLen, compressBound(static_cast<uLong>(data.size())));
  ByteArray out(destLen);
  const int rc = compress(out.data(), &destLen, data.data(), static_cast<uLong>(data.size()));
  if (rc != Z_OK) return rc;
  out.resize(destLen);
  data = std::move(out);
  return rc;
}

int UncompressBytes(const uint8_t* data, size_t size, int64_t expectedSize, ByteArray& out) {
  // Negative sizes and sizes near the size_t limit are refused, so the cap and the doubling cannot
  // overflow.
  if (expectedSize < 0 || static_cast<uint64_t>(expectedSize) >= std::numeric_limits<size_t>::max() / 2)
    return Z_MEM_ERROR;
  const uint64_t limit = static_cast<uint64_t>(expectedSize) + 1;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return Z_MEM_ERROR;
  // Deflate cannot expand more than about 1032 to 1, so the first guess is
  // usually the final size and a short stream never costs a large buffer.
  const uint64_t guess = static_cast<uint64_t>(size) * 1032u + 1024u;
  // Example: 100 input bytes guess 104224, but an expectedSize of 4000 caps the buffer at 4001.
  ByteArray buf(static_cast<size_t>(std::min(limit, guess)));
  size_t produced = 0;
  const uint8_t* in = data;
  size_t inLeft = size;
  int rc = Z_OK;
  for (;;) {
    if (produced == buf.size()) {
      // A full buffer already at the cap means more output than allowed; otherwise it doubles,
      // never past the cap.
      if (buf.size() >= limit) {
        rc = Z_BUF_ERROR;
        break;
      }
      buf.resize(static_cast<size_t>(std::min<uint64_t>(limit, static_cast<uint64_t>(buf.size()) * 2)));
    }
    // zlib counts in uInt, so larger ranges are fed in pieces over several rounds.
    const uInt inChunk = static_cast<uInt>(std::min<size_t>(inLeft, std::numeric_limits<uInt>::max()));
    const uInt outChunk = static_cast<uInt>(std::min<size_t>(buf.size() - produced, std::numeric_limits<uInt>::max()));
    zs.next_in = const_cast<Bytef*>(in);
    zs.avail_in = inChunk;
    zs.next_out = buf.data() + produced;
    zs.avail_out = outChunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    in += inChunk - zs.avail_in;
    inLeft -= inChunk - zs.avail_in;
    produced += outChunk - zs.avail_out;
    if (rc == Z_STREAM_END) {
      rc = Z_OK;
      break;
    }
    if (rc == Z_NEED_DICT) {
      rc = Z_DATA_ERROR;
      break;
    }
    if (rc == Z_BUF_ERROR) {
      // No progress: either the input ended early or the output is full.
      if (inLeft == 0 && zs.avail_out != 0) {
        rc = Z_DATA_ERROR;
        break;
      }
      // Room is left and input remains, yet there was no progress: returned as Z_BUF_ERROR.
      if (zs.avail_out != 0) break;
      // The output is full: the next round grows the buffer.
      continue;
    }
    if (rc != Z_OK) break;
    if (inLeft == 0 && zs.avail_out != 0) {
      // All input taken, room left, and the stream has not ended.
      rc = Z_DATA_ERROR;
      break;
    }
  }
  // Runs on every path once inflateInit has succeeded.
  inflateEnd(&zs);
  if (rc != Z_OK) return rc;
  buf.resize(produced);
  out = std::move(buf);
  return Z_OK;
}

int UncompressByteArray(ByteArray& data, int64_t expectedSize) {
  ByteArray out;
  const int rc = UncompressBytes(data.data(), data.size(), expectedSize, out);
  if (rc == Z_OK) data = std::move(out);
  return rc;
}

struct InflateStream::State {
  z_stream zs{};
  bool inited = false;
  bool ok = false;
  bool ended = false;
  uint64_t limit = 0;
  uint64_t produced = 0;
  const uint8_t* in = nullptr;
  size_t inLeft = 0;
};

InflateStream::InflateStream(const uint8_t* data, size_t size, int64_t expectedSize) : s_(new State) {
  // A negative expectedSize leaves the stream uninitialised, so every Read and Finish fails.
  s_->limit = expectedSize < 0 ? 0 : static_cast<uint64_t>(expectedSize) + 1;
  s_->in = data;
  s_->inLeft = size;
  s_->inited = expectedSize >= 0 && inflateInit(&s_->zs) == Z_OK;
  s_->ok = s_->inited;
}

InflateStream::~InflateStream() {
  if (s_->inited) inflateEnd(&s_->zs);
  delete s_;
}

bool InflateStream::Read(uint8_t* out, size_t n) {
  State& s = *s_;
  // A request beyond what the cap still allows fails without inflating.
  if (!s.ok || n > s.limit - s.produced) return false;
  while (n > 0) {
    if (s.ended) return false;  // the stream ended before the bytes asked for
    const uInt inChunk = static_cast<uInt>(std::min<size_t>(s.inLeft, std::numeric_limits<uInt>::max()));
    const uInt outChunk = static_cast<uInt>(std::min<size_t>(n, std::numeric_limits<uInt>::max()));
    s.zs.next_in = const_cast<Bytef*>(s.in);
    s.zs.avail_in = inChunk;
    s.zs.next_out = out;
    s.zs.avail_out = outChunk;
    const int rc = inflate(&s.zs, Z_NO_FLUSH);
    const size_t took = inChunk - s.zs.avail_in, gave = outChunk - s.zs.avail_out;
    s.in += took;
    s.inLeft -= took;
    out += gave;
    n -= gave;
    s.produced += gave;
    // Ending here is fine when n has reached 0; otherwise the next round returns false.
    if (rc == Z_STREAM_END) {
      s.ended = true;
      continue;
    }
    if (rc == Z_BUF_ERROR && took == 0 && gave == 0) return s.ok = false;  // no more input
    // An error sets ok to false, so later calls fail too.
    if (rc != Z_OK && rc != Z_BUF_ERROR) return s.ok = false;
  }
  return true;
}

bool InflateStream::Finish() {
  State& s = *s_;
  uint8_t scratch[4096];
  while (s.ok && !s.ended) {
    const uint64_t room = s.limit - s.produced;
    if (room == 0) {
      // Full: only the end of the stream may follow.
      uint8_t probe;
      s.zs.next_in = const_cast<Bytef*>(s.in);
      s.zs.avail_in = static_cast<uInt>(std::min<size_t>(s.inLeft, std::numeric_limits<uInt>::max()));
      s.zs.next_out = &probe;
      s.zs.avail_out = 1;
      // Success only when the stream ends without one more byte of output.
      const int rc = inflate(&s.zs, Z_NO_FLUSH);
      return rc == Z_STREAM_END && s.zs.avail_out == 1;
    }
    // A Read that fails because the stream ended counts as success when no error was recorded.
    if (!Read(scratch, static_cast<size_t>(std::min<uint64_t>(room, sizeof scratch)))) return s.ended && s.ok;
  }
  return s.ok;
}

void GetArrayBounds(const ByteArray& data, int64_t& lower, int64_t& upper) {
  lower = 0;
  upper = data.empty() ? 0 : static_cast<int64_t>(data.size()) - 1;
}

}  // namespace gly
