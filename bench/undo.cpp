// The undo store's two hot paths on a 256 x 256 32-bit icon: taking a level
// ("SAVE": colour, mask, alpha and palette files plus the index) and going
// one level back ("GET": the files read, the icon restored and redrawn);
// and the SAVE that passes the 100-level limit, where the oldest 80 levels
// are dropped without asking (the default), with the median and the
// slowest of the 20 SAVEs after it (which delete the dropped files a few at
// a time) as "next20_median_ms" and "next20_max_ms".
//
// The table at the start measures them as a user meets them, each run from
// the state between two user actions (bench/BenchTiming.h): a SAVE and
// the GET that undoes it, in turns with the peer, Qt's own BMP writer and
// reader on the same three pictures; and the SAVEs at the limit, beside the
// times they should stay under.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchTiming.h"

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

const char* const kSuffixes[] = {"-Img.bmp", "-Msk.bmp", "-Alp.bmp", ".pal", "-Src.dat"};

// The files of level 1, to fill the store up to the limit with.
std::vector<QByteArray> LevelOneFiles() {
  std::vector<QByteArray> files;
  for (const char* suffix : kSuffixes) {
    QFile f(UndoBaseName(0, 1) + suffix);
    files.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
  }
  return files;
}

// Every level up to the limit taken, the icon edited since the last.
void FillToLimit(const std::vector<QByteArray>& files) {
  KillOverUndoFile();  // what an earlier round dropped
  for (int k = 2; k <= kUndoLevels; ++k) {
    for (size_t i = 0; i < files.size(); ++i) {
      QFile f(UndoBaseName(0, k) + kSuffixes[i]);
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(files[i]);
    }
    UndoLevel[k][0] = UndoLevel[1][0];
  }
  UndoState[0].CurLevel = UndoState[0].TopLevel = kUndoLevels;
  W().EditedSinceUndo[0] = kTrue;
}

void Save() {
  W().EditedSinceUndo[0] = kTrue;
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
}

void BM_UndoSaveAtLimit256x32(benchmark::State& state) {
  StartIcon();
  AutoDeleteUndo = true;
  SaveGetUndo(QStringLiteral("SAVE"), false, false);  // level 1, copied to the others
  const std::vector<QByteArray> files = LevelOneFiles();
  std::vector<double> after;
  for (auto _ : state) {
    state.PauseTiming();
    FillToLimit(files);
    state.ResumeTiming();
    SaveGetUndo(QStringLiteral("SAVE"), false, false);  // the 101st: level 21
    state.PauseTiming();
    for (int n = 0; n < 20; ++n) {
      const auto a = std::chrono::steady_clock::now();
      Save();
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

void PrintRow(const char* name, double ours, double peer, const char* peerName) {
  std::printf("%-28s %9.2f %9.2f %-8s %7.2f\n", name, ours, peer, peerName, peer / ours);
}

void PrintTable() {
  StartIcon();
  AutoDeleteUndo = true;
  Workspace& w = W();
  QTemporaryDir peerDir;
  const QString peerFiles[] = {peerDir.filePath(QStringLiteral("img.bmp")), peerDir.filePath(QStringLiteral("msk.bmp")),
                               peerDir.filePath(QStringLiteral("alp.bmp"))};
  const auto peerSave = [&] {
    return TimedUs([&] {
      w.Pic_Image.Image().save(peerFiles[0], "BMP");
      w.Pic_Mask.Image().save(peerFiles[1], "BMP");
      w.Pic_TempXP.Image().save(peerFiles[2], "BMP");
    });
  };
  const auto peerGet = [&] {
    return TimedUs([&] {
      for (const QString& f : peerFiles) benchmark::DoNotOptimize(QImage(f).constBits());
    });
  };
  SaveGetUndo(QStringLiteral("SAVE"), false, false);  // level 1
  std::vector<double> save, get, qtSave, qtGet;
  for (int i = 0; i < 30; ++i) {
    // An edit, its level, and the Undo back to level 1; the peer in turns.
    if (i % 2) qtSave.push_back(peerSave());
    save.push_back(TimedUs(Save));
    if (i % 2 == 0) qtSave.push_back(peerSave());
    if (i % 2) qtGet.push_back(peerGet());
    get.push_back(TimedUs([] { SaveGetUndo(QStringLiteral("GET"), false, false); }));
    if (i % 2 == 0) qtGet.push_back(peerGet());
  }
  // The 101st SAVE and the 20 after it, a few rounds.
  const std::vector<QByteArray> files = LevelOneFiles();
  std::vector<double> limit, slowest;
  for (int round = 0; round < 5; ++round) {
    FillToLimit(files);
    limit.push_back(TimedUs([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); }));
    double most = 0;
    for (int n = 0; n < 20; ++n) most = std::max(most, TimedUs(Save));
    slowest.push_back(most);
  }
  const double ms = 1000;
  std::printf("undo, 256 x 256 x 32 (ms)\n");
  std::printf("%-28s %9s %9s %-8s %7s\n", "path", "ours_ms", "peer_ms", "peer", "ratio");
  PrintRow("SAVE", Median(save) / ms, Median(qtSave) / ms, "Qt BMP");
  PrintRow("GET", Median(get) / ms, Median(qtGet) / ms, "Qt BMP");
  PrintRow("SAVE + GET", (Median(save) + Median(get)) / ms, (Median(qtSave) + Median(qtGet)) / ms, "Qt BMP");
  PrintRow("SAVE + GET", (Median(save) + Median(get)) / ms, 5, "target");
  PrintRow("101st SAVE (at the limit)", Median(limit) / ms, 16, "target");
  PrintRow("slowest of the next 20", Median(slowest) / ms, 16, "target");
  PrintRow("slowest of the next 20, all", *std::max_element(slowest.begin(), slowest.end()) / ms, 16, "target");
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
  QCoreApplication app(argc, argv);
  PrintTable();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  CloseIconFileList();
  return 0;
}
