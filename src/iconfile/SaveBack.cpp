#include "iconfile/SaveBack.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "document/CanvasFreeze.h"
#include "document/DocumentCalls.h"
#include "document/SlotRecord.h"
#include "document/Workspace.h"
#include "iconfile/IconFound.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

const QString kCannot = QStringLiteral("Current icon cannot be re-saved.");
const QChar kCR = QChar(13);

// The image at the recorded place must still be the one that was taken.
bool SourceStillHolds(const QByteArray& data, const IconSourceRecord& src) {
  const qint64 at = static_cast<qint64>(src.Position) - 1;
  if (src.Position < 1 || src.Length <= 0 || at + src.Length > data.size()) return false;
  const ImageProbe probe = ProbeIconImage(data, at, src.Length);
  return probe.ok && probe.length == src.Length && probe.width == src.Width && probe.height == src.Height &&
         (probe.png || probe.bitCount == src.BitCount);
}

// The permission bits of a file (-1 when it cannot be told).
int ModeOfFile(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void ResaveSteps() {
  Workspace& w = W();
  const IconSourceRecord src = w.IconSource[w.CurIndex];
  const IconRecord& ic = w.Icon();
  const QString size = ic.Width != src.Width || ic.Height != src.Height ? QStringLiteral("Icon Size has been changed.")
                                                                         : QString();
  const QString depth = ic.BitCount != src.BitCount ? QStringLiteral("Color Depth has been changed.") : QString();
  if (!size.isEmpty() || !depth.isEmpty()) {
    QString text = kCannot + kCR + kCR + size;
    if (!size.isEmpty() && !depth.isEmpty()) text += kCR;
    MsgBox(text + depth, MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  const QString ask = QStringLiteral("Current icon will be re-saved into:") + kCR + kCR + src.SourcePath + kCR + kCR +
                      kCR + QStringLiteral("Are you sure?");
  if (MsgBox(ask, MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes) return;
  // A block that floated through the question lands where the canvas shows
  // it: the icon written back is the one shown.
  if (w.CurIndex == w.WorkingSlot) DocCalls().SettleFloatingBlock();

  const QString folder = AppFolder() + QStringLiteral("/IconTempPriv");
  QDir().mkpath(folder);
  const QString temp = folder + QStringLiteral("/temp.ico");
  QFile::remove(temp);
  if (!SaveIconFile(temp)) return;
  QByteArray encoded;
  if (!ReadWholeFile(temp, encoded) || encoded.size() - 22 != src.Length) {
    MsgBox(QStringLiteral("Current icon data is invalid."), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  QByteArray source;
  if (!ReadWholeFile(src.SourcePath, source, qint64(1) << 31) || !SourceStillHolds(source, src)) {
    MsgBox(kCannot + kCR + kCR + QStringLiteral("The source file has changed."), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return;
  }
  if (IsReadOnlyFile(src.SourcePath)) {  // refused before a backup is made
    ReportSaveResult(SafeWriteFile(src.SourcePath, source));
    return;
  }
  // The copy has the mode of the file it copies (a file that others may
  // not read gives them no copy to read).
  const QString backup = SaveBackBackupName(src.SourcePath);
  if (!ReportSaveResult(SafeWriteFile(backup, source, ModeOfFile(src.SourcePath)))) return;
  QByteArray patched = source;
  patched.replace(src.Position - 1, src.Length, encoded.mid(22));
  if (!ReportSaveResult(SafeWriteFile(src.SourcePath, patched))) return;
  // A slot that names the file, this one too, no longer has its pictures
  // there (SlotFileReplaced); this slot keeps its own name.
  MsgBox(QStringLiteral("Current icon data has been re-saved successfully.") + kCR + kCR +
             QStringLiteral("A backup file ") + backup + QStringLiteral(" was created."),
         MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace

QString SaveBackBackupName(const QString& source) {
  // Beside the file the source's links lead to, which Save Back patches.
  const QString file = SaveTargetOf(source);
  for (int k = 1; k <= 100; ++k) {
    const QString name = file + QLatin1Char('.') + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(name)) return name;
  }
  return file + QStringLiteral(".100");
}

void ResaveIcon() {
  SetPic_EditP(false, true);
  ResaveSteps();
  SetPic_EditP(false, false);
}

}  // namespace gly
