// The picture control's filters on a 256 x 256 and a 1024 x 1024 picture.
// In one run: each filter's median time beside its peer, Pillow's
// equivalent timed by bench/filters_pillow.py on the same picture, or, for
// the filters that no library offers, a plain copy of the pixels
// (QImage::copy), ours and the peer's runs in turns, each from the state
// between two user actions (bench/BenchTiming.h).  The table of each size
// at the start gives ours, the peer's and the ratio peer / ours (above 1:
// we are faster); then each filter at both sizes as a Google Benchmark (a
// warmed loop).  GLYPHORA_PLAIN_ROWS=1 measures the plain row loops, without
// the processor's wide instructions (see UseWideRows).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "app/ConnectAreas.h"
#include "platform/PictureFilters.h"

namespace {

using gly::FilterArgs;
using gly::FilterMethod;

constexpr int kSides[] = {256, 1024};

QImage Picture(int side) {
  QImage img(side, side, QImage::Format_RGB32);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      img.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, ((x / 7 + y / 5) % 2) * 200 + x % 56));
  return img;
}

struct Case {
  const char* name;
  FilterMethod method;
  FilterArgs args;
};

// The arguments of the Pillow peers where there is one.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Invert", FilterMethod::Invert, {}},
      {"AddNoise", FilterMethod::AddNoise, {.i0 = 30}},
      {"AntiAlias", FilterMethod::AntiAlias, {}},
      {"Blur", FilterMethod::Blur, {}},
      {"ButtonizeEllipse1", FilterMethod::ButtonizeEllipse1, {.i0 = 32, .i1 = 32}},
      {"ButtonizeEllipse2", FilterMethod::ButtonizeEllipse2, {.i0 = 32, .i1 = 32}},
      {"ButtonizeEllipse3", FilterMethod::ButtonizeEllipse3, {.i0 = 32, .i1 = 32}},
      {"ButtonizeSimple", FilterMethod::ButtonizeSimple, {.i0 = 32, .i1 = 32}},
      {"ButtonizeSmooth", FilterMethod::ButtonizeSmooth, {.i0 = 32}},
      {"Colorize", FilterMethod::Colorize, {.i0 = 40, .i1 = -20, .i2 = 10}},
      {"Emboss2", FilterMethod::Emboss2, {}},
      {"Emboss3", FilterMethod::Emboss3, {}},
      {"EnhanceEdge", FilterMethod::EnhanceEdge, {}},
      {"FindEdges", FilterMethod::FindEdges, {}},
      {"FishEye", FilterMethod::FishEye, {.f = 0.9f}},
      {"HighPass", FilterMethod::HighPass, {}},
      {"MaskEllipse", FilterMethod::MaskEllipse, {.colour = 0xFFFFFF}},
      {"Mosaic", FilterMethod::Mosaic, {.i0 = 4, .i1 = 4}},
      {"NeonTrace", FilterMethod::NeonTrace, {}},
      {"Posterize", FilterMethod::Posterize, {.i0 = 3}},
      {"ReflectLeftRight", FilterMethod::ReflectLeftRight, {}},
      {"ReflectUpDown", FilterMethod::ReflectUpDown, {}},
      {"RippleRandom", FilterMethod::RippleRandom, {.i0 = 10}},
      {"RippleSine", FilterMethod::RippleSine, {.i0 = 10}},
      {"RippleTooth", FilterMethod::RippleTooth, {.i0 = 10}},
      {"RippleTriangle", FilterMethod::RippleTriangle, {.i0 = 10}},
      {"ShakeLeftRight", FilterMethod::ShakeLeftRight, {.f = 0.03f}},
      {"ShakeUpDown", FilterMethod::ShakeUpDown, {.f = 0.03f}},
      {"Soften", FilterMethod::Soften, {}},
      {"Solarize", FilterMethod::Solarize, {.i0 = 100}},
      {"StretchDownLeft", FilterMethod::StretchDownLeft, {}},
      {"StretchDownRight", FilterMethod::StretchDownRight, {}},
      {"StretchUpLeft", FilterMethod::StretchUpLeft, {}},
      {"StretchUpRight", FilterMethod::StretchUpRight, {}},
      {"SwapGreenBlue", FilterMethod::SwapGreenBlue, {}},
      {"SwapRedBlue", FilterMethod::SwapRedBlue, {}},
      {"SwapRedGreen", FilterMethod::SwapRedGreen, {}},
      {"Swirl", FilterMethod::Swirl, {.i0 = 120}},
      {"TexturedGlass", FilterMethod::TexturedGlass, {.i0 = 12, .f = 5}},
      {"Tile1", FilterMethod::Tile1, {.i0 = 30}},
      {"Tile2", FilterMethod::Tile2, {.i0 = 30}},
      {"TweakGamma", FilterMethod::TweakGamma, {.f = 1.5f}},
      {"Wind", FilterMethod::Wind, {.i0 = 20}},
  };
  return cases;
}

// bench/filters_pillow.py, started once for a picture: it times one run of
// a peer each time it is asked, so that its runs take turns with ours.
class PillowPeer {
 public:
  explicit PillowPeer(const QImage& src) {
    const QString png = dir_.filePath(QStringLiteral("in.png"));
    if (!dir_.isValid() || !src.save(png)) return;
    p_.start(QStringLiteral("/usr/bin/python3"), {gly::BenchFile(__FILE__, QStringLiteral("filters_pillow.py")), png});
    const QByteArray names = ReadLine();
    for (const QByteArray& name : names.split(' '))
      if (!name.isEmpty()) names_.push_back(name.toStdString());
    if (names_.empty()) std::fprintf(stderr, "filters_pillow.py failed: %s\n", p_.readAllStandardError().constData());
  }
  ~PillowPeer() {
    p_.closeWriteChannel();
    if (!p_.waitForFinished(10000)) p_.kill();
  }
  bool Has(const std::string& name) const { return std::find(names_.begin(), names_.end(), name) != names_.end(); }
  // One run of the named peer, in microseconds; 0 when the peer failed.
  double Run(const std::string& name) {
    p_.write(QByteArray::fromStdString(name + "\n"));
    return ReadLine().toDouble();
  }

 private:
  QByteArray ReadLine() {
    while (!p_.canReadLine())
      if (!p_.waitForReadyRead(300000)) return {};
    return p_.readLine().trimmed();
  }
  QTemporaryDir dir_;
  QProcess p_;
  std::vector<std::string> names_;
};

void PrintRatios(int side) {
  const QImage src = Picture(side);
  // Fewer runs of the large picture: its slowest filters take tens of ms.
  const int runs = side > 256 ? 15 : 50;
  PillowPeer pillow(src);
  const auto copy = [&] { return gly::TimedUs([&] { benchmark::DoNotOptimize(src.copy().constBits()); }); };
  const auto random = gly::SeededRandom(1);
  std::printf("%d x %d\n", side, side);
  std::printf("%-18s %10s %10s %-8s %8s\n", "filter", "ours_us", "peer_us", "peer", "ratio");
  for (const Case& c : Cases()) {
    const auto ours = [&] {
      return gly::TimedUs([&] {
        QImage img = src;
        gly::RunFilter(img, c.method, c.args, random);
        benchmark::DoNotOptimize(img.constBits());
      });
    };
    const bool hasPeer = pillow.Has(c.name);
    const gly::InTurns t =
        hasPeer ? gly::MedianInTurns(ours, [&] { return pillow.Run(c.name); }, runs) : gly::MedianInTurns(ours, copy, runs);
    std::printf("%-18s %10.1f %10.1f %-8s %8.2f\n", c.name, t.ours, t.peer, hasPeer ? "Pillow" : "copy", t.peer / t.ours);
    std::fflush(stdout);
  }
  std::printf("\n");
  std::fflush(stdout);
}

// The processor's name as the system gives it.
std::string ProcessorName() {
  QFile info(QStringLiteral("/proc/cpuinfo"));
  if (info.open(QIODevice::ReadOnly))
    for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine())
      if (line.startsWith("model name")) return line.mid(line.indexOf(':') + 1).trimmed().toStdString();
  return "unknown processor";
}

void BM_Filter(benchmark::State& state, const Case* c) {
  const QImage src = Picture(static_cast<int>(state.range(0)));
  const auto random = gly::SeededRandom(1);
  for (auto _ : state) {
    QImage img = src;
    gly::RunFilter(img, c->method, c->args, random);
    benchmark::DoNotOptimize(img.constBits());
  }
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (qEnvironmentVariableIntValue("GLYPHORA_PLAIN_ROWS") == 1) gly::UseWideRows(false);
  std::printf("%s; row loops: %s\n\n", ProcessorName().c_str(), gly::WideRows() ? "wide" : "plain");
  for (int side : kSides) PrintRatios(side);
  for (const Case& c : Cases()) {
    auto* b = benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(), BM_Filter, &c);
    for (int side : kSides) b->Arg(side);
    b->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
