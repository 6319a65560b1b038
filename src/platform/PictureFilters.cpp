#include "platform/PictureFilters.h"

#include <QColorSpace>
#include <sys/mman.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <numbers>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

namespace gly {

const FilterMethod kFilterMethods[43] = {
    FilterMethod::Invert,           FilterMethod::AddNoise,          FilterMethod::AntiAlias,
    FilterMethod::Blur,             FilterMethod::ButtonizeEllipse1, FilterMethod::ButtonizeEllipse2,
    FilterMethod::ButtonizeEllipse3, FilterMethod::ButtonizeSimple,  FilterMethod::ButtonizeSmooth,
    FilterMethod::Colorize,         FilterMethod::Emboss2,           FilterMethod::Emboss3,
    FilterMethod::EnhanceEdge,      FilterMethod::FindEdges,         FilterMethod::FishEye,
    FilterMethod::HighPass,         FilterMethod::MaskEllipse,       FilterMethod::Mosaic,
    FilterMethod::NeonTrace,        FilterMethod::Posterize,         FilterMethod::ReflectLeftRight,
    FilterMethod::ReflectUpDown,    FilterMethod::RippleRandom,      FilterMethod::RippleSine,
    FilterMethod::RippleTooth,      FilterMethod::RippleTriangle,    FilterMethod::ShakeLeftRight,
    FilterMethod::ShakeUpDown,      FilterMethod::Soften,            FilterMethod::Solarize,
    FilterMethod::StretchDownLeft,  FilterMethod::StretchDownRight,  FilterMethod::StretchUpLeft,
    FilterMethod::StretchUpRight,   FilterMethod::SwapGreenBlue,     FilterMethod::SwapRedBlue,
    FilterMethod::SwapRedGreen,     FilterMethod::Swirl,             FilterMethod::TexturedGlass,
    FilterMethod::Tile1,            FilterMethod::Tile2,             FilterMethod::TweakGamma,
    FilterMethod::Wind,
};

RandomSource SeededRandom(uint32_t seed) {
  auto gen = std::make_shared<std::mt19937>(seed);
  return [gen] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gen); };
}

namespace {

bool ProcessorHasWideRows() {
#if defined(__x86_64__) && defined(__GNUC__)
  return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
#else
  return false;
#endif
}

std::atomic<bool>& WideRowsOn() {
  static std::atomic<bool> on{ProcessorHasWideRows()};
  return on;
}

}  // namespace

void UseWideRows(bool on) { WideRowsOn() = on && ProcessorHasWideRows(); }
bool WideRows() { return WideRowsOn().load(std::memory_order_relaxed); }

namespace {

using Rows = std::vector<const uint32_t*>;

inline int R(uint32_t p) { return (p >> 16) & 0xFF; }
inline int G(uint32_t p) { return (p >> 8) & 0xFF; }
inline int B(uint32_t p) { return p & 0xFF; }
inline int Clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
inline uint32_t Pack(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(Clamp8(r)) << 16) | (static_cast<uint32_t>(Clamp8(g)) << 8) |
         static_cast<uint32_t>(Clamp8(b));
}
// Halves to the even neighbour, as everywhere in the program (nearbyint
// in the default rounding mode, worked out inline for the hot loops).
inline int Nearest(double v) {
  const int i = static_cast<int>(v);
  const double frac = v - i;
  if (frac > 0.5 || (frac == 0.5 && (i & 1))) return i + 1;
  if (frac < -0.5 || (frac == -0.5 && (i & 1))) return i - 1;
  return i;
}
// s / d (d > 0) rounded the same way, in integers.
inline int NearestQuotient(int s, int d) {
  int q = s / d, r = s % d;
  if (r < 0) r += d, --q;
  return 2 * r > d || (2 * r == d && (q & 1)) ? q + 1 : q;
}
// s / d for a sum s >= 0 and a divisor d > 0 rounded as NearestQuotient
// does, through a multiplication in place of a division: the product's
// quotient is off by at most one, which the remainder puts right.
struct Divisor {
  explicit Divisor(int d) : d(d), inverse(1.0 / d) {}
  int Nearest(uint32_t s) const {
    auto q = static_cast<int64_t>(s * inverse);
    int64_t r = int64_t(s) - q * d;
    if (r < 0) r += d, --q;
    else if (r >= d) r -= d, ++q;
    return static_cast<int>(2 * r > d || (2 * r == d && (q & 1)) ? q + 1 : q);
  }
  int d;
  double inverse;
};
inline int ClampTo(int v, int last) { return v < 0 ? 0 : (v > last ? last : v); }

uint32_t* RowOf(QImage& img, int y) { return reinterpret_cast<uint32_t*>(img.scanLine(y)); }
const uint32_t* RowOf(const QImage& img, int y) { return reinterpret_cast<const uint32_t*>(img.constScanLine(y)); }

// The rows of a picture found once, for loops that jump between rows.
class RowTable {
 public:
  explicit RowTable(const QImage& img)
      : base_(img.constBits()), stride_(img.bytesPerLine()) {}
  const uint32_t* operator[](int y) const { return reinterpret_cast<const uint32_t*>(base_ + y * stride_); }

 private:
  const uchar* base_;
  qsizetype stride_;
};

// The pixels of large results (2 MB and more), on huge pages where the
// system gives them: a picture of a megapixel then takes two entries of the
// processor's address cache in place of a thousand, whose walks through the
// page tables cost more than the copying on a busy or virtual machine.  A
// result's pixels are kept when its last picture goes and handed to the
// next result of about their size, up to kKeptBytes at a time; a picture may
// go on any thread.
class LargePixels {
 public:
  static constexpr size_t kLarge = size_t(2) << 20, kKeptBytes = size_t(32) << 20;

  // A picture of `size` in Format_RGB32, its pixels not set.
  static QImage Take(QSize size) {
    const qsizetype stride = qsizetype(4) * size.width();
    const size_t bytes = static_cast<size_t>(stride) * size.height();
    if (bytes < kLarge) return QImage(size, QImage::Format_RGB32);
    Block* b = Get().Kept(bytes);
    if (!b) {
      const size_t whole = (bytes + kLarge - 1) / kLarge * kLarge;
      void* p = std::aligned_alloc(kLarge, whole);
      if (!p) return QImage(size, QImage::Format_RGB32);
#ifdef MADV_HUGEPAGE
      madvise(p, whole, MADV_HUGEPAGE);
#endif
      b = new Block{p, whole};
    }
    return QImage(static_cast<uchar*>(b->pixels), size.width(), size.height(), stride, QImage::Format_RGB32,
                  &GiveBack, b);
  }

 private:
  struct Block {
    void* pixels;
    size_t bytes;
  };
  static LargePixels& Get() {
    static auto* kept = new LargePixels;  // never destroyed: a picture may go at exit
    return *kept;
  }
  // The smallest kept block that holds `bytes` and not twice as many.
  Block* Kept(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_);
    auto best = blocks_.end();
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
      if ((*it)->bytes >= bytes && (*it)->bytes / 2 <= bytes && (best == blocks_.end() || (*it)->bytes < (*best)->bytes))
        best = it;
    if (best == blocks_.end()) return nullptr;
    Block* b = *best;
    keptBytes_ -= b->bytes;
    blocks_.erase(best);
    return b;
  }
  static void GiveBack(void* info) {
    auto* b = static_cast<Block*>(info);
    LargePixels& self = Get();
    std::vector<Block*> drop;
    {
      std::lock_guard<std::mutex> lock(self.m_);
      self.blocks_.push_back(b);
      self.keptBytes_ += b->bytes;
      while (self.keptBytes_ > kKeptBytes) {  // the oldest go first
        drop.push_back(self.blocks_.front());
        self.keptBytes_ -= self.blocks_.front()->bytes;
        self.blocks_.erase(self.blocks_.begin());
      }
    }
    for (Block* d : drop) {
      std::free(d->pixels);
      delete d;
    }
  }

  std::mutex m_;
  std::vector<Block*> blocks_;
  size_t keptBytes_ = 0;
};

// The picture a filter that writes every pixel writes into: the picture
// itself when no other picture shares its pixels, else a new picture of the
// same size and metadata that takes its place at Done(), so that the shared
// pixels are read once rather than copied first only to be overwritten.
// Read row y through In(y) before writing it through Out(y).
class Rewrite {
 public:
  explicit Rewrite(QImage& img) : img_(img), fresh_(!img.isDetached()) {
    if (!fresh_) {
      img.bits();  // settles a picture over read-only pixels now
      return;
    }
    out_ = LargePixels::Take(img.size());
    out_.setDotsPerMeterX(img.dotsPerMeterX());
    out_.setDotsPerMeterY(img.dotsPerMeterY());
    out_.setOffset(img.offset());
    out_.setDevicePixelRatio(img.devicePixelRatio());
    out_.setColorSpace(img.colorSpace());
    for (const QString& key : img.textKeys()) out_.setText(key, img.text(key));
  }
  const uint32_t* In(int y) const { return RowOf(std::as_const(img_), y); }
  uint32_t* Out(int y) { return fresh_ ? RowOf(out_, y) : RowOf(img_, y); }
  // Whether Out(y) is In(y).
  bool InPlace() const { return !fresh_; }
  int Height() const { return img_.height(); }
  void Done() {
    if (fresh_) img_ = std::move(out_);
  }

 private:
  QImage& img_;
  QImage out_;
  bool fresh_;
};

// Every pixel through a colour map of its own value, row by row.
template <typename F>
void MapPixels(QImage& img, F f) {
  const int w = img.width();
  Rewrite pic(img);
  for (int y = 0; y < img.height(); ++y) {
    const uint32_t* in = pic.In(y);
    uint32_t* out = pic.Out(y);
    for (int x = 0; x < w; ++x) out[x] = f(in[x]);
  }
  pic.Done();
}

// The same map for each channel, through a table of 256 values, a row at a
// time; alpha becomes 255.  Each channel looks its value up in a table of
// its own whose words already hold the value in that channel's place: a
// pixel is three loads and two ors.
class ChannelTables {
 public:
  explicit ChannelTables(const std::array<uint8_t, 256>& table) : bytes_(table), wide_(WideRows()) {
    for (int i = 0; i < 256; ++i) {
      red_[i] = 0xFF000000u | (uint32_t{table[i]} << 16);
      green_[i] = uint32_t{table[i]} << 8;
      blue_[i] = table[i];
    }
  }
  void Row(const uint32_t* in, uint32_t* out, int w) const {
    const int x = RowOfBytes(in, out, w);
    RowOfWords(in + x, out + x, w - x);
  }

 private:
  // One pixel at a time, kept so: the compiler's vector form of these
  // look-ups (each lane's index taken out of the vector, looked up and put
  // back) takes half as long again.
  [[gnu::optimize("no-tree-vectorize")]] void RowOfWords(const uint32_t* in, uint32_t* out, int w) const {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      out[x] = red_[(p >> 16) & 0xFF] | green_[(p >> 8) & 0xFF] | blue_[p & 0xFF];
    }
  }
  // Where the processor looks up 64 bytes in a table of 256 at once, the
  // whole steps of 16 pixels of a row go that way: the pixels done.
  int RowOfBytes(const uint32_t* in, uint32_t* out, int w) const {
#if defined(__x86_64__) && defined(__GNUC__)
    if (wide_) return RowOfBytesWide(in, out, w);
#endif
    (void)in, (void)out, (void)w;
    return 0;
  }
#if defined(__x86_64__) && defined(__GNUC__)
  __attribute__((target("avx512f,avx512bw,avx512vbmi"))) int RowOfBytesWide(const uint32_t* in, uint32_t* out,
                                                                              int w) const {
    const uint8_t* t = bytes_.data();
    const __m512i t0 = _mm512_loadu_si512(t), t1 = _mm512_loadu_si512(t + 64);
    const __m512i t2 = _mm512_loadu_si512(t + 128), t3 = _mm512_loadu_si512(t + 192);
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 16 <= w; x += 16) {
      const __m512i v = _mm512_loadu_si512(in + x);
      // Bytes below 128 from the first half of the table, the others from
      // the second.
      const __m512i low = _mm512_permutex2var_epi8(t0, v, t1);
      const __m512i high = _mm512_permutex2var_epi8(t2, v, t3);
      const __m512i mapped = _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high);
      _mm512_storeu_si512(out + x, _mm512_or_si512(mapped, alpha));
    }
    return x;
  }
#endif

  std::array<uint8_t, 256> bytes_;
  bool wide_;
  std::array<uint32_t, 256> red_, green_, blue_;
};

// Every pixel through the channel map, in one pass.
void MapChannels(QImage& img, const std::array<uint8_t, 256>& table) {
  const ChannelTables tables(table);
  const int w = img.width();
  Rewrite pic(img);
  for (int y = 0; y < img.height(); ++y) tables.Row(pic.In(y), pic.Out(y), w);
  pic.Done();
}

// Movers: pixel (x, y) takes the source pixel at where(x, y), clamped to
// the picture.
template <typename F>
void Remap(QImage& img, F where) {
  const QImage src = img.copy();
  const RowTable in(src);
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    uint32_t* out = RowOf(img, y);
    for (int x = 0; x < w; ++x) {
      int sx = x, sy = y;
      where(x, y, sx, sy);
      out[x] = in[ClampTo(sy, h - 1)][ClampTo(sx, w - 1)];
    }
  }
}

// A square convolution kernel of side N (3 or 5) on each channel:
// out = sum(k * in) / scale + offset, rounded to the nearest value, halves
// to even, then clamped to 0..255.  The definitions are those of the common
// kernel filters (Pillow's ImageFilter: BLUR, SMOOTH, SMOOTH_MORE, EMBOSS,
// FIND_EDGES, EDGE_ENHANCE), whose first kernel row weighs the row below
// the pixel and whose first column the column to its left; samples beyond
// the picture take the edge pixel.  Each kernel is fixed when the program
// is built, so that its weights and its divisor become plain arithmetic on
// whole rows of bytes that the compiler vectorises.
template <int N>
struct Kernel {
  int k[N * N];
  int scale;
  int offset;
  constexpr int Least() const {
    int s = 0;
    for (int v : k) s += v < 0 ? 255 * v : 0;
    return s;
  }
  constexpr int Most() const {
    int s = 0;
    for (int v : k) s += v > 0 ? 255 * v : 0;
    return s;
  }
};

// The weighted sum of one channel byte: `rows` the neighbourhood's rows
// from the one above, `b` the byte of its first pixel in each.
template <int N, Kernel<N> K, size_t... T>
inline int KernelSum(const uint8_t* const* rows, int b, std::index_sequence<T...>) {
  return (0 + ... + (K.k[T] * rows[N - 1 - static_cast<int>(T) / N][b + 4 * (static_cast<int>(T) % N)]));
}

// One row: `in` the padded rows from the one above, `bytes` bytes out.
// The alpha bytes come out as anything; the caller sets them.
template <int N, Kernel<N> K>
void ConvolveRow(uint8_t* __restrict out, const std::array<const uint8_t*, N>& in, int bytes) {
  constexpr int d = K.scale;
  // An even multiple of the divisor that lifts every sum to 0 or above:
  // the quotient keeps its parity, and the sums fit 16 bits.
  constexpr int lift = (-K.Least() + 2 * d - 1) / (2 * d) * (2 * d);
  static_assert(K.Most() + lift <= 0xFFFF);
  constexpr int base = K.offset - lift / d;
  const uint8_t* rows[N];
  for (int j = 0; j < N; ++j) rows[j] = in[j];
  for (int b = 0; b < bytes; ++b) {
    const auto s = static_cast<uint16_t>(lift + KernelSum<N, K>(rows, b, std::make_index_sequence<N * N>()));
    const auto q = static_cast<uint16_t>(s / d);
    const auto r2 = static_cast<uint16_t>(2 * (s - q * d));
    const int v = q + base + (r2 > d || (r2 == d && (q & 1)));
    out[b] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
}

// The kernel over the picture, row by row.  The rows it reads, with their
// edge pixels repeated `half` times at both ends, wait in a ring of N kept
// rows: row y of the picture is read into the ring before row y is
// written, so the picture may be written in place.
template <int N, Kernel<N> K>
void Convolve(QImage& img) {
  constexpr int half = N / 2;
  const int w = img.width(), h = img.height(), pw = w + 2 * half;
  static thread_local std::vector<uint32_t> ring;
  if (ring.size() < static_cast<size_t>(N) * pw) ring.resize(static_cast<size_t>(N) * pw);
  Rewrite pic(img);
  // Padded row py (-half to h - 1 + half) into its place in the ring.
  const auto pad = [&](int py) {
    const uint32_t* row = pic.In(ClampTo(py, h - 1));
    uint32_t* p = ring.data() + static_cast<size_t>((py + half) % N) * pw;
    std::fill(p, p + half, row[0]);
    std::copy(row, row + w, p + half);
    std::fill(p + half + w, p + pw, row[w - 1]);
  };
  for (int py = -half; py < half; ++py) pad(py);
  for (int y = 0; y < h; ++y) {
    pad(y + half);
    std::array<const uint8_t*, N> rows;
    for (int j = 0; j < N; ++j) rows[j] = reinterpret_cast<const uint8_t*>(ring.data() + static_cast<size_t>((y + j) % N) * pw);
    uint32_t* out = pic.Out(y);
    ConvolveRow<N, K>(reinterpret_cast<uint8_t*>(out), rows, 4 * w);
    for (int x = 0; x < w; ++x) out[x] |= 0xFF000000u;
  }
  pic.Done();
}

// Invert: each channel c becomes 255 - c.
void Invert(QImage& img) { MapPixels(img, [](uint32_t p) { return p ^ 0x00FFFFFFu; }); }

// `w` pixels of `in` into `out` (another row) in reverse order, four at a
// time where the processor has SSE2 (every x86-64 one has).  The reads go
// forward through the row, the way the processor fetches ahead best.
void ReverseRow(const uint32_t* in, uint32_t* out, int w) {
  int x = 0;
#if defined(__SSE2__)
  for (; x + 4 <= w; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w - 4 - x), _mm_shuffle_epi32(v, 0x1B));
  }
#endif
  for (; x < w; ++x) out[w - 1 - x] = in[x];
}

// A row's `w` pixels reversed in place, four from each end at a time.
void ReverseRowInPlace(uint32_t* row, int w) {
  int i = 0, j = w;  // row[i, j) is still to be reversed
#if defined(__SSE2__)
  for (; j - i >= 8; i += 4, j -= 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j - 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_shuffle_epi32(b, 0x1B));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + j - 4), _mm_shuffle_epi32(a, 0x1B));
  }
#endif
  std::reverse(row + i, row + j);
}

// Reflect Left-Right: every row reversed, written in place when nothing
// shares the picture.
void ReflectLeftRight(QImage& img) {
  const int w = img.width();
  Rewrite pic(img);
  for (int y = 0; y < img.height(); ++y) {
    if (pic.InPlace()) ReverseRowInPlace(pic.Out(y), w);
    else ReverseRow(pic.In(y), pic.Out(y), w);
  }
  pic.Done();
}

// Reflect Up-Down: the rows in reverse order, exchanged in place when
// nothing shares the picture.
void ReflectUpDown(QImage& img) {
  const int w = img.width(), h = img.height();
  Rewrite pic(img);
  if (pic.InPlace()) {
    static thread_local std::vector<uint32_t> kept;
    kept.resize(w);
    for (int y = 0; y < h / 2; ++y) {
      uint32_t *top = pic.Out(y), *bottom = pic.Out(h - 1 - y);
      std::memcpy(kept.data(), top, sizeof(uint32_t) * w);
      std::memcpy(top, bottom, sizeof(uint32_t) * w);
      std::memcpy(bottom, kept.data(), sizeof(uint32_t) * w);
    }
  } else {
    // Read from the top down, the way the processor fetches ahead best.
    for (int y = 0; y < h; ++y) std::copy(pic.In(y), pic.In(y) + w, pic.Out(h - 1 - y));
  }
  pic.Done();
}

// The channel swaps exchange two channels of every pixel; alpha becomes 255.
void SwapChannels(QImage& img, FilterMethod m) {
  constexpr uint32_t kR = 0xFF0000u, kG = 0xFF00u, kB = 0xFFu, kA = 0xFF000000u;
  switch (m) {
    case FilterMethod::SwapGreenBlue:
      return MapPixels(img, [](uint32_t p) { return kA | (p & kR) | ((p & kB) << 8) | ((p & kG) >> 8); });
    case FilterMethod::SwapRedBlue:
      return MapPixels(img, [](uint32_t p) { return kA | (p & kG) | ((p & kB) << 16) | ((p & kR) >> 16); });
    default:
      return MapPixels(img, [](uint32_t p) { return kA | (p & kB) | ((p & kG) << 8) | ((p & kR) >> 8); });
  }
}

// Posterize with `bits` (1 to 8): each channel keeps its `bits` high bits,
// the others become 0 (Pillow's ImageOps.posterize).  Out of range: clamped.
void Posterize(QImage& img, int bits) {
  bits = std::clamp(bits, 1, 8);
  const uint32_t keep = (0xFFu << (8 - bits)) & 0xFFu;
  const uint32_t mask = keep * 0x010101u;
  MapPixels(img, [mask](uint32_t p) { return 0xFF000000u | (p & mask); });
}

// Solarize at `threshold`: a channel value at or above it is inverted
// (255 - c), one below it stays (Pillow's ImageOps.solarize).
void Solarize(QImage& img, int threshold) {
  std::array<uint8_t, 256> lut;
  for (int c = 0; c < 256; ++c) lut[c] = static_cast<uint8_t>(c < threshold ? c : 255 - c);
  MapChannels(img, lut);
}

// Tweak Gamma with g (> 0): c' = 255 * (c / 255)^(1 / g), rounded
// (ImageMagick's -gamma g).  A g not above 0 changes nothing.
void TweakGamma(QImage& img, float g) {
  if (!(g > 0)) return;
  std::array<uint8_t, 256> lut;
  for (int i = 0; i < 256; ++i) lut[i] = static_cast<uint8_t>(Clamp8(Nearest(255.0 * std::pow(i / 255.0, 1.0 / g))));
  MapChannels(img, lut);
}

// Add Noise with `amount` percent (0 to 100): each channel gets
// d = (2u - 1) * amount * 2.55, u uniform in [0, 1), rounded and clamped;
// monochromatic noise draws one u per pixel for all three channels, else
// one per channel (red, green, blue).  The spread of d is uniform over
// +-2.55 * amount (variance (2.55 * amount)^2 / 3).
void AddNoise(QImage& img, int amount, bool mono, const RandomSource& random) {
  const double a = std::clamp(amount, 0, 100) * 2.55;
  MapPixels(img, [&](uint32_t p) {
    if (mono) {
      const int d = Nearest((2 * random() - 1) * a);
      return Pack(R(p) + d, G(p) + d, B(p) + d);
    }
    const int dr = Nearest((2 * random() - 1) * a);
    const int dg = Nearest((2 * random() - 1) * a);
    const int db = Nearest((2 * random() - 1) * a);
    return Pack(R(p) + dr, G(p) + dg, B(p) + db);
  });
}

// HSL of a colour, each in 0..1.
void ToHsl(int r8, int g8, int b8, double& h, double& s, double& l) {
  const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  l = (mx + mn) / 2;
  if (mx == mn) {
    h = s = 0;
    return;
  }
  const double d = mx - mn;
  s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h /= 6;
}

double HueToRgb(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

uint32_t FromHsl(double h, double s, double l) {
  if (s <= 0) {
    const int v = Nearest(l * 255);
    return Pack(v, v, v);
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  return Pack(Nearest(HueToRgb(p, q, h + 1.0 / 3) * 255), Nearest(HueToRgb(p, q, h) * 255),
              Nearest(HueToRgb(p, q, h - 1.0 / 3) * 255));
}

// Colorize with hue, saturation and luminance, each -100 to 100, in HSL:
// the hue turns by hue * 1.8 degrees; a positive saturation s moves the
// saturation towards 1 by s percent of the distance, a negative one towards
// 0; the luminance likewise towards white or black.  (0, 0, 0) keeps every
// colour.
void Colorize(QImage& img, int hue, int sat, int lum) {
  if (hue == 0 && sat == 0 && lum == 0) return;
  const double dh = std::clamp(hue, -100, 100) / 200.0, ds = std::clamp(sat, -100, 100) / 100.0,
               dl = std::clamp(lum, -100, 100) / 100.0;
  MapPixels(img, [&](uint32_t p) {
    double h, s, l;
    ToHsl(R(p), G(p), B(p), h, s, l);
    h = std::fmod(h + dh + 1.0, 1.0);
    s += ds > 0 ? ds * (1 - s) : ds * s;
    l += dl > 0 ? dl * (1 - l) : dl * l;
    return FromHsl(h, s, l);
  });
}

// Each pixel from its 3 x 3 neighbourhood: f(rows above, at and below,
// x, x - 1, x + 1), the neighbours beyond the picture at its edge.
template <typename F>
void Neighbourhood3(QImage& img, F f) {
  const QImage src = img.copy();
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    const uint32_t* rows[3] = {RowOf(src, ClampTo(y - 1, h - 1)), RowOf(src, y), RowOf(src, ClampTo(y + 1, h - 1))};
    uint32_t* out = RowOf(img, y);
    for (int x = 0; x < w; ++x) out[x] = f(rows, x, ClampTo(x - 1, w - 1), ClampTo(x + 1, w - 1));
  }
}

// High-Pass: each channel c - mean of its 3 x 3 neighbourhood + 128.
void HighPass(QImage& img) {
  Neighbourhood3(img, [](const uint32_t* const* rows, int x, int xl, int xr) {
    int sr = 0, sg = 0, sb = 0;
    for (int j = 0; j < 3; ++j)
      for (int i : {xl, x, xr}) {
        const uint32_t p = rows[j][i];
        sr += R(p), sg += G(p), sb += B(p);
      }
    const uint32_t c = rows[1][x];
    return Pack(R(c) - Nearest(sr / 9.0) + 128, G(c) - Nearest(sg / 9.0) + 128, B(c) - Nearest(sb / 9.0) + 128);
  });
}

// NeonTrace: per channel the Sobel gradient's magnitude sqrt(gx^2 + gy^2),
// rounded and clamped: bright coloured edges on black.
void NeonTrace(QImage& img) {
  Neighbourhood3(img, [](const uint32_t* const* rows, int x, int xl, int xr) {
    int v[3];
    for (int c = 0; c < 3; ++c) {
      const int sh = 16 - 8 * c;
      auto at = [&](int j, int i) { return static_cast<int>((rows[j][i] >> sh) & 0xFF); };
      const int gx = at(0, xr) + 2 * at(1, xr) + at(2, xr) - at(0, xl) - 2 * at(1, xl) - at(2, xl);
      const int gy = at(2, xl) + 2 * at(2, x) + at(2, xr) - at(0, xl) - 2 * at(0, x) - at(0, xr);
      v[c] = Nearest(std::sqrt(double(gx * gx + gy * gy)));
    }
    return Pack(v[0], v[1], v[2]);
  });
}

// Mosaic with blocks of bw x bh pixels from the top-left corner: every
// block takes the rounded mean of its pixels (blocks cut by the right and
// bottom edges average what they hold).  Pillow's reduce((bw, bh))
// followed by a nearest resize back.
// Per byte of a row, the sum of rows y0 to y1 - 1 of the picture into
// `acc`, two rows at a time.
template <typename Sum>
[[gnu::always_inline]] inline void SumDownRows(const Rewrite& pic, int y0, int y1, int bytes, Sum* __restrict acc) {
  const auto* first = reinterpret_cast<const uint8_t*>(pic.In(y0));
  int y = y0 + 1;
  if (y < y1) {
    const auto* second = reinterpret_cast<const uint8_t*>(pic.In(y++));
    for (int b = 0; b < bytes; ++b) acc[b] = static_cast<Sum>(first[b] + second[b]);
  } else {
    for (int b = 0; b < bytes; ++b) acc[b] = first[b];
  }
  for (; y + 1 < y1; y += 2) {
    const auto* a = reinterpret_cast<const uint8_t*>(pic.In(y));
    const auto* c = reinterpret_cast<const uint8_t*>(pic.In(y + 1));
    for (int b = 0; b < bytes; ++b) acc[b] = static_cast<Sum>(acc[b] + a[b] + c[b]);
  }
  if (y < y1) {
    const auto* a = reinterpret_cast<const uint8_t*>(pic.In(y));
    for (int b = 0; b < bytes; ++b) acc[b] = static_cast<Sum>(acc[b] + a[b]);
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same sums, 64 bytes at a step, for the wide row loops.
template <typename Sum>
__attribute__((target("avx512f,avx512bw"))) void SumDownWide(const Rewrite& pic, int y0, int y1, int bytes, Sum* acc) {
  SumDownRows(pic, y0, y1, bytes, acc);
}
#endif

template <typename Sum>
void SumDown(const Rewrite& pic, int y0, int y1, int bytes, Sum* acc, bool wide) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (wide) return SumDownWide(pic, y0, y1, bytes, acc);
#endif
  (void)wide;
  SumDownRows(pic, y0, y1, bytes, acc);
}

// A block's sums of each channel: the column sums of its columns x0 to
// x1 - 1 added.
struct BlockSums {
  uint32_t r = 0, g = 0, b = 0;
};
template <typename Sum>
BlockSums BlockSumsOf(const Sum* sums, int x0, int x1) {
  BlockSums s;
  for (int x = x0; x < x1; ++x) {
    s.b += sums[4 * x];
    s.g += sums[4 * x + 1];
    s.r += sums[4 * x + 2];
  }
  return s;
}
// The same for a whole block whose mean the table holds (at most 256
// pixels), whose sums fit 16 bits: in 16-bit lanes, two pixels a step.
template <typename Sum>
BlockSums WholeBlockSums(const Sum* sums, int x0, int x1) {
#if defined(__SSE2__)
  if constexpr (std::is_same_v<Sum, uint16_t>) {
    __m128i v = _mm_setzero_si128();
    int x = x0;
    for (; x + 2 <= x1; x += 2) v = _mm_add_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * x)));
    v = _mm_add_epi16(v, _mm_srli_si128(v, 8));
    if (x < x1) v = _mm_add_epi16(v, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums + 4 * x)));
    BlockSums s;
    s.b = static_cast<uint32_t>(_mm_extract_epi16(v, 0));
    s.g = static_cast<uint32_t>(_mm_extract_epi16(v, 1));
    s.r = static_cast<uint32_t>(_mm_extract_epi16(v, 2));
    return s;
  }
#endif
  return BlockSumsOf(sums, x0, x1);
}

// One row of blocks, rows y0 to y1 - 1, with the column sums in `Sum`: the
// block means into the first row, copied into the others.
template <typename Sum>
void MosaicRows(Rewrite& pic, int w, int y0, int y1, int bw, int whole, const std::vector<uint8_t>& means,
                Sum* sums, bool wide) {
  SumDown(pic, y0, y1, 4 * w, sums, wide);
  // The next row of blocks on its way in while this one is worked out.
  for (int y = y1; y < std::min(y1 + (y1 - y0), pic.Height()); ++y) {
    const auto* row = reinterpret_cast<const char*>(pic.In(y));
    for (int b = 0; b < 4 * w; b += 64) __builtin_prefetch(row + b);
  }
  uint32_t* first = pic.Out(y0);
  for (int x0 = 0; x0 < w; x0 += bw) {
    const int x1 = std::min(x0 + bw, w);
    const int n = (y1 - y0) * (x1 - x0);
    uint32_t c;
    if (n == whole && !means.empty()) {
      const BlockSums s = WholeBlockSums(sums, x0, x1);
      c = 0xFF000000u | (uint32_t(means[s.r]) << 16) | (uint32_t(means[s.g]) << 8) | means[s.b];
    } else {
      const BlockSums s = BlockSumsOf(sums, x0, x1);
      const Divisor d(n);
      c = Pack(d.Nearest(s.r), d.Nearest(s.g), d.Nearest(s.b));
    }
    std::fill(first + x0, first + x1, c);
  }
  for (int y = y0 + 1; y < y1; ++y) std::memcpy(pic.Out(y), first, sizeof(uint32_t) * w);
}

void Mosaic(QImage& img, int bw, int bh) {
  bw = std::max(bw, 1);
  bh = std::max(bh, 1);
  const int w = img.width(), h = img.height();
  // Per byte of a row: the sum down the block's rows, in 16 bits while
  // they hold it; kept from call to call, as is the table of means.
  static thread_local std::vector<uint16_t> sums16;
  static thread_local std::vector<uint32_t> sums32;
  const bool narrow = bh <= 0xFFFF / 255;
  if (narrow) sums16.resize(static_cast<size_t>(4) * w);
  else sums32.resize(static_cast<size_t>(4) * w);
  // The mean of every sum a whole block can have, while that table is
  // small; cut blocks and larger ones divide.
  const int whole = std::min(bw, w) * std::min(bh, h);
  static thread_local std::vector<uint8_t> means;
  static thread_local int meansOf = 0;
  if (whole > 256) {
    means.clear();
  } else if (meansOf != whole || means.empty()) {
    // s = q * whole + r, counted up: halves go to the even q.
    means.resize(static_cast<size_t>(255) * whole + 1);
    int q = 0, r = 0;
    for (uint8_t& mean : means) {
      mean = static_cast<uint8_t>(2 * r > whole || (2 * r == whole && (q & 1)) ? q + 1 : q);
      if (++r == whole) r = 0, ++q;
    }
  }
  meansOf = whole;
  const bool wide = WideRows();
  Rewrite pic(img);
  for (int y0 = 0; y0 < h; y0 += bh) {
    const int y1 = std::min(y0 + bh, h);
    if (narrow) MosaicRows(pic, w, y0, y1, bw, whole, means, sums16.data(), wide);
    else MosaicRows(pic, w, y0, y1, bw, whole, means, sums32.data(), wide);
  }
  pic.Done();
}

// The ellipse inscribed in the picture: centre ((w - 1) / 2, (h - 1) / 2),
// radii w / 2 and h / 2.  q is the pixel's normalised distance from the
// centre (1 on the outline); `rim` its distance from the outline in pixels,
// measured along the shorter radius.
struct Ellipse {
  double cx, cy, rx, ry;
  explicit Ellipse(const QImage& img)
      : cx((img.width() - 1) / 2.0), cy((img.height() - 1) / 2.0), rx(img.width() / 2.0), ry(img.height() / 2.0) {}
  double Q(int x, int y) const {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return std::sqrt(u * u + v * v);
  }
  double Rim(int x, int y) const { return (1 - Q(x, y)) * std::min(rx, ry); }
  bool UpperLeft(int x, int y) const { return (x - cx) / rx + (y - cy) / ry < 0; }
};

// Mask Ellipse: every pixel outside the inscribed ellipse (q > 1) takes
// `colour`.
void MaskEllipse(QImage& img, Rgb colour) {
  const Ellipse e(img);
  const uint32_t c = ToQRgb(colour);
  for (int y = 0; y < img.height(); ++y) {
    uint32_t* row = RowOf(img, y);
    for (int x = 0; x < img.width(); ++x)
      if (e.Q(x, y) > 1) row[x] = c;
  }
}

uint32_t Lighten(uint32_t p, int d) { return Pack(R(p) + d, G(p) + d, B(p) + d); }

// Buttonize Smooth with depth d: a bevel that fades over d pixels.  A pixel
// t pixels from the top or left edge (t the smaller of x and y) and nearer
// to those than to the bottom and right edges is lightened by
// round(128 * (d - t) / d) when t < d; one nearer to the bottom or right
// edge is darkened the same way.  Depth 0 changes nothing.
void ButtonizeSmooth(QImage& img, int d) {
  if (d <= 0) return;
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    uint32_t* row = RowOf(img, y);
    for (int x = 0; x < w; ++x) {
      const int tl = std::min(x, y), br = std::min(w - 1 - x, h - 1 - y);
      const int t = std::min(tl, br);
      if (t >= d) continue;
      const int amount = Nearest(128.0 * (d - t) / d);
      row[x] = Lighten(row[x], tl < br ? amount : -amount);
    }
  }
}

// Buttonize Simple with depth and weight: a flat bevel `weight` pixels wide;
// its top and left part lightened by 8 * depth (at most 255), its bottom
// and right part darkened by as much.
void ButtonizeSimple(QImage& img, int depth, int weight) {
  const int a = std::clamp(8 * depth, 0, 255);
  if (a == 0 || weight <= 0) return;
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    uint32_t* row = RowOf(img, y);
    for (int x = 0; x < w; ++x) {
      const int tl = std::min(x, y), br = std::min(w - 1 - x, h - 1 - y);
      if (std::min(tl, br) >= weight) continue;
      row[x] = Lighten(row[x], tl < br ? a : -a);
    }
  }
}

// The Buttonize Ellipses with depth and weight, on the inscribed ellipse;
// a = 8 * depth (at most 255), the rim the pixels inside the outline less
// than `weight` pixels from it; outside the ellipse nothing changes.
// Ellipse1: a raised rim: its upper-left half lightened by a, its
// lower-right half darkened by a.  Ellipse2: a sunken rim, the other way
// round.  Ellipse3: the raised rim and a dome inside it, shaded linearly
// from +a/2 at the upper left to -a/2 at the lower right.
void ButtonizeEllipse(QImage& img, int depth, int weight, int kind) {
  const int a = std::clamp(8 * depth, 0, 255);
  if (a == 0) return;
  const Ellipse e(img);
  for (int y = 0; y < img.height(); ++y) {
    uint32_t* row = RowOf(img, y);
    for (int x = 0; x < img.width(); ++x) {
      if (e.Q(x, y) > 1) continue;
      const bool rim = e.Rim(x, y) < weight;
      const int sign = e.UpperLeft(x, y) ? 1 : -1;
      if (rim) row[x] = Lighten(row[x], (kind == 2 ? -sign : sign) * a);
      else if (kind == 3)
        row[x] = Lighten(row[x], Nearest(-a / 4.0 * ((x - e.cx) / e.rx + (y - e.cy) / e.ry)));
    }
  }
}

// Ripples with depth d: the rows move sideways by dx(y) = round(a * f(y / 16))
// and the columns up and down by dy(x) = round(a * f(x / 16)), amplitude
// a = d / 2 pixels, wave length 16 pixels; f is the sine sin(2 pi t), the
// tooth (saw) 2 frac(t) - 1, the triangle 1 - 4 |frac(t + 1/4) - 1/2|, or
// for Ripple Random a uniform value in [-1, 1) drawn per row, then per
// column.
void Ripple(QImage& img, FilterMethod m, int d, const RandomSource& random) {
  const double a = d / 2.0;
  auto wave = [m](double t) {
    const double f = t - std::floor(t);
    switch (m) {
      case FilterMethod::RippleSine: return std::sin(2 * std::numbers::pi * t);
      case FilterMethod::RippleTooth: return 2 * f - 1;
      default: {
        const double g = (t + 0.25) - std::floor(t + 0.25);
        return 1 - 4 * std::abs(g - 0.5);
      }
    }
  };
  std::vector<int> dx(img.height()), dy(img.width());
  for (int y = 0; y < img.height(); ++y)
    dx[y] = Nearest(a * (m == FilterMethod::RippleRandom ? 2 * random() - 1 : wave(y / 16.0)));
  for (int x = 0; x < img.width(); ++x)
    dy[x] = Nearest(a * (m == FilterMethod::RippleRandom ? 2 * random() - 1 : wave(x / 16.0)));
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    sx = x + dx[y];
    sy = y + dy[x];
  });
}

// Shake with fraction f: s = round(f * width) (LeftRight) or
// round(f * height) (UpDown) pixels; even rows move right by s and odd rows
// left (LeftRight), even columns down and odd columns up (UpDown).
void Shake(QImage& img, bool leftRight, float f) {
  const int s = Nearest(static_cast<double>(f) * (leftRight ? img.width() : img.height()));
  if (s == 0) return;
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    if (leftRight) sx = x + (y % 2 ? s : -s);
    else sy = y + (x % 2 ? s : -s);
  });
}

// Stretch towards a corner: the picture is stretched out from that corner,
// quadratically: measured from the corner, the pixel t of n along each
// axis takes the source pixel floor(t * t / (n - 1)).
void Stretch(QImage& img, FilterMethod m) {
  const int w = img.width(), h = img.height();
  const bool left = m == FilterMethod::StretchUpLeft || m == FilterMethod::StretchDownLeft;
  const bool up = m == FilterMethod::StretchUpLeft || m == FilterMethod::StretchUpRight;
  auto curve = [](int t, int n) { return n > 1 ? static_cast<int>(int64_t(t) * t / (n - 1)) : 0; };
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    sx = left ? curve(x, w) : w - 1 - curve(w - 1 - x, w);
    sy = up ? curve(y, h) : h - 1 - curve(h - 1 - y, h);
  });
}

// Swirl by `degrees` (ImageMagick's -swirl): around the centre, within the
// radius R = half the smaller side, the pixel at distance r takes the pixel
// turned by degrees * (1 - r / R)^2; outside R nothing moves.  Nearest
// whole pixel.
void Swirl(QImage& img, int degrees) {
  const double cx = (img.width() - 1) / 2.0, cy = (img.height() - 1) / 2.0;
  const double radius = std::min(img.width(), img.height()) / 2.0;
  const double turn = degrees * std::numbers::pi / 180;
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
    if (r >= radius) return;
    const double f = 1 - r / radius, t = turn * f * f, c = std::cos(t), s = std::sin(t);
    sx = Nearest(cx + dx * c - dy * s);
    sy = Nearest(cy + dx * s + dy * c);
  });
}

// Wind from the left with depth d: row y moves right by
// o(y) = d * ((7 y) mod 11) / 10 pixels (integer division), the first pixel
// of the row repeating into the gap: streaks of varying length.
void Wind(QImage& img, int d) {
  Remap(img, [&](int x, int y, int& sx, int&) { sx = x - d * ((7 * y) % 11) / 10; });
}

// Fish Eye with strength k: within the circle of radius R = half the
// smaller side around the centre, the pixel at distance r takes the pixel
// at distance R * (r / R)^(1 + k) on the same ray (the middle swells);
// outside it nothing moves.  Nearest whole pixel.
void FishEye(QImage& img, float k) {
  const double cx = (img.width() - 1) / 2.0, cy = (img.height() - 1) / 2.0;
  const double radius = std::min(img.width(), img.height()) / 2.0;
  if (!(k > 0) || radius <= 0) return;
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
    if (r >= radius || r == 0) return;
    const double f = std::pow(r / radius, static_cast<double>(k));
    sx = Nearest(cx + dx * f);
    sy = Nearest(cy + dy * f);
  });
}

// Textured Glass with scale s and chaos c: the picture is cut into cells of
// max(1, round(s)) pixels square; each cell, row by row, draws an offset
// (dx, dy), each round((2u - 1) * c / 4) pixels, and its pixels take the
// pixels that far away.
void TexturedGlass(QImage& img, float scale, int chaos, const RandomSource& random) {
  const int cell = std::max(1, Nearest(scale));
  const int cw = (img.width() + cell - 1) / cell, ch = (img.height() + cell - 1) / cell;
  std::vector<int> ox(cw * ch), oy(cw * ch);
  for (int i = 0; i < cw * ch; ++i) {
    ox[i] = Nearest((2 * random() - 1) * chaos / 4.0);
    oy[i] = Nearest((2 * random() - 1) * chaos / 4.0);
  }
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    const int i = (y / cell) * cw + x / cell;
    sx = x + ox[i];
    sy = y + oy[i];
  });
}

// Tile1 with p percent (5 to 100): the picture shrunk to tiles of
// t = max(1, round(side * p / 100)) pixels a side (nearest pixel) repeats
// from the top-left corner; 100 gives the picture back.  Tile2 lays the
// same tiles as bricks: every other row of tiles is pushed right by half a
// tile.
void Tile(QImage& img, int p, bool bricks) {
  const int w = img.width(), h = img.height();
  p = std::clamp(p, 1, 100);
  const int tw = std::max(1, Nearest(w * p / 100.0)), th = std::max(1, Nearest(h * p / 100.0));
  Remap(img, [&](int x, int y, int& sx, int& sy) {
    const int shift = bricks && (y / th) % 2 ? tw / 2 : 0;
    const int u = ((x + tw - shift % tw) % tw), v = y % th;
    sx = static_cast<int>(int64_t(u) * w / tw);
    sy = static_cast<int>(int64_t(v) * h / th);
  });
}

// The kernels.
constexpr Kernel<5> kBlur{{1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}, 16, 0};
constexpr Kernel<3> kSmooth{{1, 1, 1, 1, 5, 1, 1, 1, 1}, 13, 0};
constexpr Kernel<5> kSmoothMore{{1, 1, 1, 1, 1, 1, 5, 5, 5, 1, 1, 5, 44, 5, 1, 1, 5, 5, 5, 1, 1, 1, 1, 1, 1}, 100, 0};
constexpr Kernel<3> kEmboss{{-1, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 128};
// Emboss3: a wider relief: the three neighbours below and to the left weigh
// -1, the three above and to the right +1.
constexpr Kernel<3> kEmboss3{{-1, -1, 0, -1, 0, 1, 0, 1, 1}, 1, 128};
constexpr Kernel<3> kFindEdges{{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0};
constexpr Kernel<3> kEdgeEnhance{{-1, -1, -1, -1, 10, -1, -1, -1, -1}, 2, 0};

}  // namespace

bool IsMover(FilterMethod m) {
  switch (m) {
    case FilterMethod::ReflectLeftRight: case FilterMethod::ReflectUpDown:
    case FilterMethod::RippleRandom: case FilterMethod::RippleSine: case FilterMethod::RippleTooth:
    case FilterMethod::RippleTriangle: case FilterMethod::ShakeLeftRight: case FilterMethod::ShakeUpDown:
    case FilterMethod::StretchDownLeft: case FilterMethod::StretchDownRight: case FilterMethod::StretchUpLeft:
    case FilterMethod::StretchUpRight: case FilterMethod::Swirl: case FilterMethod::TexturedGlass:
    case FilterMethod::Tile1: case FilterMethod::Tile2: case FilterMethod::Wind: case FilterMethod::FishEye:
      return true;
    default:
      return false;
  }
}

bool RunFilter(QImage& img, FilterMethod m, const FilterArgs& a, const RandomSource& random) {
  if (img.isNull()) return false;
  if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
  switch (m) {
    case FilterMethod::Invert: Invert(img); return true;
    case FilterMethod::AddNoise: AddNoise(img, a.i0, a.flag, random); return true;
    case FilterMethod::AntiAlias: Convolve<5, kSmoothMore>(img); return true;
    case FilterMethod::Blur: Convolve<5, kBlur>(img); return true;
    case FilterMethod::ButtonizeEllipse1: ButtonizeEllipse(img, a.i0, a.i1, 1); return true;
    case FilterMethod::ButtonizeEllipse2: ButtonizeEllipse(img, a.i0, a.i1, 2); return true;
    case FilterMethod::ButtonizeEllipse3: ButtonizeEllipse(img, a.i0, a.i1, 3); return true;
    case FilterMethod::ButtonizeSimple: ButtonizeSimple(img, a.i0, a.i1); return true;
    case FilterMethod::ButtonizeSmooth: ButtonizeSmooth(img, a.i0); return true;
    case FilterMethod::Colorize: Colorize(img, a.i0, a.i1, a.i2); return true;
    case FilterMethod::Emboss2: Convolve<3, kEmboss>(img); return true;
    case FilterMethod::Emboss3: Convolve<3, kEmboss3>(img); return true;
    case FilterMethod::EnhanceEdge: Convolve<3, kEdgeEnhance>(img); return true;
    case FilterMethod::FindEdges: Convolve<3, kFindEdges>(img); return true;
    case FilterMethod::FishEye: FishEye(img, a.f); return true;
    case FilterMethod::HighPass: HighPass(img); return true;
    case FilterMethod::MaskEllipse: MaskEllipse(img, a.colour); return true;
    case FilterMethod::Mosaic: Mosaic(img, a.i0, a.i1); return true;
    case FilterMethod::NeonTrace: NeonTrace(img); return true;
    case FilterMethod::Posterize: Posterize(img, a.i0); return true;
    case FilterMethod::ReflectLeftRight: ReflectLeftRight(img); return true;
    case FilterMethod::ReflectUpDown: ReflectUpDown(img); return true;
    case FilterMethod::RippleRandom: case FilterMethod::RippleSine: case FilterMethod::RippleTooth:
    case FilterMethod::RippleTriangle: Ripple(img, m, a.i0, random); return true;
    case FilterMethod::ShakeLeftRight: Shake(img, true, a.f); return true;
    case FilterMethod::ShakeUpDown: Shake(img, false, a.f); return true;
    case FilterMethod::Soften: Convolve<3, kSmooth>(img); return true;
    case FilterMethod::Solarize: Solarize(img, a.i0); return true;
    case FilterMethod::StretchDownLeft: case FilterMethod::StretchDownRight: case FilterMethod::StretchUpLeft:
    case FilterMethod::StretchUpRight: Stretch(img, m); return true;
    case FilterMethod::SwapGreenBlue: case FilterMethod::SwapRedBlue: case FilterMethod::SwapRedGreen:
      SwapChannels(img, m); return true;
    case FilterMethod::Swirl: Swirl(img, a.i0); return true;
    case FilterMethod::TexturedGlass: TexturedGlass(img, a.f, a.i0, random); return true;
    case FilterMethod::Tile1: Tile(img, a.i0, false); return true;
    case FilterMethod::Tile2: Tile(img, a.i0, true); return true;
    case FilterMethod::TweakGamma: TweakGamma(img, a.f); return true;
    case FilterMethod::Wind: Wind(img, a.i0); return true;
  }
  return false;
}

}  // namespace gly
