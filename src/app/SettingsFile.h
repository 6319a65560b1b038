#pragma once
// IconFileList.src: the settings file that carries the slot list, the last
// folders, the view record and the undo index from one run to the next.  It
// is opened once at start-up and stays open until the exit; every reader and
// writer addresses the open file at fixed 1-based positions.
#include <QString>

#include "platform/RecordFile.h"

namespace gly {

// AppFolder + "/IconFileList.src".
QString IconFileListPath();
// The open settings file of the run (not open before OpenIconFileList).
RecordFile& IconFileList();
// Closes the file if it is open and opens it again (created empty when
// missing).  False when it cannot be opened at all.
bool OpenIconFileList();
// The exit closes it with all files.
void CloseIconFileList();

}  // namespace gly
