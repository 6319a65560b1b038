#pragma once
// Writing a file the user owns: the bytes go to a temporary file beside it,
// which is flushed to the disk and then renamed over the old file (and the
// folder flushed), so that a power cut leaves the old file or the new one.
// The new file keeps the old one's mode.  A read-only file is refused before
// anything is written.  A failure leaves the old file as it was and reports
// the system error.  A name that is a symbolic link (or a chain of them) is
// written where the links end, and every link stays as it was; a link that
// points nowhere makes the file it points to.  The kernel follows the links,
// only where and as far as it would for this user.  The temporary file is
// named kSaveTempPrefix and six letters or digits, and locked from the
// moment it counts as the save's own until it has its name: no sweep, of
// this copy of the program or another, takes a file that a save is making.
// One that a killed save left in the folder goes at the next save there, or
// at the next start: every save notes its folder first (SaveFolders.h).
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/WorkingFile.h"

namespace gly {

struct SafeWriteResult {
  bool ok = false;
  int error = 0;          // errno of the failing step; 0 when there was nothing to write
  bool readOnly = false;  // refused: the file exists and is read-only
  QString path;           // the file that was to be written
  explicit operator bool() const { return ok; }
};

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes);
// The same with the file's permission bits given (`mode`, e.g. those of the
// file a copy is made of), whatever the file had before.
SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes, int mode);
inline constexpr char kSaveTempPrefix[] = ".glyphora-save-";
// The file a save of `path` replaces: the end of its chain of symbolic
// links (by its whole name from the root, where the system tells it), or
// `path` itself (also when the chain cannot be followed).  Its folder is
// where the save's temporary file is made.
QString SaveTargetOf(const QString& path);
// Tests only: called with the path once the temporary file is made; an
// errno returned fails the write there as the disk would (0 goes on).
void SetSafeWriteFailure(std::function<int(const QString& path)> failure);
// Tests only: called with the temporary file's name the moment it is made,
// before the save holds it (where another copy's sweep may come).
void SetSafeWriteTempMade(std::function<void(const QString& temp)> hook);
// The one name of the file (or folder) `path` names, however it is reached
// (symbolic links, "." and ".."): its canonical path, or the cleaned path
// where nothing is there.  Two names of one file give the same.
QString FileIdentity(const QString& path);
// Whether two names name one file: where both are there, the same file of
// the same device, however it is reached (symbolic links, a bind mount, a
// name that differs only in case on a file system that ignores case);
// where neither is, the same FileIdentity.
bool SameFile(const QString& a, const QString& b);
// Removes from the folder the temporary files of saves that never finished:
// only names of kSaveTempPrefix and six letters or digits, ordinary files of
// this user that no running save holds.  Returns how many went.
int RemoveSaveLeftovers(const QString& folder);
// The same care for other leftovers of the program's own: the files of the
// folder whose names `ours` accepts.
int RemoveLeftoversNamed(const QString& folder, const std::function<bool(const char* name)>& ours);
// True when the file exists and may not be written (no owner write
// permission, or this user may not write it).  A file on a read-only file
// system is not read-only itself: writing it fails with EROFS.
bool IsReadOnlyFile(const QString& path);
// Reads a whole ordinary file of at most maxBytes; false when it cannot be
// read.  A named pipe, a device or a socket is refused without waiting.
bool ReadWholeFile(const QString& path, QByteArray& out, qint64 maxBytes = (256 << 20));
// What an ordinary file holds, told by its size and a digest (SHA-256) of
// its bytes; empty digest and size -1 when it cannot be read.  Two files
// alike in size and times may still differ: this tells them apart.
struct FileContent {
  qint64 size = -1;
  QByteArray digest;
  bool known() const { return size >= 0; }
  bool operator==(const FileContent&) const = default;
};
FileContent ContentOfFile(const QString& path);
// What a file holding `bytes` holds, as ContentOfFile tells it.
FileContent ContentOfBytes(const QByteArray& bytes);
// The one observer of the run that SafeWriteFile tells, once the new bytes
// have taken the file's place (also when the flush of its folder after
// that fails, and the write is reported as failed), the name the write was
// given and what the file holds now.
void SetFileReplacedObserver(std::function<void(const QString& path, const FileContent& now)> observer);

// Flushes what the open file `fd` (a file or a folder) holds to the disk:
// 0, or the errno.  A file system that cannot flush (EINVAL, EROFS) counts
// as done.  The one rule of every flush the program makes.
int FlushToDisk(int fd);
// That rule for the errno of a flush (0 for one that counts as done).
int FlushError(int error);
// Flushes the folder entry of `file` (a path as the system names it) after
// it took another's place: 0, or the errno.  A file system that cannot flush
// a folder counts as done.
int FlushFolderOf(const QByteArray& file);
// The program's own working files (WriteScratchFile): WorkingFile.h.

}  // namespace gly
