// The undo store's two hot paths on a 256 x 256 32-bit icon: taking a level
// ("SAVE": colour, mask, alpha and palette files plus the index) and going
// one level back ("GET": the files read, the icon restored and redrawn).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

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
