#include "document/Undo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "document/MenuState.h"
#include "document/SettingsFile.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/UndoSource.h"
#include "document/ShownSlots.h"
#include "document/UndoView.h"
#include "document/WindowHold.h"
#include "document/WorkingWrites.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/RecordFile.h"

namespace gly {

Checked<UndoStateRecord, kSlots> UndoState;
Checked<Checked<UndoLevelRecord, kSlots>, kUndoLevels + 1> UndoLevel;
bool AutoDeleteUndo = true;
bool AutoSaveUndo = true;
bool ForceFrameRedraw = false;
bool SizeSetByCode = false;

const char* const kPruneQuestion =
    "Too many Undo levels will slow down your speed. Shall we delete the oldest 80% of them?";
const char* const kLevelMissingNotice =
    "This Undo level cannot be restored: its files are missing or damaged. The icon is left as it is.";

namespace {

// Positions of the index in IconFileList.src.
constexpr int64_t kMarkerPos = 2590;
constexpr int64_t kStatePos = 2601;
constexpr int64_t kLevelPos = 2801;
constexpr int kStateBytes = 8;
constexpr int kLevelBytes = 6;
constexpr int kLevelsPerSlot = kUndoLevels + 1;

// The palette file of a level: 274 colours and the colour count.
constexpr int kPalEntries = 274;
constexpr int kPalCountAt = 1096;
constexpr int kPalBytes = 1100;

// Pruning at the limit with Yes keeps the newest 20 levels.
constexpr int kPruneKeep = 20;

const char* const kLevelFiles[5] = {"-Img.bmp", "-Msk.bmp", "-Alp.bmp", ".pal", "-Src.dat"};

QString SourceFile(const QString& base) { return base + QStringLiteral("-Src.dat"); }

std::function<QString()> g_captionGet;
std::function<void(const QString&)> g_captionSet;
std::optional<QString> g_caption;

int64_t StatePos(int slot) { return kStatePos + 10 * slot; }
int64_t LevelPos(int level, int slot) { return kLevelPos + kLevelBytes * (level + kLevelsPerSlot * slot); }

QByteArray StateBytes(const UndoStateRecord& r) {
  QByteArray b(kStateBytes, '\0');
  b[0] = static_cast<char>(r.CurLevel);
  b[1] = static_cast<char>(r.TopLevel);
  PutLE16(b, 2, r.UndoEnabled);
  PutLE16(b, 4, r.RedoEnabled);
  PutLE16(b, 6, r.LevelsSaved);
  return b;
}

UndoStateRecord StateFromBytes(const QByteArray& b) {
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  UndoStateRecord r;
  r.CurLevel = p[0];
  r.TopLevel = p[1];
  r.UndoEnabled = static_cast<int16_t>(GetLE16(p + 2));
  r.RedoEnabled = static_cast<int16_t>(GetLE16(p + 4));
  r.LevelsSaved = static_cast<int16_t>(GetLE16(p + 6));
  return r;
}

void PutLevel(QByteArray& b, int at, const UndoLevelRecord& r) {
  PutLE16(b, at, r.BitCount);
  PutLE16(b, at + 2, r.Width);
  PutLE16(b, at + 4, r.Height);
}

UndoLevelRecord LevelFromBytes(const uint8_t* p) {
  return {static_cast<int16_t>(GetLE16(p)), static_cast<int16_t>(GetLE16(p + 2)),
          static_cast<int16_t>(GetLE16(p + 4))};
}

void WriteMarker(const char* marker) { IconFileList().WriteBytes(kMarkerPos, QByteArray(marker, 4)); }

void WriteState(int slot) { IconFileList().WriteBytes(StatePos(slot), StateBytes(UndoState[slot])); }

// Writes the records of levels first..last of a slot in one transfer.
void WriteLevels(int slot, int first, int last) {
  if (last < first) return;
  QByteArray b(kLevelBytes * (last - first + 1), '\0');
  for (int k = first; k <= last; ++k) PutLevel(b, kLevelBytes * (k - first), UndoLevel[k][slot]);
  IconFileList().WriteBytes(LevelPos(first, slot), b);
}

void ClampState(UndoStateRecord& st) {
  if (st.TopLevel > kUndoLevels) st.TopLevel = kUndoLevels;
  if (st.CurLevel > st.TopLevel) st.CurLevel = st.TopLevel;
}

// One call to the system each: a missing file is no error.
void RemoveFile(const QString& path) { RemoveScratchFile(path); }
// A folder takes another name; false when it could not.
bool RenameOver(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Per slot: the last "SAVE" could not write its level, so that what the
// canvas shows is kept in no level.  Undo then restores nothing (it would
// throw the canvas away for good), until a level is written again.
std::array<bool, kSlots> g_unkept{};

// Per slot: the alpha its file could not take (NoteAlphaFileWrite).
std::array<std::optional<QImage>, kSlots> g_alphaNotInFile{};

// Per slot and level: the level cannot come back (a picture of it is
// missing or damaged), as the start found it.  Undo and Redo go past it to
// the next level that can, and the counter does not count it.  A level
// written anew under its number can again.
std::array<std::array<bool, kUndoLevels + 1>, kSlots> g_unreadable{};

bool Unreadable(int slot, int level) {
  return level >= 1 && level <= kUndoLevels && g_unreadable[static_cast<size_t>(slot)][static_cast<size_t>(level)];
}

// The next level from `level` in the direction `step` (-1 down, +1 up) that
// can come back; 0 when there is none up to level 1 or the top.
int NextReadableLevel(int slot, int level, int step) {
  const int top = UndoState[slot].TopLevel;
  for (int k = level + step; k >= 1 && k <= top; k += step)
    if (!Unreadable(slot, k)) return k;
  return 0;
}

void DeleteLevelFiles(int slot, int level) {
  const QString base = UndoBaseName(slot, level);
  for (const char* suffix : kLevelFiles) RemoveFile(base + suffix);
}

// The files of level `from` (found under `fromBase`) become those of level
// `to`; a file the level does not have leaves none behind at the new number
// either.
void MoveLevelFiles(const QString& fromBase, int slot, int to) {
  const QString dst = UndoBaseName(slot, to);
  for (const char* suffix : kLevelFiles) MoveScratchFile(fromBase + suffix, dst + suffix);
}
void MoveLevelFiles(int slot, int from, int to) { MoveLevelFiles(UndoBaseName(slot, from), slot, to); }

// Levels dropped at the limit wait in folders of their own inside the undo
// folder ("Dropped-n"), out of the store's sight; one worker thread deletes
// their files in the background, so that no SAVE waits on the disk for
// them, and KillOverUndoFile what is left (also what a run that did not end
// properly left).
const QString kDroppedPrefix = QStringLiteral("Dropped-");

// The worker and its queue: paths handed over by the UI thread (each a file
// of a set-aside folder, then the folder itself), deleted in that order.
// Started with the first hand-over; at program end it deletes what is left
// and is joined.
class DroppedDeleter {
 public:
  ~DroppedDeleter() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  void Hand(std::vector<std::string> paths) {
    {
      std::lock_guard lock(m_mutex);
      if (!m_thread.joinable() && !m_gone) {
        try {
          m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
          m_gone = true;
        }
      }
      if (!m_gone) {
        for (std::string& path : paths) m_queue.push_back(std::move(path));
        m_wake.notify_all();
        return;
      }
    }
    for (const std::string& path : paths) std::remove(path.c_str());  // no worker: at once
  }

  // Returns once every path handed over is deleted.
  void Flush() {
    std::unique_lock lock(m_mutex);
    m_hurry = true;
    m_wake.notify_all();
    m_idle.wait(lock, [this] { return m_gone || (m_queue.empty() && !m_busy); });
    m_hurry = false;
  }

 private:
  void Run() noexcept {
    try {
      std::unique_lock lock(m_mutex);
      for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) break;  // stopped, nothing left
        // The SAVE that handed these over finishes first, on a small
        // machine too: the files wait a moment unless somebody waits on them.
        m_wake.wait_for(lock, kGrace, [this] { return m_stop || m_hurry; });
        while (!m_queue.empty()) {
          const std::string path = std::move(m_queue.front());
          m_queue.pop_front();
          m_busy = true;
          lock.unlock();
          std::remove(path.c_str());
          lock.lock();
          m_busy = false;
        }
        m_idle.notify_all();
      }
    } catch (...) {
      // Only a failing lock throws: the worker ends, what it left stays for
      // KillOverUndoFile, and nobody waits on it any more.
      try {
        std::lock_guard lock(m_mutex);
        m_gone = true;
      } catch (...) {
        m_gone = true;
      }
      m_idle.notify_all();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  std::deque<std::string> m_queue;
  static constexpr std::chrono::milliseconds kGrace{250};
  bool m_busy = false, m_stop = false, m_hurry = false;
  std::atomic<bool> m_gone = false;  // no worker: none could be started, or it ended
  std::thread m_thread;
};

DroppedDeleter g_dropped;

// The slot and level a file of the undo folder belongs to ("3-12-Img.bmp",
// "3-12.pal"); false for any other name.
bool LevelOfFile(const QString& name, int& slot, int& level) {
  const qsizetype dash = name.indexOf(QLatin1Char('-'));
  if (dash <= 0) return false;
  qsizetype end = dash + 1;
  while (end < name.size() && name[end].isDigit()) ++end;
  bool okSlot = false, okLevel = false;
  slot = name.left(dash).toInt(&okSlot);
  level = name.mid(dash + 1, end - dash - 1).toInt(&okLevel);
  return okSlot && okLevel;
}

// The Yes answer at the limit when the undo folder holds few files besides
// the levels it drops: the folder is set aside whole (one rename instead of
// hundreds of deletions) and a new one takes every file that stays.  False,
// with nothing changed, when moving the others would cost more than
// deleting the dropped levels.
bool SetDroppedLevelsAside(int slot, int dropped, const std::function<void(int)>& progress) {
  // An earlier drop's files are long gone by now; the wait makes sure that
  // none of their paths is in use while the undo folder moves.
  g_dropped.Flush();
  const QString folder = QDir(UndoFolder()).absolutePath();
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  QStringList others;
  int droppedFiles = 0;
  for (const QString& name : names) {
    int s = 0, level = 0;
    if (LevelOfFile(name, s, level) && s == slot && level >= 1 && level <= kUndoLevels) {
      if (level <= dropped) ++droppedFiles;
    } else {
      others << name;
    }
  }
  if (others.size() >= droppedFiles) return false;
  const QString parent = QFileInfo(folder).path();
  QString aside;
  for (int n = 1;; ++n) {
    aside = parent + QStringLiteral("/UndoTemp-") + kDroppedPrefix + QString::number(n);
    if (!QFileInfo::exists(aside)) break;
  }
  if (!RenameOver(folder, aside)) return false;
  if (!QDir().mkdir(folder)) {
    RenameOver(aside, folder);
    return false;
  }
  for (const QString& name : others) RenameOver(aside + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
  for (int k = 1; k <= kUndoLevels; ++k) {
    if (k > dropped)
      MoveLevelFiles(aside + QLatin1Char('/') + QString::number(slot) + QLatin1Char('-') + QString::number(k), slot,
                     k - dropped);
    progress(k);
  }
  // The dropped levels go inside the new folder, to be deleted bit by bit.
  QString inside;
  for (int n = 1;; ++n) {
    inside = folder + QLatin1Char('/') + kDroppedPrefix + QString::number(n);
    if (!QFileInfo::exists(inside)) break;
  }
  const QString keep = RenameOver(aside, inside) ? inside : aside;
  std::vector<std::string> waiting;  // the folder last
  for (const QString& name : QDir(keep).entryList(QDir::Files | QDir::Hidden | QDir::System))
    waiting.push_back(QFile::encodeName(keep + QLatin1Char('/') + name).toStdString());
  waiting.push_back(QFile::encodeName(keep).toStdString());
  g_dropped.Hand(std::move(waiting));
  return true;
}

// A failure to write the undo index is said (its writes wait and go out
// with the next one); a success says nothing of the levels themselves.
void CheckIndex(const WorkingWriteResult& result) {
  if (!result) CheckWorkingWrite(result, IconFileListPath(), WorkingArea::Levels);
}

// The level's files, each whole on disk or the level is not taken.
WorkingWriteResult WriteLevelFile(const QString& path, const WorkingWriteResult& result) {
  CheckWorkingWrite(result, path, WorkingArea::Levels);
  return result;
}

WorkingWriteResult WriteLevelPalette(const QString& path) {
  Workspace& w = W();
  QByteArray b(kPalBytes, '\0');
  const PaletteRow& row = w.Palette();
  for (int k = 0; k < kPalEntries; ++k) PutLE32(b, 4 * k, row[k]);
  PutLE32(b, kPalCountAt, w.Icon().ColorsUsed);
  return WriteScratchFile(path, b);
}

// What is left of every dropped folder, also of an earlier run.
void DeleteAllDropped() {
  g_dropped.Flush();
  const QDir folder(UndoFolder());
  for (const QString& name : folder.entryList({kDroppedPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
    QDir(folder.filePath(name)).removeRecursively();
  const QDir parent(AppFolder());
  for (const QString& name :
       parent.entryList({QStringLiteral("UndoTemp-") + kDroppedPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot))
    QDir(parent.filePath(name)).removeRecursively();
}

bool ValidLevelRecord(const UndoLevelRecord& r) {
  const bool depth = r.BitCount == 1 || r.BitCount == 4 || r.BitCount == 8 || r.BitCount == 24 || r.BitCount == 32;
  return depth && r.Width >= 1 && r.Width <= 256 && r.Height >= 1 && r.Height <= 256;
}

// The pictures of a level, read and checked against its record; false when
// one is missing, damaged (a file cut short, or to nothing) or of another
// size.
bool ReadPictures(const UndoLevelRecord& rec, const QString& image, const QString& mask, const QString& alpha,
                  std::optional<QImage>& img, std::optional<QImage>& msk, std::optional<QImage>& alp,
                  QByteArray& alpBytes) {
  if (!ValidLevelRecord(rec)) return false;
  img = ReadBmp(image);
  msk = ReadBmp(mask);
  if (!img || !msk || img->width() != rec.Width || img->height() != rec.Height || msk->size() != img->size())
    return false;
  if (rec.BitCount != 32) return true;
  alp = ReadBmp(alpha, alpBytes);
  return alp && alp->size() == img->size();
}
bool ReadLevelPictures(int slot, int level, std::optional<QImage>& img, std::optional<QImage>& msk,
                       std::optional<QImage>& alp, QByteArray& alpBytes) {
  const QString base = UndoBaseName(slot, level);
  return ReadPictures(UndoLevel[level][slot], base + "-Img.bmp", base + "-Msk.bmp", base + "-Alp.bmp", img, msk, alp,
                      alpBytes);
}

// Common tail T1: the slot keeps the items' states; counter and Save items.
void TailT1() {
  Workspace& w = W();
  UndoStateRecord& st = UndoState[w.CurIndex];
  st.UndoEnabled = VbBool(EditUndoView().UndoItem);
  st.RedoEnabled = VbBool(EditUndoView().RedoItem);
  ShowUndoRedoCount();
  SetIconChanged(w.File().Changed != 0);
}

// A level can come back unless it is of a frame the slot's animation no
// longer has.  A slot without a frame store has no level of one (no
// animation's store is 0): nothing to read.
bool LevelReachable(int slot, int level) {
  if (AniStoreId[static_cast<size_t>(slot)] == 0) return true;
  return LevelFrame(ReadUndoSource(SourceFile(UndoBaseName(slot, level)))) >= 0;
}

// Common tail T0 (then T1): the slot's current level and the items.
void TailT0(int level) {
  const int slot = W().CurIndex;
  UndoStateRecord& st = UndoState[slot];
  st.CurLevel = static_cast<uint8_t>(level);
  const int below = NextReadableLevel(slot, st.CurLevel, -1);
  const int above = NextReadableLevel(slot, st.CurLevel, +1);
  SetUndoItem(below > 0 && LevelReachable(slot, below));
  SetRedoItem(above > 0 && LevelReachable(slot, above));
  TailT1();
}

// The 100-level limit: makes room for the new level and sets CurLevel to
// the number it takes.  Yes drops the oldest 80 levels (the newest 20 become
// levels 1 to 20 and the new level is 21); No drops the oldest level only
// (the new level is 100).  No level that is kept is written over, and the
// moved level records go to the index at once, so that a crash right after
// finds every level at its own size and depth.
void PruneLevels(int slot) {
  Workspace& w = W();
  UndoStateRecord& st = UndoState[slot];
  const bool yes = AutoDeleteUndo || MsgBox(QString::fromLatin1(kPruneQuestion), MsgButtons::YesNo,
                                            MsgIcon::Question) == MsgResult::Yes;
  const bool wasModal = w.ModalFormOpen;
  w.ModalFormOpen = true;
  DocCalls().RefreshAllControls(false);
  w.ModalFormOpen = wasModal;

  int kept = 0;
  if (yes) {
    SetBusyPointer(true);
    const QString caption = WindowCaption();
    const int dash = static_cast<int>(caption.indexOf(QLatin1Char('-')));  // -1 when there is none
    QString working = caption.left(dash + 2) + QStringLiteral("... Deleting old undo levels ");
    SetWindowCaption(working);
    const int dropped = kUndoLevels - kPruneKeep;
    const auto progress = [&](int k) {
      if (k % 20 == 0) {
        working += QLatin1Char('.');
        SetWindowCaption(working);
      }
    };
    if (!SetDroppedLevelsAside(slot, dropped, progress)) {
      for (int k = 1; k <= kUndoLevels; ++k) {
        if (k <= dropped) DeleteLevelFiles(slot, k);
        else MoveLevelFiles(slot, k, k - dropped);
        progress(k);
      }
    }
    for (int k = dropped + 1; k <= kUndoLevels; ++k) {
      UndoLevel[k - dropped][slot] = UndoLevel[k][slot];
      g_unreadable[static_cast<size_t>(slot)][static_cast<size_t>(k - dropped)] = Unreadable(slot, k);
    }
    SetWindowCaption(caption);
    kept = kPruneKeep;
    SetBusyPointer(false);
  } else {
    DeleteLevelFiles(slot, 1);
    for (int k = 2; k <= kUndoLevels; ++k) {
      MoveLevelFiles(slot, k, k - 1);
      UndoLevel[k - 1][slot] = UndoLevel[k][slot];
      g_unreadable[static_cast<size_t>(slot)][static_cast<size_t>(k - 1)] = Unreadable(slot, k);
    }
    kept = kUndoLevels - 1;
  }
  WriteLevels(slot, 1, kept);
  st.CurLevel = static_cast<uint8_t>(kept + 1);
  SlotLevelsDropped(slot, kUndoLevels - kept);
}

void SaveRecordOnly(int slot) {
  const IconRecord& ic = W().Icon();
  UndoLevel[0][slot] = {ic.BitCount, ic.Width, ic.Height};
  WriteLevels(slot, 0, 0);
}

void SaveLevel(int slot) {
  Workspace& w = W();
  UndoStateRecord& st = UndoState[slot];
  // The index takes the level once its files are written, in one write.
  RecordFile::Batch index(IconFileList());
  const int16_t edited = w.EditedSinceUndo[slot];
  w.EditedSinceUndo[slot] = kFalse;
  ClampState(st);
  if (st.TopLevel == kUndoLevels && st.CurLevel == kUndoLevels) PruneLevels(slot);
  else ++st.CurLevel;
  st.TopLevel = st.CurLevel;
  const int level = st.CurLevel;

  const IconRecord ic = w.Icon();
  UndoLevel[level][slot] = {ic.BitCount, ic.Width, ic.Height};
  const QString base = UndoBaseName(slot, level);
  DocCalls().SettleChannelView();  // a level keeps the real colours, never a channel view
  // The one-step copy is what the canvas shows, whether or not the level's
  // files can be written: a paste floats over it.
  w.ImageUndoImage.Assign(w.Pic_Image.Image());
  w.ImageUndoMask.Assign(w.Pic_Mask.Image());
  // The level counts only once every file of it is whole on disk.
  bool whole = CheckWorkingStep(MakeScratchFolder(UndoFolder()), UndoFolder()) &&
               WriteLevelFile(base + "-Img.bmp", WriteScratchBmp24(base + "-Img.bmp", w.Pic_Image)) &&
               WriteLevelFile(base + "-Msk.bmp", WriteScratchBmp24(base + "-Msk.bmp", w.Pic_Mask)) &&
               WriteLevelFile(SourceFile(base), WriteUndoSource(SourceFile(base), CurrentUndoSource())) &&
               WriteLevelFile(base + ".pal", WriteLevelPalette(base + ".pal"));
  if (ic.BitCount == 32) {
    DocCalls().SaveGetAlphaFile(QStringLiteral("SAVE"), false);
    // The level keeps the alpha picture that the alpha file holds.
    whole = whole && WriteLevelFile(base + "-Alp.bmp", WriteScratchBmp24(base + "-Alp.bmp", w.Pic_TempXP));
  } else {
    whole = whole && CheckWorkingStep(RemoveScratchFile(base + "-Alp.bmp"), base + "-Alp.bmp");
  }
  if (!whole) {
    // No level: the store is as it was before it (the levels a pruning
    // dropped stay dropped), and what the canvas shows stays unkept.
    st.CurLevel = st.TopLevel = static_cast<uint8_t>(level - 1);
    UndoLevel[level][slot] = UndoLevelRecord{};
    w.EditedSinceUndo[slot] = edited;
    g_unkept[static_cast<size_t>(slot)] = true;
    WriteState(slot);
    CheckIndex(index.End());
    ShowUndoRedoCount();
    return;
  }
  g_unkept[static_cast<size_t>(slot)] = false;
  g_unreadable[static_cast<size_t>(slot)][static_cast<size_t>(level)] = false;
  st.LevelsSaved = kTrue;
  SlotLevelKept(slot);

  WriteMarker("SAVE");
  WriteState(slot);
  WriteLevels(slot, level, level);

  SetUndoItem(true);
  SetRedoItem(false);
  CheckIndex(index.End());
  TailT1();
}

// Pictures read whole (ReadPictures) become the slot's: its size and
// depth, the working pictures and the stores, its alpha file; the canvas,
// preview and thumbnail show them.
void ShowPictures(int slot, const UndoLevelRecord& rec, const QImage& img, const QImage& msk,
                  const std::optional<QImage>& alp, const QByteArray& alpBytes) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (ic.BitCount != rec.BitCount) {
    ic.BitCount = rec.BitCount;
    DocCalls().SetColorPalette(false, false);
    const bool wasLoading = w.IsLoading;
    w.IsLoading = true;
    DocCalls().SetComboSizeColor();
    w.IsLoading = wasLoading;
  }
  const bool sizeChanged = ic.Width != rec.Width || ic.Height != rec.Height;
  SizeSetByCode = sizeChanged;
  ic.Width = rec.Width;
  ic.Height = rec.Height;
  DocCalls().SetPicSize(QStringLiteral("3"));

  w.ImageUndoImage.Assign(img);
  w.ImageUndoMask.Assign(msk);
  w.ImageImageTemp[slot].Assign(img);
  w.ImageMaskTemp[slot].Assign(msk);
  w.Pic_Image.Assign(img);
  w.Pic_Mask.Assign(msk);
  ForceFrameRedraw = true;

  if (ic.BitCount == 32) {
    // The level's alpha file, copied from the bytes read above.
    const QString alphaFile = AlphaFileName(slot);
    NoteAlphaFileWrite(slot, CheckWorkingWrite(WriteScratchFile(alphaFile, alpBytes), alphaFile, WorkingArea::Records),
                       *alp);
    DocCalls().SetXpCopySize();
    w.Pic_TempXP.Assign(*alp);
    DocCalls().SyncXpCopy(2);
    DocCalls().SaveGetAlphaFile(QStringLiteral("GET"), false);
  }

  int x1 = 0, y1 = 0, x2 = ic.Width - 1, y2 = ic.Height - 1;
  DocCalls().RefreshRegion(x1, y1, x2, y2);
  DocCalls().UpdatePreview(true, false);
  DocCalls().UpdateIconImageThumb();
  if (sizeChanged) {
    DocCalls().SetComboSizeColor();
    SizeSetByCode = false;
  }
  ForceFrameRedraw = false;
}

void GetLevel(int slot, bool direction) {
  Workspace& w = W();
  UndoStateRecord& st = UndoState[slot];
  if (st.TopLevel == 0) return;
  ClampState(st);
  int level = st.CurLevel;
  if (!direction) {
    if (g_unkept[static_cast<size_t>(slot)]) {
      // The "SAVE" before this Undo could not keep the canvas either.
      SayWorkingWriteFailure();
      return TailT0(level);
    }
    if (level <= 1) return TailT0(level);
    level = NextReadableLevel(slot, level, -1);
    if (level == 0) return TailT0(st.CurLevel);
  } else {
    if (st.CurLevel >= st.TopLevel) return TailT0(level);
    if (w.EditedSinceUndo[slot]) {
      // The icon was edited after the last Undo: that edit starts a new line
      // of levels, as a new level would, and Redo must not throw it away.
      st.TopLevel = st.CurLevel;
      return TailT0(level);
    }
    level = NextReadableLevel(slot, level, +1);
    if (level == 0) return TailT0(st.CurLevel);
  }

  // Everything the level needs is read and checked before anything changes.
  const QString base = UndoBaseName(slot, level);
  const UndoLevelRecord rec = UndoLevel[level][slot];
  std::optional<QImage> img, msk, alp;
  QByteArray alpBytes;
  if (!ReadLevelPictures(slot, level, img, msk, alp, alpBytes)) {
    MsgBox(QString::fromLatin1(kLevelMissingNotice), MsgButtons::Ok, MsgIcon::Exclamation);
    return TailT0(st.CurLevel);
  }
  const std::optional<UndoSource> source = ReadUndoSource(SourceFile(base));
  // A level of the slot's animation brings back the frame it was taken
  // from; the frame the canvas leaves keeps what the canvas shows first, as
  // the builder's opening keeps it.  A frame the animation no longer has is
  // where Undo and Redo stop.
  const int frame = LevelFrame(source);
  if (frame < 0) return TailT0(st.CurLevel);
  if (frame > 0 && w.Icon().Kind == 2 && frame != AniFrameNumber(slot, CanvasFrameId(slot)) &&
      !DocCalls().KeepCanvasInFrame())
    return TailT0(st.CurLevel);

  ShowPictures(slot, rec, *img, *msk, alp, alpBytes);
  SaveGetUndoPalette(base, QStringLiteral("GET"));
  RestoreUndoSource(source);
  g_unkept[static_cast<size_t>(slot)] = false;
  TailT0(level);
  if (source) SlotDocumentBack(slot, source->Document);
}

}  // namespace

void ResetUndoStore() {
  UndoState.fill(UndoStateRecord{});
  for (auto& row : UndoLevel) row.fill(UndoLevelRecord{});
  AutoDeleteUndo = true;
  AutoSaveUndo = true;
  ForceFrameRedraw = false;
  SizeSetByCode = false;
  g_caption.reset();
  g_dropped.Flush();
  g_unkept.fill(false);
  for (auto& levels : g_unreadable) levels.fill(false);
  for (auto& alpha : g_alphaNotInFile) alpha.reset();
  ResetWorkingWrites();
  ResetUndoView();
}

QString UndoFolder() { return AppFolder() + QStringLiteral("/UndoTemp/"); }

QString UndoBaseName(int slot, int level) {
  return UndoFolder() + QString::number(slot) + QLatin1Char('-') + QString::number(level);
}

bool UndoLevelReadable(int slot, int level) {
  if (slot < 0 || slot >= kSlots || level < 1 || level > kUndoLevels) return false;
  std::optional<QImage> img, msk, alp;
  QByteArray alpBytes;
  return ReadLevelPictures(slot, level, img, msk, alp, alpBytes);
}

namespace {

// A picture of a level that is there: whole when it is as long as the
// store writes it for the level's size, else read to tell.
enum class LevelFile { Whole, Missing, Damaged, OtherSize };
LevelFile LevelPicture(const QString& path, const UndoLevelRecord& rec) {
  const QFileInfo fi(path);
  if (!fi.exists()) return LevelFile::Missing;
  const qint64 stride = (qint64{rec.Width} * 3 + 3) & ~qint64{3};
  if (fi.isFile() && fi.size() == 54 + stride * rec.Height) return LevelFile::Whole;
  const auto picture = ReadBmp(path);
  if (!picture) return LevelFile::Damaged;
  return picture->size() == QSize(rec.Width, rec.Height) ? LevelFile::Whole : LevelFile::OtherSize;
}

}  // namespace

bool UndoIndexCutShort() {
  RecordFile& f = IconFileList();
  const int64_t end = f.Length();
  if (f.ReadBytes(kMarkerPos, 4) != QByteArray("SAVE")) return false;
  // A slot's state is written with the record of its top level or after it.
  for (int s = 0; s < kSlots; ++s) {
    const UndoStateRecord stored = StateFromBytes(f.ReadBytes(StatePos(s), kStateBytes));
    const int top = std::min<int>(stored.TopLevel, kUndoLevels);
    if (stored.LevelsSaved && end < LevelPos(top, s) + kLevelBytes - 1) return true;
  }
  return false;
}

void FindUnreadableLevels() {
  for (int slot = 0; slot < kSlots; ++slot) {
    UndoStateRecord& st = UndoState[slot];
    ClampState(st);
    auto& unreadable = g_unreadable[static_cast<size_t>(slot)];
    unreadable.fill(false);
    for (int k = 1; k <= st.TopLevel; ++k) {
      const QString base = UndoBaseName(slot, k);
      const UndoLevelRecord rec = UndoLevel[k][slot];
      bool lost = !ValidLevelRecord(rec);
      for (const char* suffix : {"-Img.bmp", "-Msk.bmp", "-Alp.bmp"}) {
        if (rec.BitCount != 32 && std::strcmp(suffix, "-Alp.bmp") == 0) continue;
        const LevelFile state = LevelPicture(base + suffix, rec);
        if (state == LevelFile::Damaged) NoteDamagedWorkingFile(base + suffix);
        lost = lost || state != LevelFile::Whole;
      }
      // Read as missing: the palette stays as it is, the level comes back
      // untitled.
      const QFileInfo palette(base + ".pal");
      if (palette.exists() && palette.size() != kPalBytes) NoteDamagedWorkingFile(palette.filePath());
      if (QFileInfo::exists(SourceFile(base)) && !ReadUndoSource(SourceFile(base))) NoteDamagedWorkingFile(SourceFile(base));
      unreadable[static_cast<size_t>(k)] = lost;
    }
  }
  ShowUndoRedoCount();
}

QString AlphaFileName(int slot) { return AppFolder() + QStringLiteral("/Alpha-") + QString::number(slot) + ".bmp"; }

void NoteAlphaFileWrite(int slot, bool written, const QImage& alpha) {
  if (slot < 0 || slot >= kSlots) return;
  auto& kept = g_alphaNotInFile[static_cast<size_t>(slot)];
  if (written) kept.reset();
  else kept = alpha;
}

void RemoveAlphaFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  QFile::remove(AlphaFileName(slot));
  g_alphaNotInFile[static_cast<size_t>(slot)].reset();
}

std::optional<QImage> AlphaNotInFile(int slot) {
  if (slot < 0 || slot >= kSlots) return std::nullopt;
  return g_alphaNotInFile[static_cast<size_t>(slot)];
}

std::optional<QImage> ReadSlotAlpha(int slot) {
  if (auto kept = AlphaNotInFile(slot)) return kept;
  return ReadBmp(AlphaFileName(slot));
}

QString GetAlphaUndoFileName() {
  const int slot = W().CurIndex;
  return UndoBaseName(slot, UndoState[slot].CurLevel) + QStringLiteral("-Alp.bmp");
}

namespace {
int g_blockWork = 0;  // FloatingBlockWork holders
}  // namespace

FloatingBlockWork::FloatingBlockWork() { ++g_blockWork; }
FloatingBlockWork::~FloatingBlockWork() { --g_blockWork; }

void SaveGetUndo(const QString& modeText, bool direction, bool recordOnly) {
  if (UndoSuspended) return;
  try {
    Workspace& w = W();
    const QString mode = modeText.toUpper();
    const bool save = mode == QLatin1String("SAVE");
    // A block floats over the working pictures of the shown slot only; a
    // level taken of another slot's stores leaves it alone.
    if (save && !recordOnly && w.CurIndex == w.WorkingSlot) {
      // A level holds the picture the slot holds, never an effect's preview.
      DocCalls().TakeOffEffectPreview();
      if (g_blockWork == 0) {
        const FloatingBlockWork settling;
        DocCalls().SettleFloatingBlock();
      }
    }
    if (AniEditing) return;
    const int slot = w.CurIndex;
    const UndoStateRecord& st = UndoState[slot];
    // Nothing changed since the last level: no new level (never at level 0
    // or 1).
    // A canvas that the last "SAVE" could not keep is tried again.
    if (save && st.TopLevel > 0 && !w.EditedSinceUndo[slot] && st.CurLevel > 1 && !g_unkept[static_cast<size_t>(slot)])
      return;
    if (mode == QLatin1String("GET")) {
      // An Undo while a typed text block floats drops the block instead.
      if (!direction && DocCalls().DropTextBlock()) TailT0(st.CurLevel);
      else GetLevel(slot, direction);
    } else if (save) {
      if (recordOnly) SaveRecordOnly(slot);
      else SaveLevel(slot);
    }
  } catch (const std::exception&) {
    // A failure leaves the store where it got to; nothing is reported.
  }
}

bool CanvasUnkept(int slot) { return slot >= 0 && slot < kSlots && g_unkept[static_cast<size_t>(slot)]; }

bool ShowUnkeptPictures(const QString& image, const QString& mask, const QString& alpha, const QString& palette,
                        const UndoLevelRecord& size) {
  Workspace& w = W();
  const int slot = w.CurIndex;
  std::optional<QImage> img, msk, alp;
  QByteArray alpBytes;
  if (!ReadPictures(size, image, mask, alpha, img, msk, alp, alpBytes)) return false;
  ShowPictures(slot, size, *img, *msk, alp, alpBytes);
  ReadLevelPalette(palette);
  // Kept in no level: Undo keeps them first, and goes nowhere until it can.
  g_unkept[static_cast<size_t>(slot)] = true;
  w.EditedSinceUndo[slot] = kTrue;
  TailT0(UndoState[slot].CurLevel);
  return true;
}

void MarkEditedSinceUndo() {
  Workspace& w = W();
  const int slot = w.CurIndex;
  w.EditedSinceUndo[slot] = kTrue;
  NoteSlotsShown();
  UndoStateRecord& st = UndoState[slot];
  if (st.CurLevel >= st.TopLevel) {
    ShowUndoRedoCount();  // the edit is one more step back
    return;
  }
  st.TopLevel = st.CurLevel;
  SetRedoItem(false);
  TailT1();
  WriteState(slot);
  CheckIndex(IconFileList().WriteResult());
}

void SaveGetUndoPalette(const QString& base, const QString& mode) {
  const QString path = base + QStringLiteral(".pal");
  if (mode == QLatin1String("SAVE")) {
    WriteLevelFile(path, WriteLevelPalette(path));
    return;
  }
  ReadLevelPalette(path);
}

void ReadLevelPalette(const QString& path) {
  Workspace& w = W();
  QFile f(path);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return;
  const QByteArray b = f.read(kPalBytes);
  if (b.size() < kPalBytes) return;  // a cut-off file leaves the palette as it is
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  const auto count = static_cast<int32_t>(GetLE32(p + kPalCountAt));
  if (count < 0 || count > 256) return;
  PaletteRow& row = w.Palette();
  for (int k = 0; k < kPalEntries; ++k) row[k] = static_cast<int32_t>(GetLE32(p + 4 * k));
  w.Icon().ColorsUsed = count;
  DocCalls().SetColorPalette(false, false);
}

void ShowUndoRedoCount() {
  const Workspace& w = W();
  const UndoStateRecord& st = UndoState[w.CurIndex];
  const int slot = w.CurIndex;
  int undo = 0, redo = 0;
  // Only the levels Undo and Redo can reach count: each stops at the first
  // level of a frame the animation no longer has.  An edit since the last
  // level is a step of its own: Undo keeps it as a level first and then goes
  // back to the current one (at the only level 1 too), unless no level
  // could keep it and no working file could be written since (once one
  // could, Undo keeps it first as any other).
  if (st.UndoEnabled) {
    const bool kept = !g_unkept[static_cast<size_t>(slot)] || !WorkingWritesFailing();
    const bool keepsFirst = (st.CurLevel == 1 && st.TopLevel == 1) ||
                            (st.CurLevel > 1 && w.EditedSinceUndo[slot] && kept);
    if (!keepsFirst || LevelReachable(slot, st.CurLevel)) {
      // Kept first, an edit over a level that cannot come back goes on to
      // the one below it.
      undo = keepsFirst && !Unreadable(slot, st.CurLevel) ? 1 : 0;
      for (int k = NextReadableLevel(slot, st.CurLevel, -1); k >= 1 && LevelReachable(slot, k);
           k = NextReadableLevel(slot, k, -1))
        ++undo;
    }
  }
  if (st.RedoEnabled)
    for (int k = NextReadableLevel(slot, st.CurLevel, +1); k >= 1 && LevelReachable(slot, k);
         k = NextReadableLevel(slot, k, +1))
      ++redo;
  QString u = QString::number(std::max(undo, 0)), r = QString::number(std::max(redo, 0));
  int digits = 0;
  if (u.size() == 3 || r.size() == 3) digits = 3;
  else if (u.size() == 1 || r.size() == 1) digits = 2;
  u = u.rightJustified(digits, QLatin1Char('0'));
  r = r.rightJustified(digits, QLatin1Char('0'));
  SetUndoLabels(QStringLiteral("Undo: ") + u, QStringLiteral("Redo: ") + r);
}

void ResetUndoLevels(bool reset, bool skipReload) {
  const int s = W().CurIndex;
  if (reset) {
    UndoStateRecord& st = UndoState[s];
    g_unkept[static_cast<size_t>(s)] = false;
    st.CurLevel = st.TopLevel = 0;
    st.UndoEnabled = st.RedoEnabled = kFalse;
  }
  if (s == 0) UndoIndexFile(QStringLiteral("Get"), 0, 0);
  SetUndoItem(UndoState[s].UndoEnabled != 0);
  SetRedoItem(UndoState[s].RedoEnabled != 0);
  ShowUndoRedoCount();
  if (!skipReload) UndoIndexFile(QStringLiteral("Get"), static_cast<uint8_t>(s), static_cast<uint8_t>(s));
  // Levels the index gave back are still those of the slot's picture.
  if (reset && UndoState[s].TopLevel == 0) SlotLevelsDropped(s, kUndoLevels);
}

void UndoIndexFile(const QString& modeText, uint8_t firstSlot, uint8_t lastSlot) {
  RecordFile& f = IconFileList();
  RecordFile::Batch whole(f);
  const QString mode = modeText.toUpper();
  if (mode == QLatin1String("SAVE")) {
    WriteMarker("SAVE");
    for (int s = 0; s < kSlots; ++s) {
      ClampState(UndoState[s]);
      WriteLevels(s, 0, UndoState[s].TopLevel);
    }
    for (int s = 0; s < kSlots; ++s) WriteState(s);
    CheckIndex(whole.End());
  } else if (mode == QLatin1String("GET")) {
    if (f.ReadBytes(kMarkerPos, 4) != QByteArray("SAVE")) return;
    for (int s = firstSlot; s <= lastSlot && s < kSlots; ++s) {
      UndoStateRecord stored = StateFromBytes(f.ReadBytes(StatePos(s), kStateBytes));
      if (!stored.LevelsSaved || stored.TopLevel <= UndoState[s].TopLevel) continue;
      ClampState(stored);
      UndoState[s] = stored;
      const QByteArray b = f.ReadBytes(LevelPos(0, s), kLevelBytes * kLevelsPerSlot);
      const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
      for (int k = 0; k < kLevelsPerSlot; ++k) UndoLevel[k][s] = LevelFromBytes(p + kLevelBytes * k);
    }
  } else if (mode == QLatin1String("KILL")) {
    WriteMarker("KILL");
    for (int s = 0; s < kSlots; ++s) {
      ClampState(UndoState[s]);
      for (int k = 0; k <= UndoState[s].TopLevel; ++k) UndoLevel[k][s] = UndoLevelRecord{};
      WriteLevels(s, 0, UndoState[s].TopLevel);
    }
    for (int s = 0; s < kSlots; ++s) {
      UndoState[s] = UndoStateRecord{};
      g_unreadable[static_cast<size_t>(s)].fill(false);
      SlotLevelsDropped(s, kUndoLevels);
      WriteState(s);
    }
    CheckIndex(whole.End());
  }
}

void ForgetUnsavedLevelNames(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  for (int k = 1; k <= std::min<int>(UndoState[slot].TopLevel, kUndoLevels); ++k) {
    const QString file = SourceFile(UndoBaseName(slot, k));
    std::optional<UndoSource> source = ReadUndoSource(file);
    if (!source || !source->File.Changed) continue;
    ForgetUnsavedName(*source);
    CheckWorkingWrite(WriteUndoSource(file, *source), file, WorkingArea::Levels);
  }
}

void CarryLevelNames(int afterLevel, const QString& folder, const QString& name, const FileContent& written) {
  const int slot = W().CurIndex;
  const UndoSource now = CurrentUndoSource();
  for (int k = std::max(afterLevel, 0) + 1; k <= std::min<int>(UndoState[slot].TopLevel, kUndoLevels); ++k) {
    const QString file = SourceFile(UndoBaseName(slot, k));
    std::optional<UndoSource> source = ReadUndoSource(file);
    // Up to the current level the levels above afterLevel are the picture's.
    // Above it, Redo's levels are until the first of another picture (after
    // a New, an open or an import that Undo went back past), which keeps
    // its name, as do those above it.
    if (k > UndoState[slot].CurLevel && (!source || source->Document != now.Document)) break;
    if (!source || source->File.FileName != now.File.FileName || source->File.FilePath != now.File.FilePath ||
        source->Kind != now.Kind || source->AniStore != now.AniStore)
      continue;
    source->File.FileName = name;
    source->File.FilePath = folder;
    source->File.Changed = kTrue;
    source->Seen = written;
    CheckWorkingWrite(WriteUndoSource(file, *source), file, WorkingArea::Levels);
  }
}

void LevelsLoseFile(int slot, int fromLevel, const QString& path) {
  if (slot < 0 || slot >= kSlots || path.isEmpty()) return;
  const QString lost = QDir::cleanPath(path);
  for (int k = std::max(fromLevel, 1); k <= std::min<int>(UndoState[slot].TopLevel, kUndoLevels); ++k) {
    const QString file = SourceFile(UndoBaseName(slot, k));
    std::optional<UndoSource> source = ReadUndoSource(file);
    if (!source || source->File.FileName == QLatin1String("Untitled") ||
        QDir::cleanPath(source->File.FilePath + source->File.FileName) != lost)
      continue;
    // Kind and frame store stay: a level of the slot's animation still
    // shows its frame.
    source->File.FileName = QStringLiteral("Untitled");
    source->File.Changed = kTrue;
    source->Source = IconSourceRecord{};
    source->Seen = FileContent{};
    CheckWorkingWrite(WriteUndoSource(file, *source), file, WorkingArea::Levels);
  }
}

void WaitForDroppedLevels() { g_dropped.Flush(); }

// Deletes what the folder holds of the level files above each slot's top,
// names compared without regard to case; one listing instead of a try at
// every name of every slot and level.
void KillOverUndoFile() {
  static const QRegularExpression levelFile(QStringLiteral("^(\\d+)-(\\d+)(-Img\\.bmp|-Msk\\.bmp|-Alp\\.bmp|\\.pal|-Src\\.dat)$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QDir folder(UndoFolder());
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    // A level file whose write a kill cut short.
    if (name.endsWith(QLatin1String(kScratchSuffix), Qt::CaseInsensitive)) {
      RemoveFile(folder.filePath(name));
      continue;
    }
    const QRegularExpressionMatch m = levelFile.match(name);
    if (!m.hasMatch()) continue;
    bool slotOk = false, levelOk = false;
    const int s = m.captured(1).toInt(&slotOk);
    const int k = m.captured(2).toInt(&levelOk);
    // Only the names the store itself writes: no leading zeros.
    if (!slotOk || !levelOk || QString::number(s) != m.captured(1) || QString::number(k) != m.captured(2)) continue;
    if (s >= kSlots || k <= UndoState[s].TopLevel || k > kUndoLevels) continue;
    RemoveFile(folder.filePath(name));
  }
  DeleteAllDropped();
}

void SetOptions(bool read) {
  // Written whole to a new file that takes the old one's place, flushed as
  // every setting is: a kill leaves the old choice or the new one.
  RecordFile f;
  f.OpenWhole(AppFolder() + QStringLiteral("/Options.cfg"));
  if (read) {
    if (f.Length() <= 1) {
      AutoDeleteUndo = AutoSaveUndo = true;
    } else {
      const QByteArray b = f.ReadBytes(1, 4);
      const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
      AutoDeleteUndo = GetLE16(p) != 0;
      AutoSaveUndo = GetLE16(p + 2) != 0;
    }
    return;
  }
  QByteArray b(4, '\0');
  PutLE16(b, 0, VbBool(AutoDeleteUndo));
  PutLE16(b, 2, VbBool(AutoSaveUndo));
  f.WriteSetting(1, b);
}

QString WindowCaption() {
  if (g_captionGet) return g_captionGet();
  return g_caption ? *g_caption : CaptionFor(W().CurIndex);
}

void SetWindowCaption(const QString& caption) {
  // The title stays on the slot the held window shows.
  if (WindowHeld()) return;
  if (g_captionSet) {
    g_captionSet(caption);
    return;
  }
  if (caption == CaptionFor(W().CurIndex)) g_caption.reset();
  else g_caption = caption;
}

void SetWindowCaptionHooks(std::function<QString()> get, std::function<void(const QString&)> set) {
  g_captionGet = std::move(get);
  g_captionSet = std::move(set);
}

}  // namespace gly
