// The zoomed composition of the canvas: a 256 x 256 icon (image and mask)
// stretched 8 times onto a 2048 x 2048 pattern, the mask with AND and the
// image with XOR, beside a plain copy of the same output bytes (the floor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/Picture.h"

namespace {

using namespace gly;

constexpr int kIcon = 256, kZoom = 8, kCanvas = kIcon * kZoom;

struct Scene {
  Picture image{kIcon, kIcon}, mask{kIcon, kIcon}, pattern{kCanvas, kCanvas}, canvas{kCanvas, kCanvas};
  Scene() {
    // An icon with a transparent border, a few inverting pixels and colours.
    for (int y = 0; y < kIcon; ++y) {
      uint32_t* im = image.Row(y);
      uint32_t* mk = mask.Row(y);
      for (int x = 0; x < kIcon; ++x) {
        const bool transparent = x < 16 || y < 16 || x >= 240 || y >= 240 || (x * y) % 97 == 0;
        const bool inverting = transparent && (x + y) % 31 == 0;
        mk[x] = transparent ? 0xFFFFFFFFu : 0xFF000000u;
        im[x] = inverting ? 0xFFFFFFFFu : transparent ? 0xFF000000u : 0xFF000000u | (x * 0x010203u + y * 0x030100u);
      }
    }
    for (int y = 0; y < kCanvas; ++y) {
      uint32_t* p = pattern.Row(y);
      for (int x = 0; x < kCanvas; ++x) p[x] = ((x / 4 + y / 4) % 2) ? 0xFFFFFFFFu : 0xFFE2E2E2u;
    }
  }
};

void BM_ComposeZoomed(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    BitBlt(s.canvas, 0, 0, kCanvas, kCanvas, s.pattern, 0, 0, SRCCOPY);
    StretchBlt(s.canvas, 0, 0, kCanvas, kCanvas, s.mask, 0, 0, kIcon, kIcon, SRCAND);
    StretchBlt(s.canvas, 0, 0, kCanvas, kCanvas, s.image, 0, 0, kIcon, kIcon, SRCINVERT);
    benchmark::DoNotOptimize(s.canvas.Row(kCanvas - 1)[kCanvas - 1]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kCanvas} * kCanvas * 4);
}
BENCHMARK(BM_ComposeZoomed)->Unit(benchmark::kMillisecond);

// One stretched transfer alone (the mask or the image pass).
void BM_StretchAndZoomed(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    StretchBlt(s.canvas, 0, 0, kCanvas, kCanvas, s.mask, 0, 0, kIcon, kIcon, SRCAND);
    benchmark::DoNotOptimize(s.canvas.Row(kCanvas - 1)[kCanvas - 1]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kCanvas} * kCanvas * 4);
}
BENCHMARK(BM_StretchAndZoomed)->Unit(benchmark::kMillisecond);

// The floor: the output's bytes copied once.
void BM_PlainCopy(benchmark::State& state) {
  std::vector<uint32_t> from(size_t{kCanvas} * kCanvas, 0xFFE2E2E2u), to(size_t{kCanvas} * kCanvas);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kCanvas} * kCanvas * 4);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
