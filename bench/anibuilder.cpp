// The animation builder's hot paths over ten frames on disk: one preview
// tick at its dearest (the next frame's file read and shown, every tick
// with delay 0) and the strip's whole redraw (LoadFrame), beside Qt's ICO
// plugin reading the same frame file.  A tick comes every 17 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <vector>

#include "animation/FrameStore.h"
#include "animation/forms/FormAni.h"
#include "app/ConnectAreas.h"
#include "colour/Palettes.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"

namespace {

using namespace gly;

// Slot 0 holds an animation of ten 32 x 32 frames with delay 0.
void MakeFrames() {
  ResetWorkspace();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  ic.Width = ic.Height = 32;
  ic.BitCount = 24;
  std::vector<AniFrameEntry> frames;
  for (int16_t k = 1; k <= 10; ++k) {
    w.Pic_Image = Picture(32, 32, RGB(20 * k, 100, 255 - 20 * k));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    for (int i = 0; i < 32; ++i) w.Pic_Mask.PSet(i, i, RGB(255, 255, 255));
    const QString name = NewAniFrameFileName(0);
    SaveIconFile(AniFrameFolder(0) + "/" + name);
    frames.push_back({NewAniStoreId(), name, 0});
  }
  ic.Kind = 2;
  ic.AniFrames = 10;
  ic.AniFrame = 1;
  ic.AniScroll = 1;
  AniStoreId[0] = NewAniStoreId();
  CommitAniFrames(0, frames);
}

void BM_PreviewTick(benchmark::State& state) {
  MakeFrames();
  FormAni form;
  form.Form_Load();
  for (auto _ : state) {
    if (!form.TimerPlay.isActive()) {
      state.PauseTiming();
      form.ImagePlay_Click();
      form.PlayCount = 1;  // no notice at the end of a play
      state.ResumeTiming();
    }
    form.TimerPlay_Timer();
  }
  form.TimerPlay.stop();
}
BENCHMARK(BM_PreviewTick)->Unit(benchmark::kMicrosecond);

void BM_LoadFrameTen(benchmark::State& state) {
  MakeFrames();
  FormAni form;
  form.Form_Load();
  for (auto _ : state) form.LoadFrame();
}
BENCHMARK(BM_LoadFrameTen)->Unit(benchmark::kMicrosecond);

void BM_QtIcoPluginReadsAFrame(benchmark::State& state) {
  MakeFrames();
  QString folder, file;
  GetAniFramePath(folder, file, 1);
  for (auto _ : state) {
    QImageReader reader(file, "ico");
    benchmark::DoNotOptimize(reader.read());
  }
}
BENCHMARK(BM_QtIcoPluginReadsAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  gly::ConnectAreas();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
