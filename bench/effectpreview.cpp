// One live preview of the effects dialog on a 256 x 256 32-bit icon shown at
// zoom 3: UpdateEffects as a slider change runs it (the stored pictures put
// back, the staging there and back, the effect, the redraw of the canvas,
// the thumbnail and the preview), for GrayScale (the program's own
// routine), Blur at 3 and Swirl at 100; beside it the plain copy of the
// three pictures out of the slot's stores.  A preview that leaves the icon
// as it was (GrayScale: a disc not grey) is reported as an error instead of
// a time.  Aim: well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "BenchMain.h"
#include "BenchIcon.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"

namespace {

using namespace gly;

constexpr int kSide = 256;

void MakeIcon() {
  static bool made = false;
  if (made) return;
  made = true;
  MakeBenchIcon(kSide, 32, 3, false);
  Workspace& w = W();
  // A disc of changing colours in a transparent square.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inside = (x - 128) * (x - 128) + (y - 128) * (y - 128) < 120 * 120;
      w.Pic_Image.PSet(x, y, inside ? RGB(x, y, (x ^ y) & 255) : RGB(0, 0, 0));
      w.Pic_Mask.PSet(x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
      w.Pic_TempXP.PSet(x, y, inside ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RefreshEditArea(true);
}

// The dialog as LoadDialog2 leaves it for `id`, its undo level taken.
void Preview(benchmark::State& state, int id, int32_t value) {
  MakeIcon();
  Workspace& w = W();
  Dialog2() = DesignDialog2();
  Dialog2().Loaded = true;
  Dialog2().LevelTaken = true;
  Dialog2().Check1Box.Visible = true;
  Dialog2().Slider1[1].Min = 0;
  Dialog2().Slider1[1].Max = 300;
  Dialog2().Slider1Value[1] = value;
  w.EffectID = id;
  // One run first: the effect must do its work, or the times mean nothing.
  EffectPreviewBusy = false;
  UpdateEffects();
  if (w.Pic_Image.Image() == w.ImageImageTemp[w.CurIndex].Image()) {
    state.SkipWithError("the preview left the icon as it was");
    w.EffectID = -1;
    return;
  }
  if (id == 16 && w.Pic_Image.Point(128, 128) != RGB(85, 85, 85)) {  // (128 + 128 + 0) / 3
    state.SkipWithError("GrayScale did not turn the disc grey");
    w.EffectID = -1;
    return;
  }
  for (auto _ : state) {
    EffectPreviewBusy = false;
    UpdateEffects();
    benchmark::DoNotOptimize(w.Pic_Edit.Row(0));
  }
  w.EffectID = -1;
}

void BM_PreviewGrayScale(benchmark::State& state) { Preview(state, 16, 100); }
void BM_PreviewBlur3(benchmark::State& state) { Preview(state, 9, 3); }
void BM_PreviewSwirl(benchmark::State& state) { Preview(state, 218, 100); }

// The peer: the three pictures copied out of the slot's stores.
void BM_PlainCopyOfThePictures(benchmark::State& state) {
  MakeIcon();
  Workspace& w = W();
  for (auto _ : state) {
    w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image().copy());
    w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image().copy());
    w.Pic_TempXP.Assign(w.Imag_XpCopy[1].Image().copy());
    benchmark::DoNotOptimize(w.Pic_TempXP.Row(0));
  }
}

BENCHMARK(BM_PreviewGrayScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBlur3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewSwirl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopyOfThePictures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return gly::RunBenchmarks(argc, argv); }
