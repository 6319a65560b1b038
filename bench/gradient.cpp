// The gradient tool's commit on a 256 x 256 32-bit icon (ApplyGradient as the
// canvas mouse-up calls it, without the undo level around it): Filled Radial
// and Filled Rectangular over the whole icon, and the near-horizontal
// linear drag (0, 100)-(255, 101), some 65,000 lines each reaching about
// 180,000 pixels beyond the icon.
//
// Peers: QPainter filling a QImage of the same size with a QRadialGradient,
// and a memory copy of the icon's colour picture as the floor.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstring>

#include "BenchMain.h"
#include "BenchIcon.h"
#include "gradient/ApplyGradient.h"
#include "gradient/GradientColor.h"

namespace {

using namespace gly;

constexpr int kSide = 256;

void MakeIcon(int style) {
  static bool made = false;
  if (!made) {
    made = true;
    MakeBenchIcon(kSide, 32, 2, false);
    W().AlphaDrawColor = RGB(40, 40, 40);
  }
  GradientColorRecord& g = GradientColor();
  g = GradientColorRecord{};
  g.Colors[0] = RGB(200, 30, 40);
  g.Colors[1] = RGB(20, 90, 200);
  g.Colors[2] = RGB(250, 240, 20);
  g.ColorUsed[0] = g.ColorUsed[1] = g.ColorUsed[2] = -1;
  g.Group = 1;
  g.FillArea = 50;
  g.Style = static_cast<uint8_t>(style);
}

void Drag(benchmark::State& state, int style, double x1, double y1, double x2, double y2, const char* label) {
  MakeIcon(style);
  for (auto _ : state) {
    bool tooMany = false;
    ApplyGradient(x1, y1, x2, y2, tooMany, false, false);
    benchmark::DoNotOptimize(W().Pic_Image.Row(0));
  }
  state.SetLabel(label);
}

void BM_FilledRadial(benchmark::State& state) {
  Drag(state, 25, 0, 0, kSide - 1, kSide - 1, "256x256 32-bit, Filled Radial over the icon, 128 rings x 5");
}
void BM_FilledRectangular(benchmark::State& state) {
  Drag(state, 23, 0, 0, kSide - 1, kSide - 1, "256x256 32-bit, Filled Rectangular over the icon, 128 outlines");
}
void BM_NearHorizontalLinear(benchmark::State& state) {
  Drag(state, 21, 0, 100, kSide - 1, 101, "256x256 32-bit, Linear (0,100)-(255,101), ~65,000 lines");
}

void BM_QPainterRadialGradient(benchmark::State& state) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&image);
    QRadialGradient g(kSide / 2.0, kSide / 2.0, kSide / 2.0);
    g.setColorAt(0, QColor(250, 240, 20));
    g.setColorAt(0.5, QColor(20, 90, 200));
    g.setColorAt(1, QColor(200, 30, 40));
    p.fillRect(image.rect(), g);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel("peer: QPainter fills 256x256 with a QRadialGradient");
}

void BM_MemoryCopy(benchmark::State& state) {
  QImage from(kSide, kSide, QImage::Format_RGB32), to(kSide, kSide, QImage::Format_RGB32);
  from.fill(0xFF102030u);
  for (auto _ : state) {
    std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
    benchmark::DoNotOptimize(to.constBits());
  }
  state.SetLabel("floor: memory copy of one 256x256 picture");
}

BENCHMARK(BM_FilledRadial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilledRectangular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearHorizontalLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterRadialGradient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return gly::RunBenchmarks(argc, argv); }
