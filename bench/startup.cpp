// The program's start to its first painted main window: the program runs
// with GLYPHORA_QUIT_AFTER_SHOW=1, empty or with a 48 x 48
// icon named on the command line; a first start in a fresh program folder
// each time, and the later start that a user meets daily, in the folder an
// earlier run left (its settings, its copied data, its kept undo levels).
// Under X (DISPLAY set, e.g. Xvfb) the real window system is used, else the
// offscreen platform.  The peer in the same run: a bare Qt main window with
// a menu bar, at its maximised size as ours is (without a window manager
// nobody else maximises it), that ends through File > Exit after its first
// paint
// (bench/peers/barewindow.cpp); the summary gives each start over it, and
// the later start measured in turns with it.
//
// Two figures for each start.  ...ToFirstPaint: from just before the
// process is started (fork and exec included) to the end of the first
// paint of the main window, as the program itself reports it ("first paint
// at N" on its standard output, N the monotonic clock in nanoseconds; the
// peer writes the same line).  ...WholeRun: the whole process until it has
// ended, so the work before the paint, the work after it and the exit
// (File > Exit) all count.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSummary.h"

#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "iconfile/IconWriter.h"

namespace {

QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/glyphora"); }
QString Peer() { return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_peer_barewindow"); }

std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }

// One start; false when the program did not end by itself within 20 s.
// firstPaint: the seconds from the start to the end of the first paint,
// 0 when the program did not report it; whole: the seconds to the end of
// the process.
bool RunOnce(const QString& home, const QStringList& args, const QString& program = Program(),
             double* firstPaint = nullptr, double* whole = nullptr) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GLYPHORA_HOME"), home);
  env.insert(QStringLiteral("GLYPHORA_QUIT_AFTER_SHOW"), QStringLiteral("1"));
  if (!env.contains(QStringLiteral("DISPLAY"))) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto started = Now();
  p.start(program, args);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  const auto ended = Now();
  if (whole) *whole = std::chrono::duration<double>(ended - started).count();
  if (firstPaint) {
    *firstPaint = 0;
    static const QRegularExpression line(QStringLiteral("^first paint at (\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(p.readAllStandardOutput()));
    if (m.hasMatch()) {
      const std::chrono::steady_clock::time_point painted{std::chrono::nanoseconds(m.captured(1).toLongLong())};
      *firstPaint = std::chrono::duration<double>(painted - started).count();
    }
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs one start and gives the iteration the figure asked for.
bool Measure(benchmark::State& state, bool toFirstPaint, const QString& home, const QStringList& args,
             const QString& program = Program()) {
  double firstPaint = 0, whole = 0;
  if (!RunOnce(home, args, program, &firstPaint, &whole)) return false;
  if (toFirstPaint && firstPaint <= 0) {
    state.SkipWithError("the program did not report its first paint");
    return true;
  }
  state.SetIterationTime(toFirstPaint ? firstPaint : whole);
  return true;
}

void Start(benchmark::State& state, bool withIcon, bool later, bool toFirstPaint) {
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
    if (!Measure(state, toFirstPaint, later ? kept.path() : fresh.path(), args)) {
      state.SkipWithError("the program did not end by itself");
      break;
    }
    if (state.error_occurred()) break;
  }
}

void BM_BareQtWindow(benchmark::State& state, bool toFirstPaint) {
  QTemporaryDir home;
  for (auto _ : state) {
    if (!Measure(state, toFirstPaint, home.path(), {}, Peer())) {
      state.SkipWithError("the bare window did not end by itself");
      break;
    }
    if (state.error_occurred()) break;
  }
}

// The later start to its first paint and the bare window to its first
// paint in turns, one of each an iteration, so that both meet the same load
// of the machine (a shared or busy machine slows one block of runs and not
// the next).  The iteration time is the later start's; the counters give
// the medians of both and the median of the later start over the bare
// window, pair by pair.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LaterStartInTurnsWithTheBareWindow(benchmark::State& state) {
  QTemporaryDir kept, bare;
  if (!RunOnce(kept.path(), {})) state.SkipWithError("the first start did not end by itself");
  std::vector<double> ours, peer, ratio;
  for (auto _ : state) {
    if (state.error_occurred()) break;
    double p = 0, o = 0;
    if (!RunOnce(bare.path(), {}, Peer(), &p) || !RunOnce(kept.path(), {}, Program(), &o) || p <= 0 || o <= 0) {
      state.SkipWithError("a start did not end by itself or did not report its first paint");
      break;
    }
    peer.push_back(p);
    ours.push_back(o);
    ratio.push_back(o / p);
    state.SetIterationTime(o);
  }
  state.counters["bare_ms"] = Median(peer) * 1000;
  state.counters["ours_ms"] = Median(ours) * 1000;
  state.counters["ratio"] = Median(ratio);
}

// The starts, each to its first paint and as a whole run.
struct Case {
  const char* name;
  bool withIcon, later;
};
constexpr Case kCases[] = {{"Start", false, false},
                           {"StartWithIcon", true, false},
                           {"LaterStart", false, true},
                           {"LaterStartWithIcon", true, true}};

std::string Name(const char* start, bool toFirstPaint) {
  return std::string("BM_") + start + (toFirstPaint ? "ToFirstPaint" : "WholeRun");
}

void Register() {
  for (bool toFirstPaint : {true, false}) {
    auto* peer = benchmark::RegisterBenchmark(Name("BareQtWindow", toFirstPaint).c_str(),
                                              [toFirstPaint](benchmark::State& s) { BM_BareQtWindow(s, toFirstPaint); });
    peer->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
    for (const Case& c : kCases)
      benchmark::RegisterBenchmark(Name(c.name, toFirstPaint).c_str(),
                                   [c, toFirstPaint](benchmark::State& s) { Start(s, c.withIcon, c.later, toFirstPaint); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(10)
          ->UseManualTime();
  }
  benchmark::RegisterBenchmark("BM_LaterStartInTurnsWithTheBareWindow", BM_LaterStartInTurnsWithTheBareWindow)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20)
      ->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Register();
  gly::SummaryRecorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  std::printf("\nSummary (each start over the bare Qt window; aim for the later start to its first paint: under 2x):\n");
  for (const Case& c : kCases) {
    for (bool toFirstPaint : {true, false}) {
      const std::string suffix = "/iterations:10/manual_time";
      const double ratio = rec.Ratio(Name(c.name, toFirstPaint) + suffix, Name("BareQtWindow", toFirstPaint) + suffix);
      if (ratio > 0) std::printf("  %s: %.2fx\n", Name(c.name, toFirstPaint).c_str(), ratio);
    }
  }
  const std::string turns = "BM_LaterStartInTurnsWithTheBareWindow/iterations:20/manual_time";
  if (const double ratio = rec.Counter(turns, "ratio"); ratio > 0)
    std::printf("  BM_LaterStartToFirstPaint, in turns with the bare window: %.2fx (%.1f ms over %.1f ms)\n", ratio,
                rec.Counter(turns, "ours_ms"), rec.Counter(turns, "bare_ms"));
  benchmark::Shutdown();
  return 0;
}
