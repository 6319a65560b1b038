// Counting and remapping the colours of a 256 x 256 icon, with Qt's own
// conversion to an 8-bit palette picture as a peer for the remap.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <vector>

#include "app/ConnectAreas.h"
#include "document/Workspace.h"
#include "colour/TooManyColours.h"

namespace {

using namespace gly;

// A 256 x 256 slot of the given depth: a smooth two-way gradient whose
// colours repeat every `step` pixels (65536 colours for step 1).
void MakeIcon(int bits, int step) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  ic.BitCount = static_cast<int16_t>(bits);
  ic.Width = 256;
  ic.Height = 256;
  w.Pic_Image = Picture(256, 256, 0);
  w.Pic_Mask = Picture(256, 256, 0);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) w.Pic_Image.Row(y)[x] = ToQRgb(RGB(x / step * step, y / step * step, (x + y) / 2));
  w.ImageImageTemp[0] = w.Pic_Image;
  w.ImageMaskTemp[0] = w.Pic_Mask;
}

// A 256-colour palette: the 6 x 6 x 6 cube and greys.
void MakePalette() {
  Workspace& w = W();
  int k = 0;
  w.Palette()[kPaletteBase + k++] = 0;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        if (r + g + b > 0) w.Palette()[kPaletteBase + k++] = RGB(r * 51, g * 51, b * 51);
  for (int i = 0; k < 256; ++i) w.Palette()[kPaletteBase + k++] = RGB(8 + i * 6, 8 + i * 6, 8 + i * 6);
  w.Icon().ColorsUsed = 256;
}

void BM_CountColours_65536(benchmark::State& state) {
  MakeIcon(24, 1);
  for (auto _ : state) {
    bool tooMany = false;
    int16_t x2 = 255, y2 = 255;
    int32_t count = 0;
    std::vector<Rgb> list;
    CountImageColors(true, tooMany, false, 0, 0, x2, y2, false, count, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_CountColours_65536)->Unit(benchmark::kMillisecond);

void BM_CountColours_Palette256(benchmark::State& state) {
  MakeIcon(8, 16);
  for (auto _ : state) {
    bool tooMany = false;
    int16_t x2 = 255, y2 = 255;
    int32_t count = 0;
    std::vector<Rgb> list;
    CountImageColors(true, tooMany, false, 0, 0, x2, y2, false, count, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_CountColours_Palette256)->Unit(benchmark::kMillisecond);

void BM_RemapToPalette(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    MakeIcon(8, step);
    MakePalette();
    state.ResumeTiming();
    RemapToPalette(true);
  }
}
BENCHMARK(BM_RemapToPalette)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The peer: Qt's nearest-colour conversion to an 8-bit picture.
void BM_QtConvertToIndexed8(benchmark::State& state) {
  MakeIcon(8, static_cast<int>(state.range(0)));
  MakePalette();
  QList<QRgb> table;
  for (int k = 0; k < 256; ++k) table.push_back(ToQRgb(W().Palette()[kPaletteBase + k]));
  const QImage src = W().Pic_Image.Image();
  for (auto _ : state) {
    QImage out = src.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    benchmark::DoNotOptimize(out.constBits());
  }
}
BENCHMARK(BM_QtConvertToIndexed8)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  gly::ResetWorkspace();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
