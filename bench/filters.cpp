// The picture control's filters on a 256 x 256 and a 1024 x 1024 picture.
// In one run: each filter's median time beside its peer, Pillow's
// equivalent timed by bench/filters_pillow.py on the same picture, or, for
// the filters that no library offers, a plain copy of the pixels
// (QImage::copy).  The table of each size at the start gives ours, the
// peer's and the ratio peer / ours (above 1: we are faster); then each
// filter at both sizes as a Google Benchmark.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "app/ConnectAreas.h"
#include "platform/PictureFilters.h"

namespace {

using gly::FilterArgs;
using gly::FilterMethod;
using gly::MedianUs;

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

std::map<std::string, double> PillowTimes(const QImage& src, int runs) {
  std::map<std::string, double> out;
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("in.png"));
  if (!dir.isValid() || !src.save(png)) return out;
  const QString script = gly::BenchFile(__FILE__, QStringLiteral("filters_pillow.py"));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {script, png, QString::number(runs)});
  if (!p.waitForFinished(300000) || p.exitCode() != 0) {
    std::fprintf(stderr, "filters_pillow.py failed: %s\n", p.readAllStandardError().constData());
    return out;
  }
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 2) out[parts[0].toStdString()] = parts[1].toDouble();
  }
  return out;
}

void PrintRatios(int side) {
  const QImage src = Picture(side);
  // Fewer runs of the large picture: its slowest filters take tens of ms.
  const int runs = side > 256 ? 15 : 50;
  const std::map<std::string, double> pillow = PillowTimes(src, runs);
  const double copy = MedianUs([&] { benchmark::DoNotOptimize(src.copy().constBits()); }, 200);
  const auto random = gly::SeededRandom(1);
  std::printf("%d x %d\n", side, side);
  std::printf("%-18s %10s %10s %-8s %8s\n", "filter", "ours_us", "peer_us", "peer", "ratio");
  for (const Case& c : Cases()) {
    const double ours = MedianUs([&] {
      QImage img = src;
      gly::RunFilter(img, c.method, c.args, random);
      benchmark::DoNotOptimize(img.constBits());
    }, runs);
    const auto it = pillow.find(c.name);
    const bool hasPeer = it != pillow.end();
    const double peer = hasPeer ? it->second : copy;
    std::printf("%-18s %10.1f %10.1f %-8s %8.2f\n", c.name, ours, peer, hasPeer ? "Pillow" : "copy", peer / ours);
  }
  std::printf("\n");
  std::fflush(stdout);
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
