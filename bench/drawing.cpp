// Drawing on the canvas: a pencil stroke of 200 mouse moves on a 256 x 256
// 32-bit icon, end to end through the canvas handlers: the undo level of the
// mouse-down, each move's dispatch, status text, pointer, the dab in the
// colour, mask and alpha pictures with the alpha copy kept, the dab painted
// on the canvas, and the mouse-up's store and redraw.
//
// Sizes: zoom 50, the largest the zoom rule allows a 256 x 256 icon (a
// 12800 x 12800 canvas), and zoom 3, the canvas that fills a 1280 x 1024
// screen.  The per-move figures leave the stroke's ends out; the stroke
// figures include them.
//
// Dragging a floating block: one mouse move of a lifted 32 x 32 block at
// zoom 50 (the rectangle's move, the icon restored under the block and the
// block merged at its new place, the canvas recomposed where the block was
// and is, its frame), beside its peer: one plain copy of a canvas-sized
// buffer, what a drag step that redrew the whole canvas would at least cost.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstring>

#include "BenchMain.h"
#include "BenchIcon.h"

namespace {

using namespace gly;

constexpr int kSide = 256;
constexpr int kMoves = 200;

// fresh: made again even when the last icon had this zoom.
void MakeIcon(int zoom, bool fresh = false) {
  static int made = 0;
  if (made == zoom && !fresh) return;
  made = zoom;
  MakeBenchIcon(kSide, 32, zoom, true);
  Workspace& w = W();
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RefreshEditArea(true);
  ToolClick(kToolPencil);
  w.CurrentColors[0] = RGB(200, 30, 40);
  w.AlphaDrawColor = RGB(40, 40, 40);
  w.PenSize = 3;
}

// The canvas position of the centre of icon pixel v.
double At(int v) { return v * W().ZoomFactor + W().ZoomFactor / 2.0; }
// The k-th pointer position of the stroke: across the icon in a wave.
int StrokeX(int k) { return 20 + k; }
int StrokeY(int k) { return 100 + (k % 40 < 20 ? k % 20 : 20 - k % 20); }

void BM_PencilStroke(benchmark::State& state) {
  MakeIcon(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Pic_Edit_MouseDown(1, 0, At(StrokeX(0)), At(StrokeY(0)));
    for (int k = 1; k <= kMoves; ++k) Pic_Edit_MouseMove(1, 0, At(StrokeX(k)), At(StrokeY(k)));
    Pic_Edit_MouseUp(1, 0, At(StrokeX(kMoves)), At(StrokeY(kMoves)));
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  state.counters["per_move_with_ends"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kMoves,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(kSide) + "x" + std::to_string(kSide) + " 32-bit, zoom " +
                 std::to_string(state.range(0)) + ", " + std::to_string(kMoves) + " moves");
}

void BM_PencilMove(benchmark::State& state) {
  MakeIcon(static_cast<int>(state.range(0)));
  Pic_Edit_MouseDown(1, 0, At(StrokeX(0)), At(StrokeY(0)));
  int k = 0;
  for (auto _ : state) {
    k = k % kMoves + 1;
    Pic_Edit_MouseMove(1, 0, At(StrokeX(k)), At(StrokeY(k)));
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  Pic_Edit_MouseUp(1, 0, At(StrokeX(k)), At(StrokeY(k)));
  state.SetLabel("one mouse move within the stroke, zoom " + std::to_string(state.range(0)));
}

constexpr int kBlock = 32;

// A patterned icon at zoom 50 with a 32 x 32 block at (100, 100) selected
// and lifted.
void LiftBlock() {
  MakeIcon(50, true);
  Workspace& w = W();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB(x, y, (x ^ y) & 0xFF));
      w.Pic_Mask.SetPixel(x, y, (x + y) % 7 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RefreshEditArea(true);
  ToolClick(kToolSelection);
  const double z = w.ZoomFactor;
  Pic_Edit_MouseDown(1, 0, 100 * z, 100 * z);
  Pic_Edit_MouseMove(1, 0, (100 + kBlock) * z, (100 + kBlock) * z);
  Pic_Edit_MouseUp(1, 0, (100 + kBlock) * z, (100 + kBlock) * z);
  Pic_Edit_MouseDown(1, 0, At(110), At(110));
}

void BM_FloatingBlockDragStep(benchmark::State& state) {
  LiftBlock();
  int k = 0;
  for (auto _ : state) {
    k ^= 1;  // one icon pixel to the right, then back
    Pic_Edit_MouseMove(1, 0, At(110 + k), At(110));
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  Pic_Edit_MouseUp(1, 0, At(110 + k), At(110));
  state.SetLabel(std::to_string(kBlock) + "x" + std::to_string(kBlock) + " block, zoom " +
                 std::to_string(W().ZoomFactor));
}

void BM_PlainCanvasCopy(benchmark::State& state) {
  MakeIcon(50);
  const QImage& canvas = W().Pic_Edit.Image();
  QImage target(canvas.size(), canvas.format());
  target.fill(0);  // its pages mapped before the clock runs
  for (auto _ : state) {
    std::memcpy(target.bits(), canvas.constBits(), static_cast<size_t>(canvas.sizeInBytes()));
    benchmark::DoNotOptimize(target.bits());
  }
  state.SetLabel(std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) + " canvas, one memcpy");
}

// The huge canvas first, then the screen-sized one.
BENCHMARK(BM_PencilMove)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilStroke)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PencilMove)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PencilStroke)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatingBlockDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCanvasCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return gly::RunBenchmarks(argc, argv); }
