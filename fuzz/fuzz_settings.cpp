// The start-up readers of the settings files: IconFileList.src (slot
// entries, last folders, view record, undo index, with the restore answered
// Yes) and Recentlyused.src.  The input serves as both files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "app/Background.h"
#include "FuzzRun.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/Palettes.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

using gly::fuzz::WriteFile;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_settings");
  QDir().mkpath(gly::UndoFolder());
  gly::SetViewportSizeQuery([] { return QSize(64, 48); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  static ScriptedPrompter prompter;
  Prompter::Install(&prompter);
  prompter.shown.clear();
  prompter.answers = {MsgResult::Yes};
  CloseIconFileList();
  const auto* bytes = reinterpret_cast<const char*>(data);
  WriteFile(IconFileListPath(), bytes, size);
  WriteFile(RecentFilesPath(), bytes, size);
  ResetWorkspace();
  ResetUndoStore();
  ResetSettingsState();
  ResetRecentFiles();
  ResetBackground();
  InitSlots();
  W().IsLoading = true;
  GetIconFileList();
  SetFileList(true, QString(), false);
  W().IsLoading = false;
  CloseIconFileList();
  Prompter::Install(nullptr);
  return 0;
}
