// The undo store's readers of files it finds on disk: the undo index inside
// IconFileList.src (then an Undo and a Redo driven by what it says) and a
// level's palette file and a slot's store of what it has seen.  The input is
// the settings file; its first 1100 bytes also serve as a palette file, and
// the whole input as the seen store.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "FuzzRun.h"
#include "document/SettingsFile.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"

using gly::fuzz::WriteFile;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_undoindex");
  gly::ResetWorkspace();
  gly::InitSlots();
  QDir().mkpath(gly::UndoFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  CloseIconFileList();
  const auto* bytes = reinterpret_cast<const char*>(data);
  WriteFile(IconFileListPath(), bytes, size);
  ResetUndoStore();
  OpenIconFileList();
  UndoIndexFile(QStringLiteral("Get"), 0, 9);
  for (int s : {0, 9}) {
    W().CurIndex = static_cast<int16_t>(s);
    ResetUndoLevels(false, true);
    SaveGetUndo(QStringLiteral("GET"), false, false);
    SaveGetUndo(QStringLiteral("GET"), true, false);
  }
  W().CurIndex = 0;
  const QString base = UndoBaseName(0, 1);
  WriteFile(base + ".pal", bytes, size < 1100 ? size : 1100);
  SaveGetUndoPalette(base, QStringLiteral("GET"));
  WriteFile(UndoFolder() + "0-Seen.dat", bytes, size);
  ResetSlotDocuments();
  ReadSlotsSeen();
  return 0;
}
