/*
 * Holds the run's one settings file in a function-local static, so every caller shares one handle;
 * each reopen closes it first.
 */
#include "app/SettingsFile.h"

#include "platform/AppFolder.h"

namespace gly {

QString IconFileListPath() { return AppFolder() + "/IconFileList.src"; }

RecordFile& IconFileList() {
  static RecordFile file;
  return file;
}

bool OpenIconFileList() {
  RecordFile& f = IconFileList();
  f.Close();
  return f.Open(IconFileListPath());
}

void CloseIconFileList() { IconFileList().Close(); }

}  // namespace gly
