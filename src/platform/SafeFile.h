#pragma once
// Writing a file the user owns: the bytes go to a temporary file beside it,
// which is renamed over the old file only when every byte is written.  A
// read-only file is refused before anything is written.  A failure leaves
// the old file as it was and reports the system error.
#include <QByteArray>
#include <QString>
#include <functional>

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
// A working file of the program's own that it reads back, also after a
// crash (an undo level, its record, what a slot showed): the bytes go to a
// new file beside it (the name and kScratchSuffix), which takes the old
// one's place in one step once whole and is left to the system's cache.  A
// kill at any instant leaves the old file or the new one, never part of
// one; at most a leftover beside it, which the next write of that name
// replaces.
bool WriteScratchFile(const QString& path, const QByteArray& bytes);
inline constexpr char kScratchSuffix[] = ".partial";
// Tests only: called with the path once the new bytes are whole, just
// before they take the old file's place (a run can be stopped there).
void SetScratchWriteHook(std::function<void(const QString& path)> hook);

}  // namespace gly
