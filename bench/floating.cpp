// Dragging a floating block: one mouse move of a lifted 32 x 32 block over a
// 256 x 256 32-bit icon at zoom 50, the largest the zoom rule allows (a
// 12800 x 12800 canvas), through the canvas handlers: the rectangle's move,
// the icon restored under the block and the block merged at its new place,
// the canvas recomposed where the block was and is, and its frame.  Beside
// it, the peer: one plain copy of a canvas-sized buffer, what a drag step
// that redrew the whole canvas would at least cost.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstring>

#include "app/ConnectAreas.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/ToolModel.h"
#include "colour/Palettes.h"
#include "document/EditorControls.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"

namespace {

using namespace gly;

constexpr int kSide = 256;
constexpr int kZoom = 50;
constexpr int kBlock = 32;

void MakeIcon() {
  static bool made = false;
  if (made) return;
  made = true;
  CloseIconFileList();
  ResetEditorControls();
  ResetCanvasState();
  ResetCanvasMouse();
  ResetToolModel();
  ResetWorkspace();
  ResetUndoStore();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  OpenIconFileList();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = kSide;
  w.Icon().BitCount = 32;
  Ctl().PictureEdit00.Width = kSide * kZoom + 100;
  Ctl().PictureEdit00.Height = kSide * kZoom + 100;
  Ctl().Slider_Zoom.Max = kSide * kZoom;
  Ctl().Slider_Zoom.Value = kSide * kZoom;
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB(x, y, (x ^ y) & 0xFF));
      w.Pic_Mask.SetPixel(x, y, (x + y) % 7 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RefreshEditArea(true);
  // Select a block at (100, 100) and lift it.
  ToolClick(kToolSelection);
  const double z = w.ZoomFactor;
  Pic_Edit_MouseDown(1, 0, 100 * z, 100 * z);
  Pic_Edit_MouseMove(1, 0, (100 + kBlock) * z, (100 + kBlock) * z);
  Pic_Edit_MouseUp(1, 0, (100 + kBlock) * z, (100 + kBlock) * z);
  Pic_Edit_MouseDown(1, 0, 110 * z + z / 2, 110 * z + z / 2);
}

void BM_FloatingBlockDragStep(benchmark::State& state) {
  MakeIcon();
  const double z = W().ZoomFactor;
  int k = 0;
  for (auto _ : state) {
    // One icon pixel to the right, then back.
    k ^= 1;
    Pic_Edit_MouseMove(1, 0, (110 + k) * z + z / 2, 110 * z + z / 2);
    benchmark::DoNotOptimize(W().Pic_Edit.Row(0));
  }
  state.SetLabel(std::to_string(kBlock) + "x" + std::to_string(kBlock) + " block on " + std::to_string(kSide) +
                 "x" + std::to_string(kSide) + " 32-bit, zoom " + std::to_string(W().ZoomFactor));
}

void BM_PlainCanvasCopy(benchmark::State& state) {
  MakeIcon();
  const QImage& canvas = W().Pic_Edit.Image();
  QImage target(canvas.size(), canvas.format());
  target.fill(0);  // its pages mapped before the clock runs
  for (auto _ : state) {
    std::memcpy(target.bits(), canvas.constBits(), static_cast<size_t>(canvas.sizeInBytes()));
    benchmark::DoNotOptimize(target.bits());
  }
  state.SetLabel(std::to_string(canvas.width()) + "x" + std::to_string(canvas.height()) + " canvas, one memcpy");
}

BENCHMARK(BM_FloatingBlockDragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCanvasCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIconFileList();
  return 0;
}
