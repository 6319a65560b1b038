// The PNG stream codec beside Qt's own PNG support (libpng) in the same
// program: decoding and encoding a 256x256 RGBA icon.  After the usual
// benchmark table a summary gives the time ratios (ours / libpng) and the
// stream sizes.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "BenchSummary.h"
#include "app/ConnectAreas.h"
#include "iconfile/Png.h"

using namespace gly;

namespace {

constexpr int kSide = 256;

// Holds the same pixels twice: packed RGB triplets plus one alpha byte per pixel for our codec,
// and an ARGB32 picture for Qt; Set writes all three, so both codecs always see identical input.
struct Icon {
  ByteArray colour, alpha;
  QImage image;  // the same pixels for Qt
  void Set(int x, int y, int r, int g, int b, int a) {
    // Row-major index; for example pixel (2, 1) gives i = 258, colour bytes 774 to 776 and
    // alpha[258].
    const size_t i = static_cast<size_t>(y) * kSide + x;
    colour[3 * i] = static_cast<uint8_t>(r);
    colour[3 * i + 1] = static_cast<uint8_t>(g);
    colour[3 * i + 2] = static_cast<uint8_t>(b);
    alpha[i] = static_cast<uint8_t>(a);
    image.setPixel(x, y, qRgba(r, g, b, a));
  }
};

// Sizes every buffer once; Set indexes without growing them, so an Icon must come from here before
// it is drawn.
Icon Blank() {
  Icon ic;
  ic.colour.resize(kSide * kSide * 3);
  ic.alpha.resize(kSide * kSide);
  ic.image = QImage(kSide, kSide, QImage::Format_ARGB32);
  return ic;
}

// A shaded icon: a soft shadow, a disc with a radial gradient and an
// antialiased rim, a glossy band and a flat-coloured glyph over a
// transparent background.
const Icon& Shaded() {
  // Built on the first call only; every later call, and every benchmark, shares this one icon.
  static const Icon icon = [] {
    Icon ic = Blank();
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The disc is centred at (124.5, 120.5) and the shadow 10 pixels right and 14 down from
        // it.
        const double cx = x - 124.5, cy = y - 120.5, r = std::sqrt(cx * cx + cy * cy);
        const double sx = x - 134.5, sy = y - 134.5, sr = std::sqrt(sx * sx + sy * sy);
        double a = 0, red = 0, green = 0, blue = 0;
        // shadow
        const double shadow = std::clamp((112 - sr) / 14.0, 0.0, 1.0) * 0.45;
        a = shadow;
        // disc
        const double cover = std::clamp(104.5 - r, 0.0, 1.0);
        if (cover > 0) {
          const double t = r / 104.0;
          double dr = 40 + 150 * (1 - t), dg = 90 + 120 * (1 - t * t), db = 200 + 50 * (1 - t);
          if (cy < -20 && cy > -80 && std::abs(cx) < 70) dr += 40, dg += 30, db += 5;  // gloss
          const bool glyph = (std::abs(cx) < 12 && std::abs(cy) < 60) || (std::abs(cy) < 12 && std::abs(cx) < 60);
          if (glyph) dr = dg = db = 250;
          // Colour is premultiplied by cover, while the shadow adds alpha but no colour, so shadow
          // pixels come out black.
          red = std::min(255.0, dr) * cover;
          green = std::min(255.0, dg) * cover;
          blue = std::min(255.0, db) * cover;
          // The disc composited over the shadow: with cover 0.5 and shadow 0.45, a = 0.5 + 0.225 =
          // 0.725.
          a = cover + a * (1 - cover);
        }
        // Premultiplied colour is divided back by alpha; in the example above, red becomes dr *
        // 0.5 / 0.725, about 0.69 dr. Pixels whose alpha rounds to 0 get colour 0, so fully
        // transparent pixels are all zero bytes.
        const int ai = static_cast<int>(std::lround(a * 255));
        const double un = a > 0 ? 1.0 / a : 0;
        const int ri = ai ? static_cast<int>(std::lround(std::min(255.0, red * un))) : 0;
        const int gi = ai ? static_cast<int>(std::lround(std::min(255.0, green * un))) : 0;
        const int bi = ai ? static_cast<int>(std::lround(std::min(255.0, blue * un))) : 0;
        ic.Set(x, y, ri, gi, bi, ai);
      }
    return ic;
  }();
  return icon;
}

// A flat icon as drawn pixel by pixel in the editor: a rounded square with
// a dark outline, a white glyph and a red badge, hard edges, few colours.
const Icon& Flat() {
  static const Icon icon = [] {
    Icon ic = Blank();
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // Distance beyond the inner square 24..231 on each axis, zero inside it; corners are thus
        // rounded with radius 24.
        const int dx = std::max({24 - x, x - 231, 0}), dy = std::max({24 - y, y - 231, 0});
        const int d2 = dx * dx + dy * dy;
        const bool inside = x >= 0 && d2 <= 24 * 24, edge = inside && d2 > 20 * 20;
        const bool rim = inside && (x < 4 || x > 251 || y < 4 || y > 251);
        const bool glyph = (std::abs(x - 128) < 14 && std::abs(y - 128) < 70) || (std::abs(y - 128) < 14 && std::abs(x - 128) < 70);
        const int bx = x - 200, by = y - 56;
        const bool badge = bx * bx + by * by < 34 * 34;
        // Tested first, so the badge is drawn even over the area outside the rounded square.
        if (badge) ic.Set(x, y, 220, 30, 30, 255);
        else if (!inside) ic.Set(x, y, 0, 0, 0, 0);
        else if (edge || rim) ic.Set(x, y, 20, 30, 60, 255);
        else if (glyph) ic.Set(x, y, 255, 255, 255, 255);
        else ic.Set(x, y, y < 128 ? 40 : 30, y < 128 ? 110 : 90, 210, 255);
      }
    return ic;
  }();
  return icon;
}

ByteArray OurStream(const Icon& icon) {
  PNG png;
  png.SetWidth(kSide);
  png.SetHeight(kSide);
  ByteArray out;
  // Encodes the shared colour and alpha buffers as an RGBA stream; used to build the inputs of the
  // decode benchmarks and the size shown in the summary.
  png.CreatePNGByteData(kPngRGBA, 255, {}, icon.colour, icon.alpha, out, false);
  return out;
}

QByteArray QtStream(const Icon& icon) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, "png");
  writer.write(icon.image);
  return bytes;
}

// These two copy bytes between the containers so that each decoder can read the other codec's
// stream.
ByteArray ToBytes(const QByteArray& b) { return ByteArray(b.begin(), b.end()); }
QByteArray ToQt(const ByteArray& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())); }

void DecodeOurs(benchmark::State& state, const ByteArray& stream) {
  for (auto _ : state) {
    PNG png;
    ByteArray palette, pixels, alpha;
    // A skipped run is dropped by SummaryRecorder, so its ratio in the summary becomes 0.
    if (!png.LoadPNGData(stream, palette, pixels, alpha)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels.data());
  }
}

void DecodeQt(benchmark::State& state, const QByteArray& stream) {
  for (auto _ : state) {
    // An implicitly shared copy that QBuffer can take by pointer; opening it read-only does not
    // duplicate the bytes.
    QByteArray copy = stream;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "png");
    QImage img = reader.read();
    if (img.isNull()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(img.constBits());
  }
}

// The stream is made once before the loop, so only decoding is timed.
void BM_Decode_Ours_OurStream(benchmark::State& s, const Icon& (*icon)()) { DecodeOurs(s, OurStream(icon())); }
void BM_Decode_Qt_OurStream(benchmark::State& s, const Icon& (*icon)()) { DecodeQt(s, ToQt(OurStream(icon()))); }
void BM_Decode_Ours_QtStream(benchmark::State& s, const Icon& (*icon)()) { DecodeOurs(s, ToBytes(QtStream(icon()))); }
void BM_Decode_Qt_QtStream(benchmark::State& s, const Icon& (*icon)()) { DecodeQt(s, QtStream(icon())); }

void BM_Encode_Ours(benchmark::State& state, const Icon& (*icon)()) {
  size_t size = 0;
  for (auto _ : state) {
    PNG png;
    png.SetWidth(kSide);
    png.SetHeight(kSide);
    ByteArray out;
    png.CreatePNGByteData(kPngRGBA, 255, {}, icon().colour, icon().alpha, out, false);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // The size of the last stream, which is the same on every iteration because the input is fixed.
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_Encode_Qt(benchmark::State& state, const Icon& (*icon)()) {
  size_t size = 0;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "png");
    writer.write(icon().image);
    size = static_cast<size_t>(bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

// Registers fn/shaded and fn/flat, the names that main rebuilds with the "/" + name suffix.
#define CODEC_BENCH(fn)                                                       \
  BENCHMARK_CAPTURE(fn, shaded, &Shaded)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(fn, flat, &Flat)->Unit(benchmark::kMicrosecond)
CODEC_BENCH(BM_Decode_Ours_OurStream);
CODEC_BENCH(BM_Decode_Qt_OurStream);
CODEC_BENCH(BM_Decode_Ours_QtStream);
CODEC_BENCH(BM_Decode_Qt_QtStream);
CODEC_BENCH(BM_Encode_Ours);
CODEC_BENCH(BM_Encode_Qt);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  gly::SummaryRecorder rec;
  // The recorder prints the usual table and keeps each time for the ratios below.
  benchmark::RunSpecifiedBenchmarks(&rec);

  bool same = true;
  auto ratio = [&](const std::string& a, const std::string& b) { return rec.Ratio(a, b); };
  for (const auto& [name, icon] : {std::pair{"shaded", &Shaded}, std::pair{"flat", &Flat}}) {
    // Both decoders must agree on the pixels before their times mean anything.
    PNG png;
    ByteArray palette, pixels, alpha;
    // Decodes libpng's stream and compares it byte for byte with the source buffers; the
    // comparison holds because transparent pixels were stored with zero colour.
    const bool exact = png.LoadPNGData(ToBytes(QtStream(icon())), palette, pixels, alpha) &&
                       pixels == icon().colour && alpha == icon().alpha;
    same = same && exact;
    const std::string n = std::string("/") + name;
    // Both streams are built again outside timing, only for their sizes.
    const size_t ours = OurStream(icon()).size(), qt = static_cast<size_t>(QtStream(icon()).size());
    std::printf("\nSummary, %s 256x256 RGBA icon (ours / Qt's libpng):\n", name);
    // Below 1 means ours is faster; 0 when either benchmark did not run, for example when it is
    // filtered out.
    std::printf("  decode our stream:    %.2fx\n", ratio("BM_Decode_Ours_OurStream" + n, "BM_Decode_Qt_OurStream" + n));
    std::printf("  decode libpng stream: %.2fx\n", ratio("BM_Decode_Ours_QtStream" + n, "BM_Decode_Qt_QtStream" + n));
    std::printf("  encode:               %.2fx\n", ratio("BM_Encode_Ours" + n, "BM_Encode_Qt" + n));
    std::printf("  stream size: ours %zu bytes, libpng %zu bytes (%.3fx)\n", ours, qt,
                static_cast<double>(ours) / static_cast<double>(qt));
    std::printf("  our decoder reads libpng's stream exactly: %s\n", exact ? "yes" : "NO");
  }
  // Exits with 1 when either icon's decode disagreed, whatever the times.
  return same ? 0 : 1;
}
