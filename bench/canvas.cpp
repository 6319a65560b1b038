// Canvas redraw at high zoom: the whole canvas composed again (pattern, mask
// AND, image XOR, grid, copy onto the canvas), one icon pixel's region
// composed again, and beside them the plain copy of the same bytes.
//
// Sizes: a 256 x 256 icon at zoom 50, the largest the zoom rule allows it
// (12800 x 12800 canvas pixels); the same icon at zoom 3 and a 32 x 32 icon
// at zoom 27, the canvases that fill a 1280 x 1024 screen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "BenchMain.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"

namespace {

using namespace gly;

void MakeCanvas(int side, int zoom) {
  static std::pair<int, int> made{0, 0};
  if (made == std::make_pair(side, zoom)) return;
  made = {side, zoom};
  ResetEditorControls();
  ResetCanvasState();
  ResetWorkspace();
  InitSlots();
  W().Icon().Width = static_cast<int16_t>(side);
  W().Icon().Height = static_cast<int16_t>(side);
  Ctl().PictureEdit00.Width = side * zoom + 100;
  Ctl().PictureEdit00.Height = side * zoom + 100;
  Ctl().Slider_Zoom.Max = side * zoom;
  Ctl().Slider_Zoom.Value = side * zoom;
  SetPicSize(QStringLiteral("3"));
  // Half the icon opaque in changing colours, half transparent.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool opaque = (x + y) % 2 == 0;
      W().Pic_Image.PSet(x, y, opaque ? RGB(x, y, 128) : RGB(0, 0, 0));
      W().Pic_Mask.PSet(x, y, opaque ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
  RefreshEditArea(true);
}

void Label(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), zoom = static_cast<int>(state.range(1));
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " zoom " + std::to_string(zoom) + ", " +
                 std::to_string(side * zoom) + "^2 canvas");
  state.SetBytesProcessed(state.iterations() * int64_t(side * zoom) * (side * zoom) * 4);
}

void BM_FullRedraw(benchmark::State& state) {
  MakeCanvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    RefreshEditArea(false);
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  Label(state);
}

void BM_OnePixelRegion(benchmark::State& state) {
  MakeCanvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int k = 0;
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const int x = (k * 7) % side, y = (k * 13) % side;
    ++k;
    W().Pic_Image.PSet(x, y, RGB(k & 255, 0, 0));
    W().Pic_Mask.PSet(x, y, RGB(0, 0, 0));
    RefreshEditRegion(x, y, x, y);
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + " zoom " + std::to_string(state.range(1)));
}

// The peer: copying the composed canvas's bytes onto the canvas once.
void BM_PlainCopy(benchmark::State& state) {
  MakeCanvas(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Picture& from = W().Pic_TranTemp;
  Picture& to = W().Pic_Edit;
  for (auto _ : state) {
    BitBlt(to, 0, 0, from.Width(), from.Height(), from, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(to.Row(0));
  }
  Label(state);
}

// The huge canvas first, then the screen-sized ones (each keeps its canvas
// for the three measurements).
BENCHMARK(BM_FullRedraw)->Args({256, 50})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OnePixelRegion)->Args({256, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Args({256, 50})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullRedraw)->Args({256, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePixelRegion)->Args({256, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Args({256, 3})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw)->Args({32, 27})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePixelRegion)->Args({32, 27})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Args({32, 27})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return gly::RunBenchmarks(argc, argv); }
