#include "document/ShownSlots.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>

#include "document/AniFrameIds.h"
#include "document/DocumentCalls.h"
#include "document/RunFlags.h"
#include "document/SettingsRecords.h"
#include "document/WorkingWrites.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

const QByteArray kMagic("SHN4");
// Records of runs that judged the slot's file by its size and time.
const QByteArray kMagicNoDigest("SHN3");
// Records of runs whose pictures had one name per slot.
const QByteArray kMagicOneName("SHN2");
// Records of runs that kept no frames and no written-over state either.
const QByteArray kMagicNoFrames("SHN1");
// No animation has more frames than a frame number counts.
constexpr quint32 kMaxFrames = 32767;
// The palette file as an undo level keeps it: 274 colours, the count at 1096.
constexpr int kPalEntries = 274;
constexpr int kPalCountAt = 1096;
constexpr int kPalBytes = 1100;

constexpr std::array<const char*, kShownParts> kPartSuffix = {"-Img.bmp", "-Msk.bmp", "-Alp.bmp", ".pal"};
constexpr std::array<qint64, kShownParts> kNoParts = {-1, -1, -1, -1};

// What was last written of each slot.
struct Written {
  QByteArray record;  // without the file's stamp
  QImage image, mask, alpha;
  QByteArray palette;
  bool pictures = false;
  // The files the record on disk names (what it no longer names goes once
  // a new one is in place).
  std::array<qint64, kShownParts> parts = kNoParts;
};
std::array<Written, kSlots> g_written;
bool g_on = false;
bool g_pending = false;
unsigned g_run = 0;
// The number of the last picture file written: never used twice in a run.
qint64 g_lastPart = 0;

QString Folder() { return AppFolder() + QStringLiteral("/LastShown"); }
QString RecordPath(int slot) { return ShownBase(slot) + QStringLiteral(".dat"); }

QString PartPath(int slot, ShownPart part, qint64 number) {
  if (number < 0) return QString();
  const char* suffix = kPartSuffix[static_cast<size_t>(part)];
  if (number == 0) return ShownBase(slot) + QLatin1String(suffix);
  return ShownBase(slot) + QLatin1Char('-') + QString::number(number) + QLatin1String(suffix);
}

// A numbered picture file of ours: its slot, number and part.
struct PartFile {
  int slot = -1;
  qint64 number = 0;
  int part = -1;
};
std::optional<PartFile> ParsePartFile(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^([0-9])-([0-9]{1,18})(-Img\\.bmp|-Msk\\.bmp|-Alp\\.bmp|\\.pal)$"),
                                     QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(name);
  if (!m.hasMatch()) return std::nullopt;
  PartFile f;
  f.slot = m.captured(1).toInt();
  f.number = m.captured(2).toLongLong();
  for (int k = 0; k < kShownParts; ++k)
    if (m.captured(3).compare(QLatin1String(kPartSuffix[static_cast<size_t>(k)]), Qt::CaseInsensitive) == 0) f.part = k;
  return f;
}

std::vector<PartFile> PartFiles() {
  std::vector<PartFile> out;
  for (const QString& name : QDir(Folder()).entryList(QDir::Files))
    if (const auto f = ParsePartFile(name)) out.push_back(*f);
  return out;
}

bool Untitled(const OpenFileRecord& f) { return f.FileName == QLatin1String("Untitled"); }

QByteArray Encode(const ShownSlot& s, bool withStamp) {
  QByteArray b;
  QDataStream out(&b, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  const SlotRecord& r = s.Record;
  out.writeRawData(kMagic.constData(), 4);
  out << r.File.FileName << r.File.FilePath << r.File.Changed << r.Kind << r.HotSpotX << r.HotSpotY << r.AniFrame
      << r.AniFrames << r.AniScroll << static_cast<qint64>(r.AniStore) << r.Source.Taken << r.Source.SourcePath
      << r.Source.Position << r.Source.Length << r.Source.Width << r.Source.Height << r.Source.BitCount << r.ListPath
      << r.Listed;
  out << s.Undo.CurLevel << s.Undo.TopLevel << s.Undo.UndoEnabled << s.Undo.RedoEnabled << s.Undo.LevelsSaved
      << s.Size.BitCount << s.Size.Width << s.Size.Height << s.Pictures;
  out << s.WrittenOver << s.CanvasFrame;
  for (const std::vector<qint64>* list : {&s.FrameIds, &s.FrameMarks}) {
    out << static_cast<quint32>(list->size());
    for (qint64 v : *list) out << v;
  }
  for (qint64 n : s.Parts) out << n;
  // What the program knows its file holds is part of what the record says
  // (a save by another slot changes it); the size and time it finds there
  // are only looked at when the record is written.
  out << s.FileDigest;
  if (withStamp) out << s.FileSize << s.FileTime;
  return b;
}

bool TakeList(QDataStream& in, std::vector<qint64>& list) {
  quint32 n = 0;
  in >> n;
  if (in.status() != QDataStream::Ok || n > kMaxFrames) return false;
  list.resize(n);
  for (qint64& v : list) in >> v;
  return in.status() == QDataStream::Ok;
}

std::optional<ShownSlot> Decode(const QByteArray& b) {
  const bool digest = b.startsWith(kMagic);
  const bool numbered = digest || b.startsWith(kMagicNoDigest);
  const bool framed = numbered || b.startsWith(kMagicOneName);
  if (!framed && !b.startsWith(kMagicNoFrames)) return std::nullopt;
  QDataStream in(b.mid(4));
  in.setVersion(QDataStream::Qt_6_0);
  ShownSlot s;
  SlotRecord& r = s.Record;
  qint64 store = 0;
  in >> r.File.FileName >> r.File.FilePath >> r.File.Changed >> r.Kind >> r.HotSpotX >> r.HotSpotY >> r.AniFrame >>
      r.AniFrames >> r.AniScroll >> store >> r.Source.Taken >> r.Source.SourcePath >> r.Source.Position >>
      r.Source.Length >> r.Source.Width >> r.Source.Height >> r.Source.BitCount >> r.ListPath >> r.Listed;
  r.AniStore = store;
  in >> s.Undo.CurLevel >> s.Undo.TopLevel >> s.Undo.UndoEnabled >> s.Undo.RedoEnabled >> s.Undo.LevelsSaved >>
      s.Size.BitCount >> s.Size.Width >> s.Size.Height >> s.Pictures;
  if (framed) {
    in >> s.WrittenOver >> s.CanvasFrame;
    if (!TakeList(in, s.FrameIds) || !TakeList(in, s.FrameMarks)) return std::nullopt;
  }
  if (numbered) {
    for (qint64& n : s.Parts) {
      in >> n;
      if (n < -1) return std::nullopt;
    }
  }
  if (digest) in >> s.FileDigest;
  s.TimesOnly = !digest;
  in >> s.FileSize >> s.FileTime;
  if (in.status() != QDataStream::Ok || r.File.FileName.isEmpty() || r.Kind > 2) return std::nullopt;
  return s;
}

// The size and time of the named file as it is now.
void Stamp(ShownSlot& s) {
  s.FileSize = -1;
  s.FileTime = 0;
  if (Untitled(s.Record.File)) return;
  const QFileInfo fi(s.Record.File.FilePath + s.Record.File.FileName);
  if (!fi.isFile()) return;
  s.FileSize = fi.size();
  s.FileTime = fi.lastModified().toMSecsSinceEpoch();
}

ShownSlot Describe(int slot) {
  Workspace& w = W();
  ShownSlot s;
  s.Record = TakeSlotRecord(slot);
  s.Undo = UndoState[slot];
  const IconRecord& ic = w.IconInfo[slot + 1];
  s.Size = {ic.BitCount, ic.Width, ic.Height};
  s.WrittenOver = !SlotSawKnownFile(slot);
  if (!Untitled(s.Record.File)) s.FileDigest = SlotKnownFile(slot).content.digest;
  if (ic.Kind == 2) {
    for (int64_t id : AniFrameIdList(slot)) s.FrameIds.push_back(id);
    s.CanvasFrame = CanvasFrameId(slot);
  }
  return s;
}

QByteArray PaletteBytes(int slot) {
  const Workspace& w = W();
  QByteArray b(kPalBytes, '\0');
  const PaletteRow& row = w.PaletteTable[slot + 1];
  for (int k = 0; k < kPalEntries; ++k) PutLE32(b, 4 * k, row[k]);
  PutLE32(b, kPalCountAt, w.IconInfo[slot + 1].ColorsUsed);
  return b;
}

// True when `result` says the file went to disk; a failure is said (once).
bool Kept(const QString& path, const WorkingWriteResult& result) {
  return CheckWorkingWrite(result, path, WorkingArea::Records);
}

// Removes the files of the slot's pictures that are not `keep`'s.
void RemovePartsNotKept(int slot, const std::array<qint64, kShownParts>& old,
                        const std::array<qint64, kShownParts>& keep) {
  for (int k = 0; k < kShownParts; ++k) {
    const auto part = static_cast<ShownPart>(k);
    if (old[static_cast<size_t>(k)] <= 0 || old[static_cast<size_t>(k)] == keep[static_cast<size_t>(k)]) continue;
    const QString path = PartPath(slot, part, old[static_cast<size_t>(k)]);
    CheckWorkingStep(RemoveScratchFile(path), path);
  }
}

void WriteSlot(int slot) {
  Workspace& w = W();
  Written& last = g_written[static_cast<size_t>(slot)];
  ShownSlot now = Describe(slot);
  // A slot that names no file and holds no change shows nothing to bring
  // back.
  now.Pictures = !Untitled(now.Record.File) || now.Record.File.Changed;
  now.Parts = now.Pictures ? last.parts : kNoParts;
  Written next;
  if (now.Pictures) {
    const QImage& image = w.ImageImageTemp[slot].Image();
    const QImage& mask = w.ImageMaskTemp[slot].Image();
    const bool alphaSlot = now.Size.BitCount == 32;
    // The current slot's alpha is its kept copy; another slot's is on disk.
    const bool current = slot == w.CurIndex;
    const QImage alpha = alphaSlot && current ? w.Imag_XpCopy[1].Image() : QImage();
    const QByteArray palette = PaletteBytes(slot);
    // A picture that changed goes into a file of its own, which only the
    // new record names.
    bool whole = true;
    const auto put = [&](ShownPart part, const std::function<WorkingWriteResult(const QString&)>& write) {
      const qint64 number = ++g_lastPart;
      const QString path = PartPath(slot, part, number);
      if (!Kept(path, write(path))) {
        whole = false;
        return;
      }
      now.Parts[static_cast<size_t>(part)] = number;
    };
    const bool imageNew = !last.pictures || !(last.image == image);
    const bool maskNew = !last.pictures || !(last.mask == mask);
    // A stroke's dabs go into the alpha copy at once, its colours into the
    // stores only at its end: while one is under way, the alpha that goes
    // with the stored colours is the one last kept, until the stores
    // change (they take the alpha copy along).  With none kept the slot
    // waits for the stroke's end, which stores it and looks again.
    const bool stroke = alphaSlot && current && DocCalls().StrokeUnderWay();
    if (stroke && (!last.pictures || last.alpha.isNull())) return;
    const bool alphaAhead = stroke && !imageNew && !maskNew;
    if (imageNew)
      put(ShownPart::Image, [&](const QString& p) { return WriteScratchBmp24(p, w.ImageImageTemp[slot]); });
    if (maskNew && whole)
      put(ShownPart::Mask, [&](const QString& p) { return WriteScratchBmp24(p, w.ImageMaskTemp[slot]); });
    if ((!last.pictures || last.palette != palette) && whole)
      put(ShownPart::Palette, [&](const QString& p) { return WriteScratchFile(p, palette); });
    if (!alphaSlot) {
      now.Parts[static_cast<size_t>(ShownPart::Alpha)] = -1;
    } else if (whole && current) {
      if (!alphaAhead && (!last.pictures || !(last.alpha == alpha)))
        put(ShownPart::Alpha, [&](const QString& p) { return WriteScratchBmp24(p, w.Imag_XpCopy[1]); });
    } else if (whole && (!last.pictures || imageNew || maskNew || last.alpha.isNull())) {
      QByteArray bytes;
      if (const std::optional<QImage> kept = AlphaNotInFile(slot))
        put(ShownPart::Alpha, [&](const QString& p) { return WriteScratchBmp24(p, Picture(*kept)); });
      else if (ReadWholeFile(AlphaFileName(slot), bytes))
        put(ShownPart::Alpha, [&](const QString& p) { return WriteScratchFile(p, bytes); });
    }
    if (!whole) {
      // Nothing of this look counts: the files it wrote go, and every
      // picture is written again at the next look.
      RemovePartsNotKept(slot, now.Parts, last.parts);
      const auto parts = last.parts;
      last = Written{};
      last.parts = parts;
      return;
    }
    next.image = image;
    next.mask = mask;
    next.alpha = alphaSlot ? (alphaAhead ? last.alpha : current ? alpha : QImage(1, 1, QImage::Format_RGB32)) : QImage();
    next.palette = palette;
  }
  const QByteArray record = Encode(now, false);
  if (record == last.record && now.Pictures == last.pictures) return;
  Stamp(now);
  if (!Kept(RecordPath(slot), WriteScratchFile(RecordPath(slot), Encode(now, true)))) {
    // The record on disk still names the files it named.
    RemovePartsNotKept(slot, now.Parts, last.parts);
    const auto parts = last.parts;
    last = Written{};
    last.parts = parts;
    return;
  }
  RemovePartsNotKept(slot, last.parts, now.Parts);
  next.record = record;
  next.pictures = now.Pictures;
  next.parts = now.Parts;
  last = next;
}

// Once this run's records are written: the files of earlier runs that no
// record names go.  A slot whose record could not be written keeps the last
// run's record and every picture of that slot.  Files that cannot be
// removed are left; nothing names them.
void RemoveEarlierRunsFiles() {
  static const QRegularExpression record(QStringLiteral("^[0-9]\\.dat$"));
  static const QRegularExpression unnumbered(QStringLiteral("^([0-9])(-Img\\.bmp|-Msk\\.bmp|-Alp\\.bmp|\\.pal)$"),
                                             QRegularExpression::CaseInsensitiveOption);
  const QDir folder(Folder());
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (record.match(name).hasMatch()) continue;
    int slot = -1;
    qint64 number = 0;
    if (const auto f = ParsePartFile(name)) {
      slot = f->slot;
      number = f->number;
    } else if (const QRegularExpressionMatch m = unnumbered.match(name); m.hasMatch()) {
      slot = m.captured(1).toInt();
    }
    if (slot >= 0) {
      const Written& now = g_written[static_cast<size_t>(slot)];
      if (now.record.isEmpty()) continue;  // the last run's record stays, and what it names
      if (number > 0 && std::find(now.parts.begin(), now.parts.end(), number) != now.parts.end()) continue;
    }
    QFile::remove(folder.filePath(name));
  }
}

}  // namespace

QString ShownBase(int slot) { return Folder() + QLatin1Char('/') + QString::number(slot); }

QString ShownPicture(int slot, const ShownSlot& shown, ShownPart part) {
  return PartPath(slot, part, shown.Parts[static_cast<size_t>(part)]);
}

void NameNewestShownPictures(int slot, ShownSlot& shown) {
  // Without numbered files, those of a record that kept no numbers (0).
  std::array<qint64, kShownParts> newest{};
  for (const PartFile& f : PartFiles())
    if (f.slot == slot) newest[static_cast<size_t>(f.part)] = std::max(newest[static_cast<size_t>(f.part)], f.number);
  shown.Parts = newest;
}

void NoteSlotsShown() {
  if (!g_on || g_pending) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return WriteShownSlots();
  g_pending = true;
  const unsigned run = g_run;
  QTimer::singleShot(0, app, [run] {
    if (run != g_run) return;
    g_pending = false;
    WriteShownSlots();
  });
}

void WriteShownSlots() {
  // Also while the builder is open: its frame operations change the store
  // on disk at once, and the record follows them.
  if (!g_on || Exiting) return;
  if (!CheckWorkingStep(MakeScratchFolder(Folder()), Folder() + QLatin1Char('/'))) return;
  for (int s = 0; s < kSlots; ++s) WriteSlot(s);
}

void BeginShownSlots() {
  EndShownSlots(false);
  g_on = true;
  // Numbers above those of any file the last run may have left.
  for (const PartFile& f : PartFiles()) g_lastPart = std::max(g_lastPart, f.number);
  // Every slot has its record from the start on: a kill before the first
  // event is done finds the slots as this run shows them, not the undo
  // index's levels of them.  The last run's record of a slot stays until
  // this run's takes its place, so that a start on a folder that cannot
  // take them (full, read-only) leaves the next start what this one read.
  WriteShownSlots();
  RemoveEarlierRunsFiles();
}

void EndShownSlots(bool remove) {
  g_on = false;
  g_pending = false;
  ++g_run;
  g_written.fill(Written{});
  if (remove) QDir(Folder()).removeRecursively();
}

std::optional<ShownSlot> ReadShownSlot(int slot) {
  QByteArray bytes;
  if (!ReadWholeFile(RecordPath(slot), bytes, 1 << 20)) return std::nullopt;
  return Decode(bytes);
}

std::optional<ShownSlot> ParseShownSlot(const QByteArray& bytes) { return Decode(bytes); }

bool ShownFileUnchanged(const ShownSlot& shown) {
  if (shown.TimesOnly) {
    ShownSlot now = shown;
    Stamp(now);
    return now.FileSize >= 0 && now.FileSize == shown.FileSize && now.FileTime == shown.FileTime;
  }
  if (shown.FileDigest.isEmpty()) return false;
  const FileContent content = ContentOfFile(shown.Record.File.FilePath + shown.Record.File.FileName);
  return content.known() && content.digest == shown.FileDigest;
}

}  // namespace gly
