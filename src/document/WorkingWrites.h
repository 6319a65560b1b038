#pragma once
// The undo store's levels and the records kept for a restore after a crash
// are written in the program folder while the user works.  When one cannot
// be written (the disk is full, the folder read-only) the user is told once,
// naming the folder and why, and not again until levels and records have
// both been written since (there was room again).
#include <QString>
#include <QStringList>

#include "platform/WorkingFile.h"

namespace gly {

enum class WorkingArea { Levels, Records };

// True when `result` says the file at `path` (a folder: ending in "/") was
// written; a failure is said as above.
bool CheckWorkingWrite(const WorkingWriteResult& result, const QString& path, WorkingArea area);
// The same for a step that writes no bytes (a removal, a folder made when
// missing): its success tells nothing of room on the disk.
bool CheckWorkingStep(const WorkingWriteResult& result, const QString& path);
// A step of a command the user gave (an open, a frame operation) that the
// command cannot do without: its failure is said every time, the command
// not having happened.  A success counts as a record written.
bool CheckCommandWrite(const WorkingWriteResult& result, const QString& path);
// Whether the last working file written failed (none written since).
bool WorkingWritesFailing();
// An Undo that cannot go on for such a failure says it again.
void SayWorkingWriteFailure();
// Why a write failed, as the messages say it ("the disk is full").
QString WorkingWriteReason(const WorkingWriteResult& result);
// The message for a failure of a file in `folder`.
QString WorkingWriteMessage(const WorkingWriteResult& result, const QString& folder);
// What a command says when the program folder refused a file the command
// needs: what was not done, what cannot be written in which folder, and why
// ("The frame was not deleted: the animation's frames cannot be written in
// <folder>: the disk is full.").
QString WorkingRefusalText(const QString& notDone, const QString& what, const QString& folder,
                           const WorkingWriteResult& why);
// Back to the start of a run: nothing said yet.
void ResetWorkingWrites();

// A working file the program reads back (a record, an undo level, the frame
// list, the settings file) that is there but cannot be read: cut to nothing
// or short, as a power cut may leave it.  Its reader takes it for missing;
// the file is named in the next SayDamagedWorkingFiles, once in a run.
void NoteDamagedWorkingFile(const QString& path);
// One message naming the damaged files noted since the last one (nothing
// when there are none).
void SayDamagedWorkingFiles();
// The message for those files.
QString DamagedWorkingFilesMessage(const QStringList& paths);

}  // namespace gly
