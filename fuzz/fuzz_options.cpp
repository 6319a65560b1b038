// Options.cfg: the undo store's two choices (delete old levels without
// asking, keep the undo data at exit without asking).  The input is the
// file; the choices read from it are written back and read again.
#include <QFile>
#include <cstdint>

#include "FuzzRun.h"
#include "document/Undo.h"
#include "platform/AppFolder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_options");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  const QString path = AppFolder() + QStringLiteral("/Options.cfg");
  fuzz::WriteFile(path, reinterpret_cast<const char*>(data), size);
  SetOptions(true);
  const bool autoDelete = AutoDeleteUndo, autoSave = AutoSaveUndo;
  SetOptions(false);
  SetOptions(true);
  if (AutoDeleteUndo != autoDelete || AutoSaveUndo != autoSave) __builtin_trap();
  return 0;
}
