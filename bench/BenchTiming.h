#pragma once
// What the benchmarks that print a table of peers share: the median time of
// a piece of work, and the path of a Python peer script beside the sources.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <vector>

namespace gly {

// The median time of `runs` runs of `work`, in microseconds.
template <typename F>
double MedianUs(F work, int runs = 50) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = std::chrono::steady_clock::now();
    work();
    t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
  }
  std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
  return t[runs / 2];
}

// A file of bench/ by name.  `sourceFile` is the caller's __FILE__, which
// may be relative to the build folder, where the benchmark programs lie.
inline QString BenchFile(const char* sourceFile, const QString& name) {
  const QDir here(QDir(QCoreApplication::applicationDirPath()).filePath(QFileInfo(QString::fromUtf8(sourceFile)).path()));
  return here.filePath(name);
}

}  // namespace gly
