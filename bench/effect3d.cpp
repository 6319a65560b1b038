// The 3D drop shadow (DrawShadow as Apply calls it) on a 256 x 256 24-bit
// icon whose middle 128 x 128 is opaque: at the dialog's defaults (size
// 100 %, offsets 2, depth 2) and at the largest settings the dialog admits
// (size 200 %, offsets 128, depth 128: a 1024 x 1024 shadow canvas).  Each
// run starts from the same pictures.
//
// Floor: a memory copy of the canvas the shadow is built on.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstring>

#include "BenchMain.h"
#include "BenchIcon.h"
#include "gradient/Effect3D.h"

namespace {

using namespace gly;

constexpr int kSide = 256;

void Shadow(benchmark::State& state, int size, int offset, int depth, const char* label) {
  MakeBenchIcon(kSide, 24, 2, false);
  Workspace& w = W();
  w.Pic_Image = Picture(kSide, kSide, 0);
  w.Pic_Mask = Picture(kSide, kSide, 0xFFFFFF);
  for (int y = 64; y < 192; ++y)
    for (int x = 64; x < 192; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB(200, 40, 40));
      w.Pic_Mask.SetPixel(x, y, 0);
    }
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  Effect3DData d;
  d.ShadowSize = static_cast<int16_t>(size);
  d.XOffset = d.YOffset = static_cast<int16_t>(offset);
  d.BlurDepth = static_cast<int16_t>(depth);
  for (auto _ : state) {
    w.Pic_Image.Assign(image.Image());
    w.Pic_Mask.Assign(mask.Image());
    bool full = false;
    DrawShadow(d, full);
    benchmark::DoNotOptimize(w.Pic_Image.Row(0));
  }
  state.SetLabel(label);
}

void BM_ShadowDefaults(benchmark::State& state) {
  Shadow(state, 100, 2, 2, "256x256, size 100 %, X = Y = 2, depth 2 (264x264 canvas)");
}
void BM_ShadowLargest(benchmark::State& state) {
  Shadow(state, 200, 128, 128, "256x256, size 200 %, X = Y = 128, depth 128 (1024x1024 canvas)");
}

void BM_MemoryCopy(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  QImage from(side, side, QImage::Format_RGB32), to(side, side, QImage::Format_RGB32);
  from.fill(0xFF102030u);
  for (auto _ : state) {
    std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
    benchmark::DoNotOptimize(to.constBits());
  }
  state.SetLabel("floor: memory copy of the shadow canvas");
}

BENCHMARK(BM_ShadowDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryCopy)->Arg(264)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return gly::RunBenchmarks(argc, argv); }
