// The undo store's two hot paths on a 256 x 256 32-bit icon: taking a level
// ("SAVE": colour, mask, alpha and palette files plus the index) and going
// one level back ("GET": the files read, the icon restored and redrawn);
// and the SAVE that passes the 100-level limit, where the oldest 80 levels
// are dropped without asking (the default), with the median and the
// slowest of the 20 SAVEs after it (which delete the dropped files a few at
// a time) as "next20_median_ms" and "next20_max_ms".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "app/ConnectAreas.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"

namespace {

using namespace gly;

void StartIcon() {
  ResetWorkspace();
  ResetUndoStore();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  OpenIconFileList();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 256;
  w.Icon().BitCount = 32;
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      w.Pic_Image.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 257 + y * 65793);
      w.Pic_Mask.Row(y)[x] = (x + y) % 9 ? 0xFF000000u : 0xFFFFFFFFu;
      w.Pic_TempXP.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x ^ y) * 0x010101);
    }
}

void BM_UndoSave256x32(benchmark::State& state) {
  StartIcon();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);  // level 1
  for (auto _ : state) {
    UndoState[0].CurLevel = UndoState[0].TopLevel = 1;
    W().EditedSinceUndo[0] = kTrue;
    SaveGetUndo(QStringLiteral("SAVE"), false, false);  // writes level 2
  }
}
BENCHMARK(BM_UndoSave256x32)->Unit(benchmark::kMillisecond);

void BM_UndoGet256x32(benchmark::State& state) {
  StartIcon();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  W().EditedSinceUndo[0] = kTrue;
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  for (auto _ : state) {
    UndoState[0].CurLevel = 2;
    SaveGetUndo(QStringLiteral("GET"), false, false);  // restores level 1
  }
}
BENCHMARK(BM_UndoGet256x32)->Unit(benchmark::kMillisecond);

void BM_UndoSaveAtLimit256x32(benchmark::State& state) {
  StartIcon();
  AutoDeleteUndo = true;
  SaveGetUndo(QStringLiteral("SAVE"), false, false);  // level 1, copied to the others
  const char* const suffixes[] = {"-Img.bmp", "-Msk.bmp", "-Alp.bmp", ".pal", "-Src.dat"};
  std::vector<QByteArray> files;
  for (const char* suffix : suffixes) {
    QFile f(UndoBaseName(0, 1) + suffix);
    files.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
  }
  std::vector<double> after;
  for (auto _ : state) {
    state.PauseTiming();
    KillOverUndoFile();  // what an earlier round dropped
    for (int k = 2; k <= kUndoLevels; ++k) {
      for (size_t i = 0; i < files.size(); ++i) {
        QFile f(UndoBaseName(0, k) + suffixes[i]);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(files[i]);
      }
      UndoLevel[k][0] = UndoLevel[1][0];
    }
    UndoState[0].CurLevel = UndoState[0].TopLevel = kUndoLevels;
    W().EditedSinceUndo[0] = kTrue;
    state.ResumeTiming();
    SaveGetUndo(QStringLiteral("SAVE"), false, false);  // the 101st: level 21
    state.PauseTiming();
    for (int n = 0; n < 20; ++n) {
      W().EditedSinceUndo[0] = kTrue;
      const auto a = std::chrono::steady_clock::now();
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
      after.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    state.ResumeTiming();
  }
  if (after.empty()) return;
  std::sort(after.begin(), after.end());
  state.counters["next20_median_ms"] = after[after.size() / 2];
  state.counters["next20_max_ms"] = after.back();
}
BENCHMARK(BM_UndoSaveAtLimit256x32)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  CloseIconFileList();
  return 0;
}
