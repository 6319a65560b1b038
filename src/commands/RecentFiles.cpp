#include "commands/RecentFiles.h"

#include <QFileInfo>
#include <exception>

#include "animation/LoadAnimation.h"
#include "document/CanvasFreeze.h"
#include "document/SettingsRecords.h"
#include "document/SettingsFile.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

const QString kMarker = QStringLiteral("//");

RecentList g_list;
std::function<void(const RecentList&)> g_hook;

void Notify() {
  if (g_hook) g_hook(g_list);
}

int64_t RecordPos(int k) { return 1 + int64_t{kRecentRecordBytes} * k; }

// Step 6 of the list's writing: every entry that fits its record is written
// in list order.  A path that does not fit is left out rather than cut; a
// later record that still holds a path of an earlier, longer list is
// blanked, so that it does not come back at the next start.  The text field
// is not written: a typed path that did not open never enters the list.
// The records go out together, the whole file to a new one that takes the
// old one's place, flushed as every setting is: a kill leaves the old list
// or the new one.
void WriteList(RecordFile& f) {
  RecordFile::Batch whole(f);
  int rec = 0;
  for (const QString& item : g_list.Items) {
    if (rec >= kRecentEntries) break;
    const auto field = MarkedFieldBytes(item, kMarker, kRecentRecordBytes);
    if (!field) continue;
    f.WriteSetting(RecordPos(rec++), field->leftJustified(kRecentRecordBytes, ' '));
  }
  for (; rec < kRecentEntries && RecordPos(rec) <= f.Length(); ++rec) {
    const QByteArray old = f.ReadBytes(RecordPos(rec), kRecentRecordBytes);
    if (old.contains(ToAnsi(kMarker))) f.WriteSetting(RecordPos(rec), QByteArray(kRecentRecordBytes, ' '));
  }
}

void LoadList(RecordFile& f) {
  g_list.Items.clear();
  const int64_t length = f.Length();
  for (int k = 0; k < kRecentEntries && RecordPos(k) <= length; ++k) {
    const int64_t available = std::min<int64_t>(kRecentRecordBytes, length - RecordPos(k) + 1);
    const auto path = TextBeforeMarker(f.ReadBytes(RecordPos(k), available), kMarker);
    // A path with a NUL byte names no file.
    if (path && !path->isEmpty() && !path->contains(QChar(0))) g_list.Items.append(*path);
  }
  if (g_list.Items.isEmpty()) {
    for (int s = 0; s < kSlots; ++s) {
      const QString& p = SlotListPath[s];
      if (!p.isEmpty() && p != QLatin1String(" Untitled") && QFileInfo(p).isFile()) g_list.Items.append(p);
    }
  }
  g_list.Text = g_list.Items.isEmpty() ? QString() : g_list.Items.front();
  // The slot being edited when the list is loaded holds a file only after a
  // restore: the text field shows that file, not another slot's.
  const OpenFileRecord& current = W().File();
  if (current.FileName != QLatin1String("Untitled") &&
      !current.FilePath.startsWith(AppFolder() + QStringLiteral("/IconTempPriv")))
    g_list.Text = current.FilePath + current.FileName;
}

}  // namespace

QString RecentFilesPath() { return AppFolder() + QStringLiteral("/Recentlyused.src"); }

const RecentList& ComboFileList() { return g_list; }
void SetComboFileListText(const QString& text) { g_list.Text = text; }
void SetComboFileListHook(std::function<void(const RecentList&)> hook) { g_hook = std::move(hook); }

void ResetRecentFiles() {
  g_list = RecentList{};
  Notify();
}

void SetFileList(bool load, const QString& path, bool save) {
  if (!load && W().IsLoading) return;
  try {
    RecordFile f;
    f.OpenWhole(RecentFilesPath());
    if (load) {
      LoadList(f);
    } else if (!save) {
      const qsizetype i = g_list.Items.indexOf(path);
      if (i >= 0) {
        g_list.Items.move(i, 0);
        g_list.Text = g_list.Items.front();
        Notify();
        return;
      }
      g_list.Items.prepend(path);
      while (g_list.Items.size() > kRecentEntries) g_list.Items.removeLast();
      g_list.Text = path;
      WriteList(f);
    } else {
      WriteList(f);
    }
  } catch (const std::exception&) {
  }
  Notify();
}

void OpenFileList() {
  const QString path = g_list.Text;
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    SetPic_EditP(false, true);
    MsgBox(QStringLiteral("File not found."), MsgButtons::Ok, MsgIcon::Exclamation);
    SetPic_EditP(false, false);
    return;
  }
  QString folder, name = path;
  CutPathFile(path, folder, name);
  if (name.right(4).toUpper() == QLatin1String(".ANI")) {
    bool loaded = false;
    LoadAnimation(folder, name, loaded, false);
  } else {
    uint8_t kind = 0;
    NowOpenIconFile(folder, name, kind);
  }
}

}  // namespace gly
