#include "document/AniFrameIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <array>
#include <sys/stat.h>
#include <vector>

#include "document/AniEditState.h"
#include "document/ShownSlots.h"
#include "document/WorkingWrites.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

const QByteArray kMagic("GFS1");
constexpr char kStoreName[] = "Frames.dat";
// No animation has more frames than a frame number counts.
constexpr uint32_t kMaxFrames = 32767;
constexpr int16_t kNoDelay = 10;

struct SlotFrames {
  std::vector<AniFrameEntry> frames;  // in frame order
  int64_t canvas = 0;
  uint32_t nextFile = 1;
  bool read = false;  // the store on disk was read (or written) this run
};
std::array<SlotFrames, kSlots> g_frames;

bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }

QString StorePath(int slot) { return AniFrameFolder(slot) + QLatin1Char('/') + QLatin1String(kStoreName); }

// Names of frame files: ours now, and those of the earlier layout.
const QRegularExpression& FrameFileName() {
  static const QRegularExpression re(QStringLiteral("^(Frame-([0-9]{1,9})|[0-9]{1,5})\\.ico$"));
  return re;
}

// The files our frame stores make: frames, the earlier layout's delays and
// move file, and what a write killed before its end leaves behind.
bool OurFile(const QString& name) {
  static const QRegularExpression re(
      QStringLiteral("^(frame-[0-9]+\\.ico|[0-9]+\\.ico|delay\\.dat|temp|.*\\.partial|\\.glyphora-.*)$"),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

struct StoreOnDisk {
  int64_t store = 0;
  uint32_t nextFile = 1;
  std::vector<AniFrameEntry> frames;
};

std::optional<StoreOnDisk> ParseStore(const QByteArray& b) {
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  const qint64 size = b.size();
  if (size < 20 || !b.startsWith(kMagic)) return std::nullopt;
  StoreOnDisk s;
  s.store = static_cast<int64_t>(GetLE32(p + 4) | (static_cast<uint64_t>(GetLE32(p + 8)) << 32));
  s.nextFile = GetLE32(p + 12);
  const uint32_t count = GetLE32(p + 16);
  if (s.store == 0 || count > kMaxFrames) return std::nullopt;
  qint64 at = 20;
  for (uint32_t k = 0; k < count; ++k) {
    if (at + 11 > size) return std::nullopt;
    AniFrameEntry e;
    e.id = static_cast<int64_t>(GetLE32(p + at) | (static_cast<uint64_t>(GetLE32(p + at + 4)) << 32));
    e.delay = static_cast<int16_t>(GetLE16(p + at + 8));
    const int length = p[at + 10];
    at += 11;
    if (e.id == 0 || at + length > size) return std::nullopt;
    e.file = QString::fromLatin1(b.constData() + at, length);
    at += length;
    if (!FrameFileName().match(e.file).hasMatch()) return std::nullopt;
    s.frames.push_back(std::move(e));
  }
  if (at != size) return std::nullopt;
  return s;
}

std::optional<StoreOnDisk> ReadStore(int slot) {
  QByteArray bytes;
  if (!ReadWholeFile(StorePath(slot), bytes, 1 << 22)) return std::nullopt;
  return ParseStore(bytes);
}

// The earlier layout: 1.ico, 2.ico, ... up to the first missing, with the
// delays of Delay.dat (10 past its end).
std::vector<AniFrameEntry> ReadEarlierLayout(int slot) {
  const QString folder = AniFrameFolder(slot);
  QByteArray delays;
  ReadWholeFile(folder + QStringLiteral("/Delay.dat"), delays, 2 * kMaxFrames);
  std::vector<AniFrameEntry> frames;
  for (uint32_t n = 1; n <= kMaxFrames; ++n) {
    const QString name = QString::number(n) + QStringLiteral(".ico");
    struct stat st {};
    if (::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) != 0 || !S_ISREG(st.st_mode))
      break;
    AniFrameEntry e;
    e.id = NewAniStoreId();
    e.file = name;
    const qsizetype at = 2 * (static_cast<qsizetype>(n) - 1);
    e.delay = delays.size() >= at + 2
                  ? static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(delays.constData()) + at))
                  : kNoDelay;
    frames.push_back(std::move(e));
  }
  return frames;
}

// A name above every Frame-<n>.ico in the folder, and above `next`.
uint32_t NextFileAbove(int slot, uint32_t next) {
  for (const QString& name : QDir(AniFrameFolder(slot)).entryList(QDir::Files | QDir::Hidden)) {
    const QRegularExpressionMatch m = FrameFileName().match(name);
    if (m.hasMatch() && !m.captured(2).isEmpty()) next = std::max(next, m.captured(2).toUInt() + 1);
  }
  return std::max<uint32_t>(next, 1);
}

// The files of ours that the store does not name go: frames it no longer
// has, files of the earlier layout, leftovers of writes a kill cut short.
void RemoveUnnamedFiles(int slot, const std::vector<AniFrameEntry>& frames) {
  const QDir dir(AniFrameFolder(slot));
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!OurFile(name)) continue;
    if (std::any_of(frames.begin(), frames.end(), [&](const AniFrameEntry& e) { return e.file == name; })) continue;
    QFile::remove(dir.filePath(name));
  }
}

// The slot's frames, read from its folder the first time they are asked
// for (or when the slot's frame count no longer matches them).
SlotFrames* Frames(int slot) {
  if (!ValidSlot(slot)) return nullptr;
  SlotFrames& f = g_frames[static_cast<size_t>(slot)];
  const IconRecord& ic = W().IconInfo[slot + 1];
  if (ic.Kind == 2 && (!f.read || static_cast<int>(f.frames.size()) != ic.AniFrames)) {
    if (const std::optional<StoreOnDisk> s = ReadStore(slot)) {
      f.frames = s->frames;
      f.nextFile = NextFileAbove(slot, s->nextFile);
    } else {
      f.frames = ReadEarlierLayout(slot);
      f.nextFile = NextFileAbove(slot, 1);
    }
    f.read = true;
  }
  return &f;
}

}  // namespace

void ResetAniFrameIds() {
  g_frames = {};
  AniStoreId.fill(0);
}

QString AniFrameFolder(int slot) { return AppFolder() + QStringLiteral("/AniTemp/") + QString::number(slot); }

QString AniFrameFileName(uint32_t n) { return QStringLiteral("Frame-") + QString::number(n) + QStringLiteral(".ico"); }

std::vector<AniFrameEntry> AniFrameEntries(int slot) {
  const SlotFrames* f = Frames(slot);
  return f ? f->frames : std::vector<AniFrameEntry>{};
}

std::vector<int64_t> AniFrameIdList(int slot) {
  std::vector<int64_t> ids;
  for (const AniFrameEntry& e : AniFrameEntries(slot)) ids.push_back(e.id);
  return ids;
}

QString AniFrameFile(int slot, int frame) {
  const SlotFrames* f = Frames(slot);
  if (f && frame >= 1 && frame <= static_cast<int>(f->frames.size()))
    return AniFrameFolder(slot) + QLatin1Char('/') + f->frames[static_cast<size_t>(frame - 1)].file;
  return AniFrameFolder(slot) + QLatin1Char('/') + QString::number(frame) + QStringLiteral(".ico");
}

int16_t AniFrameDelay(int slot, int frame) {
  const SlotFrames* f = Frames(slot);
  if (f && frame >= 1 && frame <= static_cast<int>(f->frames.size()))
    return f->frames[static_cast<size_t>(frame - 1)].delay;
  return kNoDelay;
}

QString NewAniFrameFileName(int slot) {
  SlotFrames* f = Frames(slot);
  if (!f) return {};
  QDir().mkpath(AniFrameFolder(slot));
  if (!f->read) {
    f->nextFile = NextFileAbove(slot, f->nextFile);
    f->read = true;
  }
  return AniFrameFileName(f->nextFile++);
}

QByteArray EncodeAniFrames(int64_t store, uint32_t nextFile, const std::vector<AniFrameEntry>& frames) {
  QByteArray b = kMagic + QByteArray(16, '\0');
  PutLE32(b, 4, static_cast<uint32_t>(store));
  PutLE32(b, 8, static_cast<uint32_t>(static_cast<uint64_t>(store) >> 32));
  PutLE32(b, 12, nextFile);
  PutLE32(b, 16, static_cast<uint32_t>(frames.size()));
  for (const AniFrameEntry& e : frames) {
    QByteArray entry(11, '\0');
    PutLE32(entry, 0, static_cast<uint32_t>(e.id));
    PutLE32(entry, 4, static_cast<uint32_t>(static_cast<uint64_t>(e.id) >> 32));
    PutLE16(entry, 8, e.delay);
    const QByteArray name = e.file.toLatin1();
    entry[10] = static_cast<char>(name.size());
    b += entry + name;
  }
  return b;
}

WorkingWriteResult WriteAniFrameList(int slot, std::vector<AniFrameEntry> frames) {
  SlotFrames* f = Frames(slot);
  if (!f) return WorkingWriteResult::Failed(EINVAL);
  QDir().mkpath(AniFrameFolder(slot));
  if (!f->read) f->nextFile = NextFileAbove(slot, f->nextFile);
  // A list that cannot be written: the change does not happen.
  const QString list = StorePath(slot);
  const QByteArray bytes = EncodeAniFrames(AniStoreId[static_cast<size_t>(slot)], f->nextFile, frames);
  const WorkingWriteResult written = WriteScratchFile(list, bytes);
  if (!written) return written;
  CheckCommandWrite(written, list);  // counts as a record written
  f->frames = std::move(frames);
  f->read = true;
  RemoveUnnamedFiles(slot, f->frames);
  NoteSlotsShown();
  return written;
}

bool CommitAniFrames(int slot, std::vector<AniFrameEntry> frames) {
  // A list that cannot be written says why.
  const WorkingWriteResult written = WriteAniFrameList(slot, std::move(frames));
  return written || CheckCommandWrite(written, StorePath(slot));
}

void AdoptAniFrames(int slot, std::vector<AniFrameEntry> frames, uint32_t nextFile) {
  if (!ValidSlot(slot)) return;
  SlotFrames& f = g_frames[static_cast<size_t>(slot)];
  f.frames = std::move(frames);
  f.nextFile = nextFile;
  f.read = true;
  f.canvas = f.frames.empty() ? 0 : f.frames.front().id;
  NoteSlotsShown();
}

std::optional<int64_t> LoadAniFrameStore(int slot, int64_t store, const std::vector<int64_t>& keptIds,
                                         const std::vector<int64_t>& keptMarks) {
  if (!ValidSlot(slot)) return std::nullopt;
  SlotFrames& f = g_frames[static_cast<size_t>(slot)];
  if (const std::optional<StoreOnDisk> s = ReadStore(slot)) {
    if (store != 0 && s->store != store) return std::nullopt;
    f.frames = s->frames;
    f.nextFile = NextFileAbove(slot, s->nextFile);
    f.read = true;
    RemoveUnnamedFiles(slot, f.frames);
    return s->store;
  }
  // A list that is there but cannot be read is taken for missing: the
  // frames it named are known to no list.
  if (QFileInfo::exists(StorePath(slot))) {
    NoteDamagedWorkingFile(StorePath(slot));
    return std::nullopt;
  }
  std::vector<AniFrameEntry> frames = ReadEarlierLayout(slot);
  if (frames.empty()) return std::nullopt;
  const std::vector<int64_t> marks = AniFrameFileMarks(slot, static_cast<int>(frames.size()));
  if (keptIds.size() == frames.size() && marks == keptMarks)
    for (size_t k = 0; k < frames.size(); ++k) frames[k].id = keptIds[k];
  if (store == 0) store = NewAniStoreId();
  f.nextFile = NextFileAbove(slot, 1);
  f.read = true;
  AniStoreId[static_cast<size_t>(slot)] = store;
  // From now on the store is kept as every other; should Frames.dat not be
  // written, the earlier layout stays as it is and is read as before.
  if (!CommitAniFrames(slot, frames)) f.frames = std::move(frames);
  return store;
}

std::vector<int64_t> AniFrameFileMarks(int slot, int count) {
  std::vector<int64_t> marks;
  const QString folder = AniFrameFolder(slot);
  for (int k = 1; k <= count; ++k) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder + QLatin1Char('/') + QString::number(k) + QStringLiteral(".ico")).constData(),
               &st) != 0) {
      marks.push_back(0);
      continue;
    }
    // The file (its inode) and when its bytes were last written.
    const auto written = static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u + st.st_mtim.tv_nsec;
    marks.push_back(static_cast<int64_t>((static_cast<uint64_t>(st.st_ino) * 0x9E3779B97F4A7C15u) ^ written) | 1);
  }
  return marks;
}

void CanvasShowsFrame(int slot, int frame) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  f->canvas = frame >= 1 && frame <= static_cast<int>(f->frames.size()) ? f->frames[static_cast<size_t>(frame - 1)].id
                                                                        : 0;
  NoteSlotsShown();
}

void SetCanvasFrameId(int slot, int64_t id) {
  if (!ValidSlot(slot)) return;
  g_frames[static_cast<size_t>(slot)].canvas = id;
  NoteSlotsShown();
}

int64_t CanvasFrameId(int slot) { return ValidSlot(slot) ? g_frames[static_cast<size_t>(slot)].canvas : 0; }

int AniFrameNumber(int slot, int64_t id) {
  const SlotFrames* f = Frames(slot);
  // Frames the store holds without our knowing them (more or fewer than
  // the list) are no frame we can tell.
  if (!f || id == 0 || static_cast<int>(f->frames.size()) != W().IconInfo[slot + 1].AniFrames) return 0;
  const auto at = std::find_if(f->frames.begin(), f->frames.end(), [id](const AniFrameEntry& e) { return e.id == id; });
  return at == f->frames.end() ? 0 : static_cast<int>(at - f->frames.begin()) + 1;
}

}  // namespace gly
