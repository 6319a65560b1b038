#pragma once
// Writing a file the user owns: the bytes go to a temporary file beside it,
// which is renamed over the old file only when every byte is written.  A
// failure leaves the old file as it was and reports the system error.
#include <QByteArray>
#include <QString>

namespace gly {

struct SafeWriteResult {
  bool ok = false;
  int error = 0;  // errno of the failing step
};

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes);
// True when the file exists and may not be written (no owner write permission, or this user may not write it).
bool IsReadOnlyFile(const QString& path);
// Reads a whole file of at most maxBytes; false when it cannot be read.
bool ReadWholeFile(const QString& path, QByteArray& out, qint64 maxBytes = (256 << 20));

}  // namespace gly
