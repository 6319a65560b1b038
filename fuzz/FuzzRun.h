#pragma once
// The start of a fuzz target that drives the program's own procedures over
// files on disk: the layers joined, a fresh program folder, an offscreen
// application; and the writing of the input into the file a reader takes.
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "app/ConnectAreas.h"

namespace gly::fuzz {

inline void StartFuzzRun(int* argc, char*** argv, const char* name) {
  ConnectAreas();
  static std::string dir;
  dir = std::string("/tmp/") + name + "XXXXXX";
  if (mkdtemp(dir.data())) setenv("GLYPHORA_HOME", dir.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication* app = new QGuiApplication(*argc, *argv);
  (void)app;
}

inline void WriteFile(const QString& path, const char* data, size_t size) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data, static_cast<qint64>(size));
}

}  // namespace gly::fuzz
