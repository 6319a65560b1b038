#pragma once
// The main of the benchmark programs that need nothing of their own: the
// layers joined, an offscreen application (unless QT_QPA_PLATFORM says
// otherwise) and a fresh program folder for the run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/ConnectAreas.h"
#include "document/SettingsFile.h"

namespace gly {

inline int RunBenchmarks(int argc, char** argv) {
  ConnectAreas();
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

}  // namespace gly
