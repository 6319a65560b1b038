#include "document/UndoSource.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "document/SettingsRecords.h"
#include "document/SlotRecord.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

const QByteArray kMagic("SRC4");
constexpr int kFixedBytes = 40;
// Levels written before they kept which of the slot's pictures they are of.
const QByteArray kMagicNoDocument("SRC3");
// Levels written before they kept what their slot had seen of the file.
const QByteArray kMagicUnseen("SRC2");
// Levels written before frames were kept.
const QByteArray kMagicNoFrame("SRC1");
constexpr int kFixedBytesNoFrame = 32;
// No name or folder a level keeps is longer.
constexpr int kMaxTextBytes = 4096;
// Nor a digest.
constexpr int kMaxDigestBytes = 64;

void PutText(QByteArray& b, const QString& text) {
  const QByteArray utf8 = text.toUtf8().left(kMaxTextBytes);
  QByteArray n(2, '\0');
  PutLE16(n, 0, static_cast<int>(utf8.size()));
  b += n + utf8;
}

bool TakeText(const QByteArray& b, int& at, QString& text) {
  if (at + 2 > b.size()) return false;
  const int n = GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at);
  at += 2;
  if (n > kMaxTextBytes || at + n > b.size()) return false;
  text = QString::fromUtf8(b.constData() + at, n);
  at += n;
  return true;
}

uint8_t KindOfName(const QString& name, uint8_t live) {
  if (name == QLatin1String("Untitled")) return live;
  const QString ext = name.right(4).toUpper();
  if (ext == QLatin1String(".CUR")) return 1;
  if (ext == QLatin1String(".ANI")) return 2;
  return 0;
}

bool SameFile(const UndoSource& a, const UndoSource& b) {
  return a.File.FileName == b.File.FileName && a.File.FilePath == b.File.FilePath && a.Kind == b.Kind &&
         a.Source.Taken == b.Source.Taken && a.Source.SourcePath == b.Source.SourcePath &&
         a.Source.Position == b.Source.Position;
}

bool Untitled(const UndoSource& s) { return s.File.FileName == QLatin1String("Untitled"); }

}  // namespace

UndoSource CurrentUndoSource() {
  Workspace& w = W();
  UndoSource s;
  s.File = w.File();
  s.Kind = KindOfName(s.File.FileName, w.Icon().Kind);
  s.HotSpotX = w.Icon().HotSpotX;
  s.HotSpotY = w.Icon().HotSpotY;
  s.Source = w.IconSource[w.CurIndex];
  if (s.Kind == 2) {
    s.AniStore = AniStoreId[static_cast<size_t>(w.CurIndex)];
    s.AniFrame = CanvasFrameId(w.CurIndex);
  }
  s.Seen = SlotSeenOfOwnFile(w.CurIndex);
  s.Document = SlotDocumentId(w.CurIndex);
  return s;
}

int64_t NewAniStoreId() {
  // Never 0, which no animation has.
  return static_cast<int64_t>(QRandomGenerator::global()->generate64() >> 1) | 1;
}

QByteArray EncodeUndoSource(const UndoSource& s) {
  QByteArray b = kMagic + QByteArray(kFixedBytes - kMagic.size(), '\0');
  b[4] = static_cast<char>(s.Kind);
  b[5] = static_cast<char>(s.HotSpotX);
  b[6] = static_cast<char>(s.HotSpotY);
  b[7] = static_cast<char>(s.File.Changed ? 1 : 0);
  PutLE16(b, 8, s.Source.Taken);
  PutLE32(b, 10, s.Source.Position);
  PutLE32(b, 14, s.Source.Length);
  PutLE16(b, 18, s.Source.Width);
  PutLE16(b, 20, s.Source.Height);
  PutLE16(b, 22, s.Source.BitCount);
  PutLE32(b, 24, static_cast<uint32_t>(s.AniStore));
  PutLE32(b, 28, static_cast<uint32_t>(static_cast<uint64_t>(s.AniStore) >> 32));
  PutLE32(b, 32, static_cast<uint32_t>(s.AniFrame));
  PutLE32(b, 36, static_cast<uint32_t>(static_cast<uint64_t>(s.AniFrame) >> 32));
  PutText(b, s.File.FileName);
  PutText(b, s.File.FilePath);
  PutText(b, s.Source.SourcePath);
  QByteArray seen(10, '\0');
  const qint64 size = s.Seen.known() ? s.Seen.size : -1;
  PutLE32(seen, 0, static_cast<uint32_t>(static_cast<uint64_t>(size)));
  PutLE32(seen, 4, static_cast<uint32_t>(static_cast<uint64_t>(size) >> 32));
  const QByteArray digest = s.Seen.known() ? s.Seen.digest.left(kMaxDigestBytes) : QByteArray();
  PutLE16(seen, 8, static_cast<int>(digest.size()));
  b += seen + digest;
  QByteArray document(8, '\0');
  qToLittleEndian<qint64>(s.Document, document.data());
  b += document;
  return b;
}

std::optional<UndoSource> ParseUndoSource(const QByteArray& b) {
  const bool document = b.startsWith(kMagic);
  const bool seen = document || b.startsWith(kMagicNoDocument);
  const bool framed = seen || b.startsWith(kMagicUnseen);
  const int fixed = framed ? kFixedBytes : kFixedBytesNoFrame;
  if (b.size() < fixed || !(framed || b.startsWith(kMagicNoFrame))) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  UndoSource s;
  s.Kind = p[4];
  s.HotSpotX = p[5];
  s.HotSpotY = p[6];
  s.File.Changed = p[7] ? kTrue : kFalse;
  s.Source.Taken = static_cast<int16_t>(GetLE16(p + 8));
  s.Source.Position = static_cast<int32_t>(GetLE32(p + 10));
  s.Source.Length = static_cast<int32_t>(GetLE32(p + 14));
  s.Source.Width = static_cast<int16_t>(GetLE16(p + 18));
  s.Source.Height = static_cast<int16_t>(GetLE16(p + 20));
  s.Source.BitCount = static_cast<int16_t>(GetLE16(p + 22));
  s.AniStore = static_cast<int64_t>(GetLE32(p + 24) | (static_cast<uint64_t>(GetLE32(p + 28)) << 32));
  if (framed) s.AniFrame = static_cast<int64_t>(GetLE32(p + 32) | (static_cast<uint64_t>(GetLE32(p + 36)) << 32));
  int at = fixed;
  if (!TakeText(b, at, s.File.FileName) || !TakeText(b, at, s.File.FilePath) || !TakeText(b, at, s.Source.SourcePath))
    return std::nullopt;
  if (seen) {
    if (at + 10 > b.size()) return std::nullopt;
    const auto* q = p + at;
    const auto size = static_cast<qint64>(GetLE32(q) | (static_cast<uint64_t>(GetLE32(q + 4)) << 32));
    const int n = GetLE16(q + 8);
    at += 10;
    if (n > kMaxDigestBytes || at + n > b.size()) return std::nullopt;
    if (size >= 0 && n > 0) s.Seen = FileContent{size, b.mid(at, n)};
    at += n;
  }
  if (document) {
    if (at + 8 > b.size()) return std::nullopt;
    s.Document = qFromLittleEndian<qint64>(p + at);
  }
  if (s.Kind > 2 || s.File.FileName.isEmpty()) return std::nullopt;
  return s;
}

WorkingWriteResult WriteUndoSource(const QString& path, const UndoSource& source) {
  return WriteScratchFile(path, EncodeUndoSource(source));
}

std::optional<UndoSource> ReadUndoSource(const QString& path) {
  // An ordinary file only: a named pipe in its place is not waited on.
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kFixedBytes + 3 * (2 + kMaxTextBytes) + 10 + kMaxDigestBytes + 8))
    return std::nullopt;
  return ParseUndoSource(bytes);
}

void ForgetUnsavedName(UndoSource& s) {
  if (!s.File.Changed) return;
  s.File.FileName = QStringLiteral("Untitled");
  if (s.Kind == 2) s.Kind = 0;
  s.AniStore = 0;
  s.Source = IconSourceRecord{};
}

int LevelFrame(const std::optional<UndoSource>& level) {
  const int slot = W().CurIndex;
  if (!level || level->Kind != 2 || level->AniFrame == 0 || level->AniStore != AniStoreId[static_cast<size_t>(slot)])
    return 0;
  const int frame = AniFrameNumber(slot, level->AniFrame);
  return frame > 0 ? frame : -1;
}

void RestoreUndoSource(const std::optional<UndoSource>& level) {
  Workspace& w = W();
  const UndoSource now = CurrentUndoSource();
  UndoSource want;
  if (level) {
    want = *level;
  } else {
    want.File.FilePath = now.File.FilePath;
    want.Kind = now.Kind == 1 ? 1 : 0;
  }
  const bool ownStore = want.AniStore == AniStoreId[static_cast<size_t>(w.CurIndex)];
  if (want.Kind == 2 && ownStore && (now.Kind == 2 || want.AniStore != 0)) {
    // A frame of the animation whose frames the slot holds: the slot shows
    // that frame.  The slot stays as it is when it holds the animation (it
    // may have been saved under a new name since); otherwise (an open
    // replaced it) the animation comes back whole below.
    const int frame = LevelFrame(level);
    if (frame > 0) {
      IconRecord& ic = w.Icon();
      ic.AniFrame = static_cast<int16_t>(frame);
      CanvasShowsFrame(w.CurIndex, frame);
      // The builder's strip (ten frames from AniScroll) takes the frame in.
      if (frame < ic.AniScroll) ic.AniScroll = static_cast<int16_t>(frame);
      else if (frame > ic.AniScroll + 9) ic.AniScroll = static_cast<int16_t>(frame - 9);
    }
    if (now.Kind == 2) {
      // The hot spot all the frames share comes back as it was then.
      w.Icon().HotSpotX = want.HotSpotX;
      w.Icon().HotSpotY = want.HotSpotY;
      return;
    }
  } else if (want.Kind == 2) {
    // The frames of any other animation are no longer the slot's.
    want.File.FileName = QStringLiteral("Untitled");
    want.Kind = 0;
  }
  if (!Untitled(want) && !QFileInfo(want.File.FilePath + want.File.FileName).isFile()) {
    want.File.FileName = QStringLiteral("Untitled");
    want.Source = IconSourceRecord{};
  }
  if (want.Source.Taken && !QFileInfo(want.Source.SourcePath).isFile()) want.Source = IconSourceRecord{};
  // A cursor's hot spot comes back with the picture it was on: a size
  // change or a turn moved it.
  if (level && want.Kind == now.Kind) {
    w.Icon().HotSpotX = want.HotSpotX;
    w.Icon().HotSpotY = want.HotSpotY;
  }
  // The level's picture was of its file as the slot had seen it then.
  const auto sawLevelFile = [&] {
    if (level && !Untitled(want)) SlotSawOwnFileAs(w.CurIndex, want.Seen);
  };
  if (SameFile(want, now)) {
    sawLevelFile();
    return;
  }

  w.File().FileName = want.File.FileName;
  w.File().FilePath = want.File.FilePath;
  w.File().Changed = kTrue;
  IconRecord& ic = w.Icon();
  ic.Kind = want.Kind;
  // A level kept without its record tells no hot spot: the present one
  // stays.
  if (level) {
    ic.HotSpotX = want.HotSpotX;
    ic.HotSpotY = want.HotSpotY;
  }
  w.IconSource[w.CurIndex] = want.Source;
  const int n = w.CurIndex + 1;
  if (Untitled(want)) UnlistSlotEntry(n);
  else ListSlotEntry(n, want.File.FilePath + want.File.FileName, true);
  // Save Back writes only into the file an icon was taken from.
  Ctl().Item(QStringLiteral("Menu_FileSelection"), 10).Enabled = want.Source.Taken != 0;
  Ctl().Item(QStringLiteral("Menu_FileSelection"), 24).Enabled = want.Source.Taken == 0;
  SetCaption();
  sawLevelFile();
  Hooks().ControlsChanged();
}

}  // namespace gly
