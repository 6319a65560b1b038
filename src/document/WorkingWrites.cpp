/*
 * Decides when the user hears of trouble with the working files: a failed write of an undo level
 * or a crash record is told once, and each damaged file once per run. Every result passes through
 * CheckWorkingWrite, which stores the failure and its folder. g_said, the told-once flag, clears
 * only after a level and a record have both been written since then. CheckWorkingStep and
 * CheckCommandWrite wrap it with their own rules for speaking.
 */
#include "document/WorkingWrites.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

#include "document/Undo.h"
#include "platform/Prompter.h"

namespace gly {

namespace {
bool g_said = false;
// The last failure and its folder.
WorkingWriteResult g_failure;
QString g_folder;
// Since the failure was said: a level, a record written again.
bool g_levelWritten = false, g_recordWritten = false;
// The last working file written failed.
bool g_failing = false;
// Damaged files noted and not yet said, and those said this run.
QStringList g_damaged, g_damagedSaid;
}  // namespace

QString WorkingWriteReason(const WorkingWriteResult& result) {
  switch (result.kind) {
    case WorkingWriteResult::Full: return QStringLiteral("the disk is full");
    case WorkingWriteResult::ReadOnly: return QStringLiteral("the folder is read-only");
    default: return QString::fromLocal8Bit(std::strerror(result.error));
  }
}

QString WorkingWriteMessage(const WorkingWriteResult& result, const QString& folder) {
  return QStringLiteral("The Undo levels and the records kept for a restore after a crash cannot be written in ") +
         QDir::toNativeSeparators(folder) + QStringLiteral(": ") + WorkingWriteReason(result) +
         QStringLiteral(".\nYour edits stay in the window, but Undo cannot go back to them until there is room "
                        "again: save your icons, to another disk if need be.");
}

QString WorkingRefusalText(const QString& notDone, const QString& what, const QString& folder,
                           const WorkingWriteResult& why) {
  return notDone + QStringLiteral(": ") + what + QStringLiteral(" in ") + QDir::toNativeSeparators(folder) +
         QStringLiteral(": ") + WorkingWriteReason(why) + QLatin1Char('.');
}

bool CheckWorkingWrite(const WorkingWriteResult& result, const QString& path, WorkingArea area) {
  const bool wasFailing = g_failing;
  g_failing = !result;
  if (result) {
    (area == WorkingArea::Levels ? g_levelWritten : g_recordWritten) = true;
    // Both areas must succeed. A failure followed by a written level keeps the flag; a record
    // written after that clears it, so the next failure is told again.
    if (g_levelWritten && g_recordWritten) g_said = false;
    // Room again: the counter counts the edit no level could keep.
    if (wasFailing) ShowUndoRedoCount();
    return true;
  }
  // A failure clears both written flags, so successes from before it don't count toward clearing
  // g_said.
  g_levelWritten = g_recordWritten = false;
  g_failure = result;
  // A folder's own path ends in "/".
  g_folder = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : QFileInfo(path).absolutePath();
  // Later failures update the stored reason and folder but stay silent until g_said clears.
  if (g_said) return false;
  g_said = true;
  SayWorkingWriteFailure();
  return false;
}

bool CheckWorkingStep(const WorkingWriteResult& result, const QString& path) {
  // A success returns without touching any state, because a removal or a made folder proves no
  // free room.
  return result || CheckWorkingWrite(result, path, WorkingArea::Records);
}

bool CheckCommandWrite(const WorkingWriteResult& result, const QString& path) {
  const bool saidBefore = g_said;
  if (CheckWorkingWrite(result, path, WorkingArea::Records)) return true;
  // If the failure had been told already, CheckWorkingWrite stayed silent, so it is told here;
  // otherwise CheckWorkingWrite has just told it.
  if (saidBefore) SayWorkingWriteFailure();
  return false;
}

bool WorkingWritesFailing() { return g_failing; }

void SayWorkingWriteFailure() {
  // Nothing is said while no failure is stored (the stored result tests true).
  if (g_failure) return;
  MsgBox(WorkingWriteMessage(g_failure, g_folder), MsgButtons::Ok, MsgIcon::Exclamation);
}

void ResetWorkingWrites() {
  g_said = false;
  g_levelWritten = g_recordWritten = false;
  g_failing = false;
  g_failure = {};
  g_folder.clear();
  g_damaged.clear();
  g_damagedSaid.clear();
}

QString DamagedWorkingFilesMessage(const QStringList& paths) {
  QStringList shown;
  for (const QString& p : paths) shown << QDir::toNativeSeparators(p);
  return QStringLiteral("These files kept for Undo and for a restore after a crash are damaged and cannot be read:\n") +
         shown.join(QLatin1Char('\n')) +
         QStringLiteral("\nWhat they held is left out. Your own icon files are not touched.");
}

void NoteDamagedWorkingFile(const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  // Paths are made absolute first, so two spellings of one file count once. A file already told
  // this run is not noted again.
  if (g_damaged.contains(file) || g_damagedSaid.contains(file)) return;
  g_damaged << file;
}

void SayDamagedWorkingFiles() {
  if (g_damaged.isEmpty()) return;
  // The list is copied and cleared before the box shows, so files noted afterwards go into the
  // next message.
  const QStringList paths = g_damaged;
  g_damagedSaid << g_damaged;
  g_damaged.clear();
  MsgBox(DamagedWorkingFilesMessage(paths), MsgButtons::Ok, MsgIcon::Exclamation);
}

}  // namespace gly
