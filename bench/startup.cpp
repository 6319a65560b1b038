// The program's start as a whole process, to its first painted main window:
// the program runs with GLYPHORA_QUIT_AFTER_SHOW=1, empty or with a 48 x 48
// icon named on the command line; a first start in a fresh program folder
// each time, and the later start that a user meets daily, in the folder an
// earlier run left (its settings, its copied data, its kept undo levels).
// Under X (DISPLAY set, e.g. Xvfb) the real window system is used, else the
// offscreen platform.  The peer in the same run: a bare Qt main window with
// a menu bar that ends through File > Exit after its first paint
// (bench/peers/barewindow.cpp); the summary gives each start over it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "BenchSummary.h"

#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "iconfile/IconWriter.h"

namespace {

QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/glyphora"); }
QString Peer() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_peer_barewindow"); }

// One start; false when the program did not end by itself within 20 s.
bool RunOnce(const QString& home, const QStringList& args, const QString& program = Program()) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GLYPHORA_HOME"), home);
  env.insert(QStringLiteral("GLYPHORA_QUIT_AFTER_SHOW"), QStringLiteral("1"));
  if (!env.contains(QStringLiteral("DISPLAY"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(program, args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void Start(benchmark::State& state, bool withIcon, bool later) {
  QTemporaryDir files;
  QStringList args;
  if (withIcon) {
    // An icon written by the program's own writer.
    qputenv("GLYPHORA_HOME", files.path().toLocal8Bit());
    gly::ResetWorkspace();
    gly::InitSlots();
    gly::InitDefaultPalettes();
    gly::Workspace& w = gly::W();
    w.Icon().Width = w.Icon().Height = 48;
    w.Icon().BitCount = 32;
    gly::SetPicSize(QStringLiteral("3"));
    gly::SetXpCopySize();
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) w.Pic_Mask.Row(y)[x] = (x + y) % 5 ? 0xFF000000u : 0xFFFFFFFFu;
    const QString icon = files.path() + QStringLiteral("/start.ico");
    if (!gly::SaveIconFile(icon)) state.SkipWithError("the icon could not be written");
    args << icon;
  }
  // A later start's folder: made by a first start, not measured.
  QTemporaryDir kept;
  if (later && !RunOnce(kept.path(), args)) state.SkipWithError("the first start did not end by itself");
  for (auto _ : state) {
    QTemporaryDir fresh;
    if (!RunOnce(later ? kept.path() : fresh.path(), args)) {
      state.SkipWithError("the program did not end by itself");
      break;
    }
  }
}

void BM_StartToFirstPaint(benchmark::State& state) { Start(state, false, false); }
void BM_StartWithIconToFirstPaint(benchmark::State& state) { Start(state, true, false); }
void BM_LaterStartToFirstPaint(benchmark::State& state) { Start(state, false, true); }
void BM_LaterStartWithIconToFirstPaint(benchmark::State& state) { Start(state, true, true); }

void BM_BareQtWindowToFirstPaint(benchmark::State& state) {
  QTemporaryDir home;
  for (auto _ : state) {
    if (!RunOnce(home.path(), {}, Peer())) {
      state.SkipWithError("the bare window did not end by itself");
      break;
    }
  }
}

BENCHMARK(BM_BareQtWindowToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_StartWithIconToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_LaterStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_LaterStartWithIconToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  gly::SummaryRecorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  const std::string peer = "BM_BareQtWindowToFirstPaint/iterations:10/real_time";
  std::printf("\nSummary (each start over the bare Qt window; aim for the later start: under 2x):\n");
  for (const char* name : {"BM_StartToFirstPaint", "BM_StartWithIconToFirstPaint", "BM_LaterStartToFirstPaint",
                           "BM_LaterStartWithIconToFirstPaint"}) {
    const double ratio = rec.Ratio(std::string(name) + "/iterations:10/real_time", peer);
    if (ratio > 0) std::printf("  %s: %.2fx\n", name, ratio);
  }
  benchmark::Shutdown();
  return 0;
}
