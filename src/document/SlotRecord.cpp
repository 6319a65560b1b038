#include "document/SlotRecord.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "document/AniEditState.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "document/FileMenuState.h"
#include "document/MenuState.h"
#include "document/SettingsRecords.h"
#include "document/ShownSlots.h"
#include "document/Undo.h"
#include "document/UndoSource.h"
#include "document/WorkingWrites.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

std::array<uint32_t, kSlots> g_documentCount{};
std::array<int, kSlots> g_firstLevel{};
std::array<int64_t, kSlots> g_document{};
// Per slot, the number its -Doc.dat holds as this run wrote it (0: none).
std::array<int64_t, kSlots> g_documentKept{};
// Per slot, the number the restore gave the picture it showed when the run
// that ended left no readable record of it (0: none).
std::array<int64_t, kSlots> g_startUnknown{};
std::array<bool, kSlots> g_writtenOver{};
std::array<uint32_t, kSlots> g_ownWrites{};
std::array<KnownSlotFile, kSlots> g_known{};
// The slot whose own save is under way (SlotOwnSave), or -1.
int g_ownSave = -1;
// Per slot, the bytes of each file (by the slot's name of it) that the
// slot itself read into its pictures or wrote, or that an undo level of
// it had seen there, the latest last: what the slot may write over
// unasked.  A save by another slot or another program adds nothing.
std::array<QHash<QString, QList<FileContent>>, kSlots> g_seen{};
// The files of each slot's seen store, the one last seen at the end.
std::array<QStringList, kSlots> g_seenFiles{};
// Enough for every level a slot keeps: of contents per file, and of files
// (each level names one, and the slot its own).
constexpr qsizetype kSeenPerFile = 128;
constexpr qsizetype kSeenFiles = kUndoLevels + 1;
// A digest is a few dozen bytes; a path no longer than a file system takes.
constexpr qsizetype kSeenDigestBytes = 64;
constexpr qsizetype kSeenPathChars = 4096;
const QByteArray kSeenMagic("SEN1");

QString SeenStorePath(int slot) { return UndoFolder() + QString::number(slot) + QStringLiteral("-Seen.dat"); }

const QByteArray kDocumentMagic("DOC1");
constexpr qsizetype kDocumentBytes = 12;

QString DocumentStorePath(int slot) { return UndoFolder() + QString::number(slot) + QStringLiteral("-Doc.dat"); }

// The number of the slot's picture goes to disk with its levels (nothing
// for none).  A file that cannot be written is said; this run goes on with
// the number in memory.
void KeepDocument(int slot) {
  const QString path = DocumentStorePath(slot);
  const int64_t id = g_document[static_cast<size_t>(slot)];
  g_documentKept[static_cast<size_t>(slot)] = 0;
  if (id == 0) {
    if (QFileInfo::exists(path)) CheckWorkingStep(RemoveScratchFile(path), path);
    return;
  }
  if (!CheckWorkingStep(MakeScratchFolder(UndoFolder()), UndoFolder())) return;
  QByteArray b = kDocumentMagic + QByteArray(8, '\0');
  qToLittleEndian<qint64>(id, b.data() + kDocumentMagic.size());
  if (CheckWorkingWrite(WriteScratchFile(path, b), path, WorkingArea::Levels))
    g_documentKept[static_cast<size_t>(slot)] = id;
}

// A slot without levels needs no -Doc.dat until it takes one: a run that
// keeps no level leaves no undo data.  One of an earlier run goes.
void KeepDocumentOfLevels(int slot) {
  if (UndoState[slot].TopLevel > 0) {
    KeepDocument(slot);
    return;
  }
  g_documentKept[static_cast<size_t>(slot)] = 0;
  const QString path = DocumentStorePath(slot);
  if (QFileInfo::exists(path)) CheckWorkingStep(RemoveScratchFile(path), path);
}

// What the slot's -Doc.dat holds: 0 when there is none, or when it cannot
// be read (which is named).
int64_t ReadDocument(int slot) {
  const QString path = DocumentStorePath(slot);
  if (!QFileInfo(path).isFile()) return 0;
  QByteArray b;
  const bool read = ReadWholeFile(path, b, kDocumentBytes) && b.size() == kDocumentBytes && b.startsWith(kDocumentMagic);
  const int64_t id = read ? qFromLittleEndian<qint64>(b.constData() + kDocumentMagic.size()) : 0;
  if (id == 0) NoteDamagedWorkingFile(path);
  return id;
}

// The number a level keeps of the slot's picture it is of; nothing for a
// level whose record cannot be read.
std::optional<int64_t> LevelDocument(int slot, int level) {
  const std::optional<UndoSource> source = ReadUndoSource(UndoBaseName(slot, level) + QStringLiteral("-Src.dat"));
  if (!source) return std::nullopt;
  return source->Document;
}

// The level is of the slot's picture `id`.
void MarkLevelDocument(int slot, int level, int64_t id) {
  const QString file = UndoBaseName(slot, level) + QStringLiteral("-Src.dat");
  std::optional<UndoSource> source = ReadUndoSource(file);
  if (!source || source->Document == id) return;
  source->Document = id;
  CheckWorkingWrite(WriteUndoSource(file, *source), file, WorkingArea::Levels);
}

QByteArray EncodeSeen(int slot) {
  QByteArray b;
  QDataStream out(&b, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out.writeRawData(kSeenMagic.constData(), 4);
  const QStringList& files = g_seenFiles[static_cast<size_t>(slot)];
  const auto& seen = g_seen[static_cast<size_t>(slot)];
  out << static_cast<quint32>(files.size());
  for (const QString& path : files) {
    const QList<FileContent> contents = seen.value(path);
    out << path << static_cast<quint32>(contents.size());
    for (const FileContent& c : contents) out << c.size << c.digest;
  }
  return b;
}

// The slot's seen store goes to disk with its undo levels: a later run's
// slot that Undo gives a name back to has seen what this run's slot saw.
// A store that cannot be written is said; this run goes on with the one in
// memory.
void KeepSeen(int slot) {
  const QString path = SeenStorePath(slot);
  if (!CheckWorkingStep(MakeScratchFolder(UndoFolder()), UndoFolder())) return;
  CheckWorkingWrite(WriteScratchFile(path, EncodeSeen(slot)), path, WorkingArea::Levels);
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }

// A number no level of the slot has yet; never 0, which stands for no
// number.
int64_t NewDocumentId() { return static_cast<int64_t>(QRandomGenerator::global()->generate64() >> 1) | 1; }

// The slot shows a picture of its own from now on: the levels up to the
// current one are of the pictures before it.
void BeginPicture(int slot) {
  g_firstLevel[static_cast<size_t>(slot)] = UndoState[slot].CurLevel;
  g_document[static_cast<size_t>(slot)] = NewDocumentId();
}

QString SlotPath(const OpenFileRecord& f) {
  if (f.FileName == QLatin1String("Untitled")) return QString();
  return QDir::cleanPath(f.FilePath + f.FileName);
}

// The slot's file holds `content` as the program read or wrote it now.
void Know(int slot, const QString& path, const FileContent& content) {
  g_known[static_cast<size_t>(slot)] = {path, content};
}

// The slot read `path` into its pictures, or wrote it, and it held
// `content` then.
void See(int slot, const QString& path, const FileContent& content) {
  if (path.isEmpty() || !content.known()) return;
  auto& store = g_seen[static_cast<size_t>(slot)];
  QStringList& files = g_seenFiles[static_cast<size_t>(slot)];
  QList<FileContent>& seen = store[path];
  const bool known = seen.removeAll(content) > 0;
  seen.append(content);
  if (seen.size() > kSeenPerFile) seen.removeFirst();
  files.removeAll(path);
  files.append(path);
  if (files.size() > kSeenFiles) store.remove(files.takeFirst());
  // Only what was not seen before changes what a later run may write.
  if (!known) KeepSeen(slot);
}

bool Seen(int slot, const QString& path, const FileContent& content) {
  const auto& seen = g_seen[static_cast<size_t>(slot)];
  const auto it = seen.constFind(path);
  return it != seen.constEnd() && it->contains(content);
}

// What the slot's file holds now, as the program learns it.
void KnowOwnFileNow(int slot) {
  const QString path = SlotPath(W().OpenFiles[slot]);
  Know(slot, path, path.isEmpty() ? FileContent{} : ContentOfFile(path));
}

// `content` is read from the file when the caller has not, and only once a
// slot names it: most files written (an export, a test cursor) are no
// slot's.  Whether a slot names the file.
bool SlotsLoseFileHolding(const QString& written, std::optional<FileContent> content, int owner) {
  Workspace& w = W();
  bool named = false;
  for (int s = 0; s < kSlots; ++s) {
    const QString path = SlotPath(w.OpenFiles[s]);
    if (path.isEmpty()) continue;
    // A slot that reached the file through a symbolic link or another
    // mount of its folder, or the file through a link another slot named,
    // holds the same file.
    if (path != written && !SameFile(path, written)) continue;
    // Whatever it shows, the program knows what its file holds now.
    if (!content) content = ContentOfFile(written);
    named = true;
    const KnownSlotFile before = g_known[static_cast<size_t>(s)];
    Know(s, path, *content);
    if (s == owner) continue;
    if (Seen(s, path, *content)) {
      // Bytes the slot has seen there itself: writing its pictures over
      // them takes nothing back, also where another save had written over
      // them meanwhile.  The very bytes its file held before change
      // nothing at all for it; other bytes it saw leave its pictures in no
      // file all the same.
      g_writtenOver[static_cast<size_t>(s)] = false;
      if (before.path == path && before.content.known() && before.content == *content) continue;
    } else {
      // Writing its pictures there would take back that save, whether or
      // not the slot has changes of its own: Save and Save all ask its name.
      g_writtenOver[static_cast<size_t>(s)] = true;
    }
    if (s == w.CurIndex) {
      SetIconChanged(true);
    } else {
      w.OpenFiles[s].Changed = kTrue;
      // Save all and the exit offer it again.
      SetFileItemEnabled(4, true);
      SetFileItemEnabled(5, true);
    }
  }
  return named;
}

}  // namespace

QString SlotFilePath(int slot) { return ValidSlot(slot) ? SlotPath(W().OpenFiles[slot]) : QString(); }

const KnownSlotFile& SlotKnownFile(int slot) {
  static const KnownSlotFile none;
  if (!ValidSlot(slot)) return none;
  const KnownSlotFile& known = g_known[static_cast<size_t>(slot)];
  // A read that failed (the file was away, or could not be read for a
  // moment) is tried again: a record without the digest would give the
  // slot back untitled though its file never changed.
  if (known.path != SlotFilePath(slot) || (!known.path.isEmpty() && !known.content.known())) KnowOwnFileNow(slot);
  return known;
}

SlotRecord TakeSlotRecord(int slot) {
  Workspace& w = W();
  SlotRecord r;
  r.File = w.OpenFiles[slot];
  const IconRecord& ic = w.IconInfo[slot + 1];
  r.Kind = ic.Kind;
  r.HotSpotX = ic.HotSpotX;
  r.HotSpotY = ic.HotSpotY;
  r.AniFrame = ic.AniFrame;
  r.AniFrames = ic.AniFrames;
  r.AniScroll = ic.AniScroll;
  r.AniStore = AniStoreId[static_cast<size_t>(slot)];
  r.Source = w.IconSource[slot];
  r.ListPath = SlotListPath[slot];
  r.Listed = SlotMenu(slot + 1).Listed;
  return r;
}

void PutBackSlotRecord(int slot, const SlotRecord& r) {
  if (!ValidSlot(slot)) return;
  Workspace& w = W();
  w.OpenFiles[slot] = r.File;
  IconRecord& ic = w.IconInfo[slot + 1];
  ic.Kind = r.Kind;
  ic.HotSpotX = r.HotSpotX;
  ic.HotSpotY = r.HotSpotY;
  ic.AniFrame = r.AniFrame;
  ic.AniFrames = r.AniFrames;
  ic.AniScroll = r.AniScroll;
  AniStoreId[static_cast<size_t>(slot)] = r.AniStore;
  w.IconSource[slot] = r.Source;
  const int n = slot + 1;
  if (SlotListPath[slot] != r.ListPath) {
    if (r.ListPath.isEmpty()) UnlistSlotEntry(n);
    else ListSlotEntry(n, r.ListPath, true);
  }
  SetSlotMenuListed(n, r.Listed);
  if (slot == w.CurIndex) {
    SetIconChanged(r.File.Changed != 0);
    SetFileItemEnabled(10, r.Source.Taken != 0);
    SetFileItemEnabled(24, r.Source.Taken == 0);
    SetCaption();
  }
  Hooks().ControlsChanged();
}

void SlotDocumentBegins(int slot, bool fromOwnFile) {
  if (!ValidSlot(slot)) return;
  ++g_documentCount[static_cast<size_t>(slot)];
  BeginPicture(slot);
  KeepDocument(slot);
  if (!fromOwnFile) return;
  g_writtenOver[static_cast<size_t>(slot)] = false;
  // The slot read its file into its pictures just now.
  KnowOwnFileNow(slot);
  const KnownSlotFile& known = g_known[static_cast<size_t>(slot)];
  See(slot, known.path, known.content);
}

uint32_t SlotDocumentCount(int slot) { return ValidSlot(slot) ? g_documentCount[static_cast<size_t>(slot)] : 0; }

int SlotDocumentFirstLevel(int slot) {
  if (!ValidSlot(slot)) return 0;
  // Levels taken anew after the slot's levels were cleared all belong to it.
  const int first = g_firstLevel[static_cast<size_t>(slot)];
  return first <= UndoState[slot].CurLevel ? first : 0;
}

int64_t SlotDocumentId(int slot) { return ValidSlot(slot) ? g_document[static_cast<size_t>(slot)] : 0; }

void TakeBackSlotDocument(int slot) {
  if (!ValidSlot(slot)) return;
  int64_t id = ReadDocument(slot);
  // Without the record nothing tells where the shown picture began: a
  // level's number may be that of the picture before it.  The picture is
  // one of its own, from the level it comes back at.
  if (id == 0) id = g_startUnknown[static_cast<size_t>(slot)] = NewDocumentId();
  g_document[static_cast<size_t>(slot)] = id;
}

void FindSlotDocumentStart(int slot) {
  if (!ValidSlot(slot)) return;
  if (const int64_t own = std::exchange(g_startUnknown[static_cast<size_t>(slot)], 0); own != 0) {
    // The level that holds what the slot shows (none for pictures kept in
    // no level) is all that is known of the picture.
    g_document[static_cast<size_t>(slot)] = own;
    const int level = std::min<int>(UndoState[slot].CurLevel, kUndoLevels);
    if (level >= 1 && !CanvasUnkept(slot)) MarkLevelDocument(slot, level, own);
  }
  const int64_t id = g_document[static_cast<size_t>(slot)];
  int first = 0;
  // A level whose record cannot be read names no file: it ends the picture
  // as well as any.
  for (int k = std::min<int>(UndoState[slot].CurLevel, kUndoLevels); k >= 1 && first == 0; --k)
    if (LevelDocument(slot, k) != id) first = k;
  g_firstLevel[static_cast<size_t>(slot)] = first;
}

void BeginRunPictures() {
  for (int s = 0; s < kSlots; ++s) BeginPicture(s);
}

void SlotDocumentBack(int slot, int64_t id) {
  if (!ValidSlot(slot) || id == g_document[static_cast<size_t>(slot)]) return;
  g_document[static_cast<size_t>(slot)] = id;
  FindSlotDocumentStart(slot);
  KeepDocument(slot);
}

void KeepSlotDocuments() {
  for (int s = 0; s < kSlots; ++s) KeepDocumentOfLevels(s);
}

void SlotLevelKept(int slot) {
  if (ValidSlot(slot) && g_documentKept[static_cast<size_t>(slot)] != g_document[static_cast<size_t>(slot)])
    KeepDocument(slot);
}

void SlotLevelsDropped(int slot, int count) {
  if (!ValidSlot(slot)) return;
  int& first = g_firstLevel[static_cast<size_t>(slot)];
  first = std::max(first - count, 0);
}

SlotOwnSave::SlotOwnSave(bool own) : previous_(g_ownSave) { g_ownSave = own ? W().CurIndex : -1; }

SlotOwnSave::~SlotOwnSave() { g_ownSave = previous_; }

void SlotFileReplaced(const QString& written, const FileContent& now) {
  const QString path = QDir::cleanPath(written);
  const int owner = ValidSlot(g_ownSave) ? g_ownSave : -1;
  if (owner >= 0) {
    const QString own = SlotFilePath(owner);
    if (!own.isEmpty() && (own == path || SameFile(own, path))) {
      Know(owner, own, now);
      See(owner, own, now);
      g_writtenOver[static_cast<size_t>(owner)] = false;
    }
  }
  // What the slots know of their files goes into the record kept for a
  // restore.
  if (SlotsLoseFileHolding(path, now, owner)) NoteSlotsShown();
}

void ResetSlotDocuments() {
  g_documentCount.fill(0);
  g_firstLevel.fill(0);
  g_document.fill(0);
  g_startUnknown.fill(0);
  g_documentKept.fill(0);
  g_writtenOver.fill(false);
  g_ownWrites.fill(0);
  g_known.fill(KnownSlotFile{});
  for (auto& seen : g_seen) seen.clear();
  for (auto& files : g_seenFiles) files.clear();
}

std::optional<SlotSeenStore> ParseSlotSeen(const QByteArray& bytes) {
  if (!bytes.startsWith(kSeenMagic)) return std::nullopt;
  QDataStream in(bytes.mid(4));
  in.setVersion(QDataStream::Qt_6_0);
  quint32 files = 0;
  in >> files;
  if (in.status() != QDataStream::Ok || files > kSeenFiles) return std::nullopt;
  SlotSeenStore store;
  for (quint32 f = 0; f < files; ++f) {
    QString path;
    quint32 n = 0;
    in >> path >> n;
    if (in.status() != QDataStream::Ok || path.isEmpty() || path.size() > kSeenPathChars || n > kSeenPerFile)
      return std::nullopt;
    QList<FileContent> contents;
    for (quint32 k = 0; k < n; ++k) {
      FileContent c;
      in >> c.size >> c.digest;
      if (in.status() != QDataStream::Ok || c.size < 0 || c.digest.size() > kSeenDigestBytes) return std::nullopt;
      contents.append(c);
    }
    store.emplace_back(path, contents);
  }
  if (!in.atEnd()) return std::nullopt;
  return store;
}

void ReadSlotsSeen() {
  for (int s = 0; s < kSlots; ++s) {
    const QString path = SeenStorePath(s);
    QByteArray bytes;
    if (!QFileInfo(path).isFile()) continue;
    const std::optional<SlotSeenStore> store =
        ReadWholeFile(path, bytes, 8 << 20) ? ParseSlotSeen(bytes) : std::nullopt;
    if (!store) {
      // What it no longer tells, the slot asks for.
      NoteDamagedWorkingFile(path);
      continue;
    }
    auto& seen = g_seen[static_cast<size_t>(s)];
    QStringList& files = g_seenFiles[static_cast<size_t>(s)];
    // The earlier runs' files come before this run's, in their order.
    QStringList earlier;
    for (const auto& [file, contents] : *store) {
      // What this run saw already counts as the newer.
      QList<FileContent>& list = seen[file];
      QList<FileContent> merged = contents;
      for (const FileContent& c : list) {
        merged.removeAll(c);
        merged.append(c);
      }
      while (merged.size() > kSeenPerFile) merged.removeFirst();
      list = merged;
      if (!files.contains(file) && !earlier.contains(file)) earlier.append(file);
    }
    files = earlier + files;
    while (files.size() > kSeenFiles) seen.remove(files.takeFirst());
  }
}

void ForgetSlotsSeen() {
  for (int s = 0; s < kSlots; ++s) {
    g_seen[static_cast<size_t>(s)].clear();
    g_seenFiles[static_cast<size_t>(s)].clear();
    const QString path = SeenStorePath(s);
    if (QFileInfo::exists(path)) CheckWorkingStep(RemoveScratchFile(path), path);
  }
}

SlotRecordKeeper::SlotRecordKeeper()
    : slot_(W().CurIndex), count_(SlotDocumentCount(slot_)), record_(TakeSlotRecord(slot_)) {}

SlotRecordKeeper::~SlotRecordKeeper() {
  if (kept_ || SlotDocumentCount(slot_) != count_) return;
  PutBackSlotRecord(slot_, record_);
}


void SlotsLoseFile(const QString& path, int owner) {
  SlotsLoseFileHolding(QDir::cleanPath(path), std::nullopt, owner);
  NoteSlotsShown();
}

uint32_t SlotOwnFileWrites(int slot) { return ValidSlot(slot) ? g_ownWrites[static_cast<size_t>(slot)] : 0; }

bool SlotFileWrittenOver(int slot) { return ValidSlot(slot) && g_writtenOver[static_cast<size_t>(slot)]; }

void MarkSlotFileWrittenOver(int slot) {
  if (!ValidSlot(slot)) return;
  g_writtenOver[static_cast<size_t>(slot)] = true;
  NoteSlotsShown();
}

bool SlotMayWriteOwnFile(int slot) {
  if (!ValidSlot(slot) || g_writtenOver[static_cast<size_t>(slot)]) return false;
  const QString path = SlotFilePath(slot);
  if (path.isEmpty()) return true;
  // Nothing there (or nothing that can be read): no bytes to write over.
  const FileContent now = ContentOfFile(path);
  return !now.known() || Seen(slot, path, now);
}

bool SlotSawKnownFile(int slot) {
  if (!ValidSlot(slot) || g_writtenOver[static_cast<size_t>(slot)]) return false;
  const KnownSlotFile& known = SlotKnownFile(slot);
  return known.path.isEmpty() || !known.content.known() || Seen(slot, known.path, known.content);
}

FileContent SlotSeenOfOwnFile(int slot) {
  if (!ValidSlot(slot)) return {};
  const auto& seen = g_seen[static_cast<size_t>(slot)];
  const auto it = seen.constFind(SlotFilePath(slot));
  return it == seen.constEnd() || it->isEmpty() ? FileContent{} : it->last();
}

void SlotSawOwnFileAs(int slot, const FileContent& content) {
  if (ValidSlot(slot)) See(slot, SlotFilePath(slot), content);
}

bool SlotSawFileAsItIsNow(int slot, const QString& path) {
  return !path.isEmpty() && SlotSawFileHold(slot, path, ContentOfFile(path));
}

bool SlotSawFileHold(int slot, const QString& path, const FileContent& content) {
  return ValidSlot(slot) && !path.isEmpty() && content.known() && Seen(slot, QDir::cleanPath(path), content);
}

void SlotFindsOwnFileOnRestore(int slot, bool writtenOver) {
  if (!ValidSlot(slot)) return;
  const QString path = SlotFilePath(slot);
  const FileContent content = path.isEmpty() ? FileContent{} : ContentOfFile(path);
  Know(slot, path, content);
  // Those bytes were another slot's save: seeing them now would let Save,
  // or a level taken from now on, write over that save unasked.
  if (writtenOver) MarkSlotFileWrittenOver(slot);
  else See(slot, path, content);
}

void SlotWroteOwnFile(const QString& folder, const QString& name) {
  Workspace& w = W();
  // The slot is about to name the file it wrote.
  const QString written = QDir::cleanPath(folder + name);
  const FileContent content = ContentOfFile(written);
  SlotsLoseFileHolding(written, content, w.CurIndex);
  NoteSlotsShown();
  Know(w.CurIndex, written, content);
  See(w.CurIndex, written, content);
  g_writtenOver[static_cast<size_t>(w.CurIndex)] = false;
  ++g_ownWrites[static_cast<size_t>(w.CurIndex)];
  if (w.File().FileName != name || w.File().FilePath != folder)
    CarryLevelNames(SlotDocumentFirstLevel(w.CurIndex), folder, name, content);
}

}  // namespace gly
