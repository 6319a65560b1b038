#pragma once
// The program's own working files that it reads back, also after a crash
// (an undo level, its record, what a slot showed, the settings file with
// the undo index, the alpha pictures): every one is written through
// WriteScratchFile, which writes it whole or not at all and says what
// happened.
//
// The bytes go to a new file beside it (the name and kScratchSuffix), which
// takes the old one's place in one step once whole and is left to the
// system's cache (no flush: a power cut may leave a file cut to nothing,
// which its reader refuses).  A kill at any instant leaves the old file or
// the new one, never part of one; at most a leftover beside it, which the
// next write of that name replaces.  A file rewritten keeps its mode.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <functional>

namespace gly {

struct WorkingWriteResult {
  enum Kind { Ok, Full, ReadOnly, Other };
  Kind kind = Ok;
  int error = 0;  // errno of the failing step
  explicit operator bool() const { return kind == Ok; }
  static WorkingWriteResult Failed(int error);
};

WorkingWriteResult WriteScratchFile(const QString& path, const QByteArray& bytes);
// The same for a file that a power cut must not take back (the settings):
// the new file is flushed to the disk before it takes the old one's place,
// and the folder after.
WorkingWriteResult WriteFlushedFile(const QString& path, const QByteArray& bytes);
// Removes a working file; a file that is not there is no failure.
WorkingWriteResult RemoveScratchFile(const QString& path);
// The file `from` takes the name `to` in one step (replacing what `to`
// held); a `from` that is not there is no failure, and leaves `to` removed.
WorkingWriteResult MoveScratchFile(const QString& from, const QString& to);
// The folder `from` takes the place of the folder `to` in one step; what
// `to` held is then in `from` (no folder when `to` was not there).
// EINVAL: the file system cannot trade two folders.
WorkingWriteResult SwapScratchFolder(const QString& from, const QString& to);
// Makes the folder of working files (and the folders above it) when missing.
WorkingWriteResult MakeScratchFolder(const QString& path);
inline constexpr char kScratchSuffix[] = ".partial";
// Removes from the folder (not from the folders in it) the new files of
// writes that a kill stopped: each a name `target` matches in whole,
// without regard to case, with kScratchSuffix after it; only ordinary files
// of this user, never through a link.  Returns how many went.
int RemoveScratchLeftovers(const QString& folder, const QRegularExpression& target);

// Tests only: called with the path once the new bytes are whole, just
// before they take the old file's place (a run can be stopped there).
void SetScratchWriteHook(std::function<void(const QString& path)> hook);
// Tests only: asked before every write, removal and move of a working file
// with its path; an errno other than 0 makes that step fail with it,
// nothing changed on disk (a disk that is full or read-only).  A flushed
// write asks again before its flush, with the new file's path (the name and
// kScratchSuffix); its answer there stands for the flush's own.
void SetScratchFault(std::function<int(const QString& path)> fault);

}  // namespace gly
