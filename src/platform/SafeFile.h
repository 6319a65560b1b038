#pragma once
// Writing a file the user owns: the bytes go to a temporary file beside it,
// which is renamed over the old file only when every byte is written.  A
// read-only file is refused before anything is written.  A failure leaves
// the old file as it was and reports the system error.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/WorkingFile.h"

namespace gly {

struct SafeWriteResult {
  bool ok = false;
  int error = 0;          // errno of the failing step; 0 when there was nothing to write
  bool readOnly = false;  // refused: the file exists and is read-only
  explicit operator bool() const { return ok; }
};

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes);
// True when the file exists and may not be written (no owner write
// permission, or this user may not write it).  A file on a read-only file
// system is not read-only itself: writing it fails with EROFS.
bool IsReadOnlyFile(const QString& path);
// Reads a whole ordinary file of at most maxBytes; false when it cannot be
// read.  A named pipe, a device or a socket is refused without waiting.
bool ReadWholeFile(const QString& path, QByteArray& out, qint64 maxBytes = (256 << 20));
// The program's own working files (WriteScratchFile): WorkingFile.h.

}  // namespace gly
