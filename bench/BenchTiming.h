#pragma once
// What the benchmarks that print a table of peers share: the time of a
// piece of work as a user meets it, ours and a peer's measured in turns,
// and the path of a Python peer script beside the sources.
//
// A table row is not a warmed loop: every run starts from the state the
// program is in between two user actions.  By then other work (a repaint,
// the status bar, the event loop) has taken and given back blocks of many
// sizes, the caches hold other data, and the program has waited for the
// user; memory that the allocator handed back to the system in the
// meantime costs a page fault per page again, which on a busy or virtual
// machine is several microseconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace gly {

// Brings the program to the state between two user actions (see above).
inline void BetweenActions() {
  static std::mt19937 gen(7);
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 64; ++i) {
    const size_t n = size_t(16) << (gen() % 13);  // 16 bytes to 64 KB
    blocks.emplace_back(new char[n]);
    std::memset(blocks.back().get(), i, n);
    benchmark::DoNotOptimize(blocks.back().get());
  }
  std::shuffle(blocks.begin(), blocks.end(), gen);
  blocks.clear();
  // Other data in the caches: more than the last-level cache of a desktop.
  static std::vector<char> other(size_t(32) << 20);
  for (size_t i = 0; i < other.size(); i += 64) ++other[i];
  benchmark::DoNotOptimize(other.data());
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One run of `work` from the state between two user actions, in microseconds.
template <typename F>
double TimedUs(F&& work) {
  BetweenActions();
  const auto a = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
}

inline double Median(std::vector<double> t) {
  if (t.empty()) return 0;
  std::sort(t.begin(), t.end());
  const size_t n = t.size();
  return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

// The median time of `runs` runs of `work`, each from the state between
// two user actions, in microseconds.
template <typename F>
double MedianUs(F work, int runs = 50) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(TimedUs(work));
  return Median(t);
}

// Ours and a peer in turns, one run of each a round, so that both meet the
// same load of the machine (a busy machine slows one block of runs and not
// the next); each callable gives the time of its run in microseconds (a
// peer in another process times itself).  The medians of both.
struct InTurns {
  double ours = 0, peer = 0;
};
inline InTurns MedianInTurns(const std::function<double()>& ours, const std::function<double()>& peer, int runs) {
  std::vector<double> o, p;
  for (int i = 0; i < runs; ++i) {
    // Each goes first every other round.
    if (i % 2) p.push_back(peer());
    o.push_back(ours());
    if (i % 2 == 0) p.push_back(peer());
  }
  return {Median(o), Median(p)};
}

// A file of bench/ by name.  `sourceFile` is the caller's __FILE__, which
// may be relative to the build folder, where the benchmark programs lie.
inline QString BenchFile(const char* sourceFile, const QString& name) {
  const QDir here(QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(QString::fromUtf8(sourceFile)).path()));
  return here.filePath(name);
}

}  // namespace gly
