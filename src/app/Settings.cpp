#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <utility>

#include "commands/FileMenu.h"
#include "app/Background.h"
#include "animation/AniFormat.h"
#include "iconfile/IconFormat.h"
#include "animation/FrameOps.h"
#include "animation/FrameStore.h"
#include "animation/LoadAnimation.h"
#include "animation/RemoveAniTemp.h"
#include "app/OpenIcon.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/IconWriter.h"
#include "colour/ColourPanel.h"
#include "colour/TooManyColours.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/MenuState.h"
#include "document/ResumeNext.h"
#include "document/ShownSlots.h"
#include "document/SlotRecord.h"
#include "document/UndoSource.h"
#include "document/WorkingWrites.h"
#include "platform/BmpFile.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

// Undo to `level` from the one below it: the store's Redo reads the level's
// pictures, size, depth, alpha and palette back.  False when the level could
// not be read; the slot is then where it was.
bool RestoreSlotLevel(int slot, int level) {
  UndoStateRecord& st = UndoState[slot];
  st.CurLevel = static_cast<uint8_t>(level - 1);
  W().EditedSinceUndo[slot] = kFalse;
  SaveGetUndo(QStringLiteral("GET"), true, false);
  if (st.CurLevel == level) return true;
  st.CurLevel = static_cast<uint8_t>(level);
  return false;
}

bool Untitled(const OpenFileRecord& f) { return f.FileName == QLatin1String("Untitled"); }

// The pictures the run kept of the slot are whole and of the slot's size.
bool ShownPicturesWhole(int slot, const ShownSlot& shown) {
  const QSize size(shown.Size.Width, shown.Size.Height);
  const auto image = ReadBmp(ShownPicture(slot, shown, ShownPart::Image));
  const auto mask = ReadBmp(ShownPicture(slot, shown, ShownPart::Mask));
  if (!image || !mask || image->size() != size || mask->size() != size) return false;
  if (shown.Size.BitCount != 32) return true;
  const auto alpha = ReadBmp(ShownPicture(slot, shown, ShownPart::Alpha));
  return alpha && alpha->size() == size;
}

// The kept files that are there but cannot be read are named; their reader
// takes them for missing.
void NoteDamagedShownPictures(int slot, const ShownSlot& shown) {
  for (const ShownPart part : {ShownPart::Image, ShownPart::Mask, ShownPart::Alpha, ShownPart::Palette}) {
    const QString path = ShownPicture(slot, shown, part);
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists()) continue;
    constexpr qint64 kPaletteBytes = 1100;
    if (part == ShownPart::Palette ? fi.size() != kPaletteBytes : !ReadBmp(path)) NoteDamagedWorkingFile(path);
  }
}

// The pictures the run kept of the slot are those of its undo level, and a
// cursor's or an animation's hot spot is the level's too (a hot spot applied
// over unchanged pictures is a step of its own).
bool SameAsLevel(int slot, const ShownSlot& shown, int level) {
  if (level < 1) return false;
  const QString base = UndoBaseName(slot, level);
  const auto same = [&](ShownPart part, const char* suffix) {
    QByteArray a, b;
    ReadWholeFile(ShownPicture(slot, shown, part), a, 1 << 20);
    ReadWholeFile(base + suffix, b, 1 << 20);
    return a == b;
  };
  if (!(same(ShownPart::Image, "-Img.bmp") && same(ShownPart::Mask, "-Msk.bmp") &&
        same(ShownPart::Alpha, "-Alp.bmp") && same(ShownPart::Palette, ".pal")))
    return false;
  if (shown.Record.Kind == 0) return true;
  // A level kept without its record tells no hot spot.
  const std::optional<UndoSource> source = ReadUndoSource(base + QStringLiteral("-Src.dat"));
  return !source || (source->HotSpotX == shown.Record.HotSpotX && source->HotSpotY == shown.Record.HotSpotY);
}

// The kill came after an Undo or Redo showed its level, before the slot's
// record followed: the kept pictures are those of a level next to the
// record's.  That level comes back and Redo keeps what it reached: after an
// Undo that first took the edited pictures as a new level (in the index
// only, which `indexed` holds as the start read it), that level too.  0
// when the pictures are of no such level.
int LevelOfUnrecordedStep(int slot, const ShownSlot& shown, const UndoStateRecord& indexed) {
  UndoStateRecord& st = UndoState[slot];
  const int cur = st.CurLevel;
  if (cur < 1) return 0;
  if (SameAsLevel(slot, shown, cur)) {
    const int next = cur + 1;
    if (indexed.LevelsSaved && indexed.CurLevel == next && indexed.TopLevel == next && st.TopLevel == cur &&
        next <= kUndoLevels && QFileInfo(UndoBaseName(slot, next) + "-Img.bmp").isFile() &&
        !SameAsLevel(slot, shown, next))
      st.TopLevel = static_cast<uint8_t>(next);
    return cur;
  }
  if (cur > 1 && SameAsLevel(slot, shown, cur - 1)) return cur - 1;
  if (cur < st.TopLevel && SameAsLevel(slot, shown, cur + 1)) return cur + 1;
  return 0;
}

// A copy of each kept picture becomes the slot's next undo level, the top
// one (at the limit it takes the place of the last level); the kept files
// stay until this run keeps its own.  0 when a file of the level could not
// be written (that is said): there is no such level then.
int InstallShownLevel(int slot, const ShownSlot& shown) {
  UndoStateRecord& st = UndoState[slot];
  const int level = std::min(st.CurLevel + 1, kUndoLevels);
  const QString to = UndoBaseName(slot, level);
  bool whole = CheckWorkingStep(MakeScratchFolder(UndoFolder()), UndoFolder());
  for (const auto& [part, suffix] : {std::pair{ShownPart::Image, "-Img.bmp"}, std::pair{ShownPart::Mask, "-Msk.bmp"},
                                     std::pair{ShownPart::Alpha, "-Alp.bmp"}, std::pair{ShownPart::Palette, ".pal"}}) {
    QByteArray bytes;
    const QString path = to + suffix;
    if (!whole) break;
    if (ReadWholeFile(ShownPicture(slot, shown, part), bytes, 1 << 20))
      whole = CheckWorkingWrite(WriteScratchFile(path, bytes), path, WorkingArea::Levels);
    else
      whole = CheckWorkingStep(RemoveScratchFile(path), path);
  }
  UndoSource source;
  source.File = shown.Record.File;
  source.Kind = shown.Record.Kind;
  source.HotSpotX = shown.Record.HotSpotX;
  source.HotSpotY = shown.Record.HotSpotY;
  source.Source = shown.Record.Source;
  source.AniStore = shown.Record.AniStore;
  source.AniFrame = shown.CanvasFrame;
  source.Document = SlotDocumentId(slot);
  const QString sourceFile = to + QStringLiteral("-Src.dat");
  if (!whole || !CheckWorkingWrite(WriteUndoSource(sourceFile, source), sourceFile, WorkingArea::Levels)) return 0;
  UndoLevel[level][slot] = shown.Size;
  st.TopLevel = static_cast<uint8_t>(level);
  return level;
}

bool KnownDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// What the kept pictures are when their record does not say: 32 bits with
// an alpha picture, else the depth of the slot's level of that size, else
// true colour, which holds any picture.
int16_t DepthOfKeptPictures(int slot, const ShownSlot& shown, QSize size) {
  if (QFileInfo(ShownPicture(slot, shown, ShownPart::Alpha)).isFile()) return 32;
  const UndoLevelRecord& level = UndoLevel[UndoState[slot].CurLevel][slot];
  if (KnownDepth(level.BitCount) && level.BitCount != 32 && QSize(level.Width, level.Height) == size)
    return level.BitCount;
  return 24;
}

// The kept pictures show `picture` wherever the kept mask leaves them
// opaque.
bool KeptPicturesShow(int slot, const ShownSlot& shown, const QImage& picture) {
  const auto image = ReadBmp(ShownPicture(slot, shown, ShownPart::Image));
  const auto mask = ReadBmp(ShownPicture(slot, shown, ShownPart::Mask));
  if (!image || !mask || image->size() != picture.size() || mask->size() != picture.size()) return false;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(mask->pixel(x, y)) < 128 && (image->pixel(x, y) & 0xFFFFFFu) != (picture.pixel(x, y) & 0xFFFFFFu))
        return false;
  return true;
}

// The slot's last level is of an empty slot and the kept pictures are what
// an open after it showed: the file the slot's entry lists (the open listed
// it) names the pictures when they show that file's, or a frame of that
// animation's store; returns the depth of that picture.  Nothing changes
// otherwise (0).  Whether the file is still what the open read is for the
// restore to judge (FileChangedSince): the compare here skips what lies
// under the mask, and a cursor's or an animation's hot spot is the file's.
int NameListedFile(int slot, const ShownSlot& shown, SlotRecord& r) {
  const QString path = SlotListPath[slot];
  const QFileInfo fi(path);
  const QString ext = path.right(4).toUpper();
  QByteArray bytes;
  if (!fi.isFile() || !ReadWholeFile(path, bytes, 64 << 20)) return 0;
  int depth = 0;
  if (ext == QLatin1String(".ANI")) {
    const auto ani = ParseAniFile(bytes);
    if (!ani) return 0;
    const std::optional<int64_t> store = LoadAniFrameStore(slot, 0, {}, {});
    if (!store) return 0;
    const int frames = static_cast<int>(AniFrameEntries(slot).size());
    int shows = 0;
    for (int k = 1; k <= frames && shows == 0; ++k) {
      const auto frame = ReadSingleImageIcon(AniFrameFile(slot, k));
      if (frame && KeptPicturesShow(slot, shown, frame->colour)) {
        shows = k;
        depth = frame->bitCount;
      }
    }
    if (shows == 0) return 0;
    r.Kind = 2;
    r.AniFrames = static_cast<int16_t>(frames);
    r.AniFrame = r.AniScroll = static_cast<int16_t>(shows);
    r.AniStore = *store;
    r.HotSpotX = ani->hotSpotX;
    r.HotSpotY = ani->hotSpotY;
  } else if (ext == QLatin1String(".ICO") || ext == QLatin1String(".CUR")) {
    const bool cursor = ext == QLatin1String(".CUR");
    // A cursor reads as the icon it becomes with type 1.
    if (cursor && bytes.size() > 12) bytes[2] = 1;
    const QString scratch = AppFolder() + QStringLiteral("/CurtoIcontemp.ico");
    if (cursor && !WriteScratchFile(scratch, bytes)) return 0;
    const auto icon = ReadSingleImageIcon(cursor ? scratch : path);
    if (cursor) QFile::remove(scratch);
    if (!icon || !KeptPicturesShow(slot, shown, icon->colour)) return 0;
    depth = icon->bitCount;
    r.Kind = cursor ? 1 : 0;
    if (cursor) {
      r.HotSpotX = static_cast<uint8_t>(bytes[10]);
      r.HotSpotY = static_cast<uint8_t>(bytes[12]);
    }
  } else {
    return 0;
  }
  r.File.FileName = fi.fileName();
  r.File.FilePath = fi.absolutePath() + QLatin1Char('/');
  r.ListPath = path;
  r.Listed = true;
  return depth;
}

// The slot's record could not be read (damaged, or never written whole):
// what can still be read stands in for it.  The undo position is the
// index's; the pictures are the kept ones.  The file they may be of is the
// one the slot's level belonged to (none when that level tells no file, or
// is an animation's, whose frames no record lists), unless the slot's entry
// lists another: an open after that level listed it.  Where the level is of
// an untitled slot with nothing unsaved, such as the one an open takes
// before it loads, the listed file is theirs when they show its picture
// (NameListedFile); where they no longer show it, the restore tells by what
// the slot saw it hold (FileOfUnnamedPictures).  Without kept pictures the
// slot's level comes back.
// Nothing when there is neither.  Whether the pictures keep that name is
// for the restore to judge: nothing here tells what the slot kept unsaved.
std::optional<ShownSlot> StandInRecord(int slot) {
  ShownSlot s;
  s.Undo = UndoState[slot];
  if (s.Undo.TopLevel > kUndoLevels) s.Undo.TopLevel = kUndoLevels;
  if (s.Undo.CurLevel > s.Undo.TopLevel) s.Undo.CurLevel = s.Undo.TopLevel;
  NameNewestShownPictures(slot, s);
  const auto image = ReadBmp(ShownPicture(slot, s, ShownPart::Image));
  if (!image && s.Undo.CurLevel == 0) return std::nullopt;
  s.Pictures = true;
  s.Size = image ? UndoLevelRecord{DepthOfKeptPictures(slot, s, image->size()), static_cast<int16_t>(image->width()),
                                   static_cast<int16_t>(image->height())}
                 : UndoLevel[s.Undo.CurLevel][slot];
  SlotRecord& r = s.Record;
  r.File.FileName = QStringLiteral("Untitled");
  r.ListPath = SlotListPath[slot];
  const std::optional<UndoSource> level =
      s.Undo.CurLevel > 0 ? ReadUndoSource(UndoBaseName(slot, s.Undo.CurLevel) + QStringLiteral("-Src.dat"))
                          : std::nullopt;
  const bool emptyLevel = level && Untitled(level->File) && !level->File.Changed;
  const bool levelNamesIcon = level && level->Kind != 2 && !Untitled(level->File);
  const QString levelFile = levelNamesIcon ? level->File.FilePath + level->File.FileName : QString();
  const QString& listed = SlotListPath[slot];
  const auto nameListed = [&] {
    if (const int depth = NameListedFile(slot, s, r); KnownDepth(depth)) s.Size.BitCount = static_cast<int16_t>(depth);
    return r.Listed;
  };
  if (image && levelNamesIcon && !listed.isEmpty() && QDir::cleanPath(listed) != QDir::cleanPath(levelFile)) {
    // The slot's entry lists another file than its level's: an open (or a
    // save under another name) came after the level, and the pictures are
    // that file's as the slot read or wrote it.  Where they no longer show
    // it, it is still the file they came from, for the restore to say.
    if (!nameListed()) {
      const QFileInfo fi(listed);
      r.File.FileName = fi.fileName();
      r.File.FilePath = fi.absolutePath() + QLatin1Char('/');
      r.Kind = listed.right(4).toUpper() == QLatin1String(".CUR") ? 1 : 0;
      r.ListPath = listed;
      r.Listed = true;
    }
  } else if (levelNamesIcon) {
    r.File = level->File;
    r.Kind = level->Kind;
    r.HotSpotX = level->HotSpotX;
    r.HotSpotY = level->HotSpotY;
    r.Source = level->Source;
    r.ListPath = levelFile;
    r.Listed = true;
  } else if (image && (!level || emptyLevel)) {
    nameListed();
  }
  // Whatever file it names, the pictures may hold changes it does not.
  r.File.Changed = kTrue;
  return s;
}

// The pictures no longer name the file: they come back untitled and
// changed.
SlotRecord Unnamed(SlotRecord r) {
  r.File.FileName = QStringLiteral("Untitled");
  r.File.Changed = kTrue;
  r.ListPath.clear();
  r.Listed = false;
  r.Source = IconSourceRecord{};
  return r;
}

// The file the record names is there and no longer holds what the slot
// knew it to hold: the slot's record judges by the digest it kept (a
// record of an earlier run by the size and time).  A record made up from
// what could still be read (StandInRecord) kept nothing of its file: every
// file it names counts as changed, so that only the bytes the file holds
// now can make it the slot's own (FileHoldsRestoredSlot).  What the slot
// once saw in the file says nothing of the pictures it shows now: another
// file opened into the slot, or a save of its earlier pictures put back.
bool FileChangedSince(const ShownSlot& shown, bool standIn) {
  const OpenFileRecord& f = shown.Record.File;
  const QString path = f.FilePath + f.FileName;
  if (Untitled(f) || !QFileInfo(path).isFile()) return false;
  return standIn || !ShownFileUnchanged(shown);
}

// Keeps the current slot's palette and record, and the default ones, over a
// look at the bytes its save would write: making them puts black first and
// takes the picture's colours into the palette, as a save does, and a look
// leaves the slot as it was.
class KeepPalettes {
 public:
  KeepPalettes()
      : slot_(W().CurIndex + 1), row_(W().PaletteTable[slot_]), defaults_(W().PaletteTable[0]),
        icon_(W().IconInfo[slot_]), defaultIcon_(W().IconInfo[0]) {}
  ~KeepPalettes() {
    Workspace& w = W();
    w.PaletteTable[slot_] = row_;
    w.PaletteTable[0] = defaults_;
    w.IconInfo[slot_] = icon_;
    w.IconInfo[0] = defaultIcon_;
    SetColorPalette(false, false);
  }
  KeepPalettes(const KeepPalettes&) = delete;
  KeepPalettes& operator=(const KeepPalettes&) = delete;

 private:
  int slot_;
  PaletteRow row_, defaults_;
  IconRecord icon_, defaultIcon_;
};

// What a save of the current slot writes, as an icon or (kind 1) a cursor
// with the record's hot spot; the slot is left as it was.  Nothing when the
// pictures' colours no longer fit their palette: a save would rebuild them.
std::optional<QByteArray> BytesASaveWrites(const SlotRecord& record) {
  const KeepPalettes keep;
  SetFirstBlackColor(false);
  if (!CollectImageColorsUnlessFull()) return std::nullopt;
  if (record.Kind != 1) return BuildIconFileBytes();
  W().Icon().HotSpotX = record.HotSpotX;
  W().Icon().HotSpotY = record.HotSpotY;
  return BuildCursorFileBytes();
}

// The file the record names holds what the slot shows as restored (a save
// of these very pictures wrote it, and the run ended before the record
// followed): byte for byte what a save of the slot would write, so that no
// stored bit differs unseen, the colours under the mask, the mask, the
// alpha and the palette included.  An animation's file is what its frames
// build with the slot's hot spot; an icon's or a cursor's is what the
// slot's own writer makes of the restored pictures (the current slot's),
// a cursor's with the record's hot spot.  Pictures whose colours no longer
// fit their palette would be rebuilt by a save: no file holds them as they
// are.
bool FileHoldsRestoredSlot(int slot, const SlotRecord& record) {
  QByteArray bytes;
  if (!ReadWholeFile(record.File.FilePath + record.File.FileName, bytes, 64 << 20)) return false;
  if (record.Kind == 2) {
    std::vector<QByteArray> frames;
    std::vector<int16_t> delays;
    const std::vector<AniFrameEntry> entries = AniFrameEntries(slot);
    for (size_t k = 0; k < entries.size(); ++k) {
      QByteArray frame;
      if (!ReadWholeFile(AniFrameFile(slot, static_cast<int>(k) + 1), frame, 64 << 20)) return false;
      frames.push_back(frame);
      delays.push_back(entries[k].delay);
    }
    return !frames.empty() && BuildAniFile(frames, delays, record.HotSpotX, record.HotSpotY) == bytes;
  }
  return W().CurIndex == slot && BytesASaveWrites(record) == bytes;
}

// The slot's record is made up from what could still be read and names no
// file: the pictures do not show the one the slot's entry lists (see
// StandInRecord).  Where the slot saw that icon file hold what a save of
// these pictures (the current slot's) writes, at their depth or at one of
// a palette (the record that told the depth is lost), they are that file's
// as the slot read or wrote it, and it was changed, moved or deleted
// since: its path, for the restore to say.  Empty otherwise (a cursor's hot
// spot is not known here).
QString FileOfUnnamedPictures(int slot) {
  const QString& listed = SlotListPath[slot];
  if (W().CurIndex != slot || listed.right(4).toUpper() != QLatin1String(".ICO")) return {};
  const KeepPalettes keep;  // and the slot's depth
  for (const int16_t bits : {W().Icon().BitCount, int16_t{8}, int16_t{4}, int16_t{1}}) {
    W().Icon().BitCount = bits;
    const std::optional<QByteArray> bytes = BytesASaveWrites(SlotRecord{});
    if (bytes && SlotSawFileHold(slot, listed, ContentOfBytes(*bytes))) return listed;
  }
  return {};
}

// The slot's file as the run left it.  A file that is gone, or an animation
// whose frames are gone, leaves the pictures untitled.  The hot spot lies
// on the picture; an animation has the frames its store holds on disk.
SlotRecord RecordToPutBack(const ShownSlot& shown) {
  SlotRecord r = shown.Record;
  std::optional<int64_t> store;
  if (r.Kind == 2) {
    const std::vector<int64_t> ids(shown.FrameIds.begin(), shown.FrameIds.end());
    const std::vector<int64_t> marks(shown.FrameMarks.begin(), shown.FrameMarks.end());
    store = LoadAniFrameStore(W().CurIndex, r.AniStore, ids, marks);
  }
  const int frames = store ? static_cast<int>(AniFrameEntries(W().CurIndex).size()) : 0;
  const bool framesGone = r.Kind == 2 && !store;
  if (!Untitled(r.File) && (!QFileInfo(r.File.FilePath + r.File.FileName).isFile() || framesGone)) r = Unnamed(r);
  if (framesGone || r.Kind > 2) {
    r.Kind = 0;
    r.AniFrame = r.AniFrames = r.AniScroll = 0;
    r.AniStore = 0;
  } else if (r.Kind == 2) {
    // A frame operation renames the store's list over the old one before
    // the record follows it: the list tells what happened.  Frames other
    // than the record's are a change its file does not hold, and the
    // record's frame is where the list has it now.
    const std::vector<int64_t> kept(shown.FrameIds.begin(), shown.FrameIds.end());
    const std::vector<int64_t> listed = AniFrameIdList(W().CurIndex);
    if (!kept.empty() && listed != kept) {
      r.File.Changed = kTrue;
      if (r.AniFrame >= 1 && r.AniFrame <= static_cast<int>(kept.size())) {
        const auto at = std::find(listed.begin(), listed.end(), kept[static_cast<size_t>(r.AniFrame - 1)]);
        if (at != listed.end()) r.AniFrame = static_cast<int16_t>(at - listed.begin() + 1);
      }
    }
    r.AniFrames = static_cast<int16_t>(frames);
    r.AniFrame = static_cast<int16_t>(frames > 0 ? std::clamp<int>(r.AniFrame, 1, frames) : 0);
    r.AniScroll = static_cast<int16_t>(std::clamp<int>(r.AniScroll, 1, std::max(frames, 1)));
    r.AniStore = *store;
  }
  r.HotSpotX = static_cast<uint8_t>(std::clamp<int>(r.HotSpotX, 0, std::max(shown.Size.Width - 1, 0)));
  r.HotSpotY = static_cast<uint8_t>(std::clamp<int>(r.HotSpotY, 0, std::max(shown.Size.Height - 1, 0)));
  return r;
}

// The slots whose pictures came back untitled because their file was
// written since their record.
std::vector<RestoredUntitled> g_changedSince;
// The slots that opened their animation as its file is now: each opens in
// the builder once the main window shows.
std::vector<int> g_builderAfterShow;

// The current slot opens the file its record names as the file is now, as
// Reload does; false when it did not open (that was said).  A file that no
// longer holds one icon is not opened: that open would hand it to the
// import dialog.
bool OpenFileAsItIsNow(const SlotRecord& record) {
  const QString& folder = record.File.FilePath;
  const QString& name = record.File.FileName;
  bool opened = false;
  const bool animation = name.right(4).toUpper() == QLatin1String(".ANI");
  if (animation) {
    // The builder waits for the main window (OpenRestoredAnimations).
    LoadAnimation(folder, name, opened, true, false);
  } else {
    QByteArray bytes;
    if (!ReadWholeFile(folder + name, bytes, 64 << 20)) return false;
    // A cursor reads as the icon it becomes with type 1.
    if (bytes.size() > 2 && bytes[2] == 2) bytes[2] = 1;
    if (!ParseSingleImageIcon(bytes)) return false;
    uint8_t kind = 0;
    opened = NowOpenIconFile(folder, name, kind);
  }
  const OpenFileRecord& now = W().File();
  const bool asItIsNow = opened && now.FileName == name && now.FilePath == folder && !now.Changed;
  if (asItIsNow && animation) g_builderAfterShow.push_back(W().CurIndex);
  return asItIsNow;
}

// One message for every slot that came back untitled.
void SayChangedSince() {
  if (g_changedSince.empty()) return;
  const QString text = RestoredUntitledMessage(g_changedSince);
  g_changedSince.clear();
  MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// An animation's frames after its record is back (RecordToPutBack read its
// store).  The store keeps each frame's number, so that the undo levels
// reach their frames; the slot's pictures are the frame they showed, where
// the store has it now.  Otherwise (that frame was deleted, or the store is
// of the earlier layout and changed since) the record's frame opens into
// the slot, as the builder's closing opens it: the pictures before stay the
// level below, of no frame, where Undo stops.
void PutBackFrames(int slot, const ShownSlot& shown) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  const int shows = shown.CanvasFrame != 0 ? AniFrameNumber(slot, shown.CanvasFrame) : 0;
  if (shows > 0) {
    ic.AniFrame = static_cast<int16_t>(shows);
    SetCanvasFrameId(slot, shown.CanvasFrame);
    return;
  }
  SetCanvasFrameId(slot, NewAniStoreId());
  // A frame that is no icon is not opened (that would start an import).
  const QFileInfo frame(AniFrameFile(slot, ic.AniFrame));
  if (ic.AniFrame < 1 || IconFilePicture(frame.filePath()).isNull()) return;
  const bool changed = w.File().Changed != 0;
  bool opened = false;
  AniFrameOpen = true;
  OpenIconFile(frame.path() + QLatin1Char('/'), frame.fileName(), opened);
  AniFrameOpen = false;
  if (opened) CanvasShowsFrame(slot, ic.AniFrame);
  SetIconChanged(changed);
}

// The slot as the run that ended left it: its pictures (those it showed
// when they were changed since its current level, else that level's), its
// file, kind, frames, hot spot, Changed flag, undo position and whether
// Save all asks for its file's name.  A slot whose record cannot be read
// comes back from what can (StandInRecord).
void RestoreShownSlot(int slot) {
  std::optional<ShownSlot> shown = ReadShownSlot(slot);
  if (!shown && QFileInfo::exists(ShownBase(slot) + QStringLiteral(".dat")))
    NoteDamagedWorkingFile(ShownBase(slot) + QStringLiteral(".dat"));
  const bool standIn = !shown;
  if (!shown) shown = StandInRecord(slot);
  if (!shown) return;
  NoteDamagedShownPictures(slot, *shown);
  UndoStateRecord& st = UndoState[slot];
  const UndoStateRecord indexed = st;
  st = shown->Undo;
  if (st.TopLevel > kUndoLevels) st.TopLevel = kUndoLevels;
  if (st.CurLevel > st.TopLevel) st.CurLevel = st.TopLevel;
  // It showed nothing of the run: the slot shows a picture of this run.
  if (!shown->Pictures) return;
  // Which picture the slot showed: a level the restore takes is of it.
  TakeBackSlotDocument(slot);
  Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
  if (!KnownDepth(shown->Size.BitCount))
    shown->Size.BitCount = DepthOfKeptPictures(slot, *shown, QSize(shown->Size.Width, shown->Size.Height));
  const bool whole = ShownPicturesWhole(slot, *shown);
  bool back = false;
  if (!whole) {
    back = st.CurLevel > 0 && UndoLevelReadable(slot, st.CurLevel) && RestoreSlotLevel(slot, st.CurLevel);
  } else if (const int level = LevelOfUnrecordedStep(slot, *shown, indexed); level > 0) {
    back = UndoLevelReadable(slot, level) && RestoreSlotLevel(slot, level);
  }
  if (!back && whole) {
    const int level = InstallShownLevel(slot, *shown);
    back = level > 0 && RestoreSlotLevel(slot, level);
    // No level can take them (the program folder is full or read-only,
    // which was said): the slot shows them all the same, kept in no level,
    // and never a level older than its record under the record's name.
    if (!back)
      back = ShowUnkeptPictures(ShownPicture(slot, *shown, ShownPart::Image),
                                ShownPicture(slot, *shown, ShownPart::Mask),
                                ShownPicture(slot, *shown, ShownPart::Alpha),
                                ShownPicture(slot, *shown, ShownPart::Palette), shown->Size);
  }
  // The newest files may be cut to nothing (a power cut: the working files
  // are not waited for on disk): the newest level that can still be read
  // comes back, as pictures its file does not hold.
  bool older = false;
  for (int k = st.CurLevel - 1; !back && !whole && k >= 1; --k)
    older = back = UndoLevelReadable(slot, k) && RestoreSlotLevel(slot, k);
  if (!back) return;
  // The level the pictures came back at; pictures kept in no level are
  // judged above the level the slot is at.
  const int judgedLevel = st.CurLevel + (CanvasUnkept(slot) ? 1 : 0);
  // A save, or another program, wrote the file after the record was (a
  // record the folder could not take again is older than the file): the
  // record's pictures never show under its name.  Pictures with nothing
  // unsaved give way to the file as it is now; unsaved ones come back
  // untitled, and the file they came from is named to the user.
  bool changedSince = FileChangedSince(*shown, standIn);
  const bool unsaved = shown->Record.File.Changed != 0;
  SlotRecord record = RecordToPutBack(*shown);
  // A save of these very pictures is no change of the file, and it saved
  // them: the run ended before the record followed the save.  The slot
  // has nothing unsaved, its levels keep their name and its next Save
  // writes unasked.  A record made up from what could be read names its
  // file on this ground alone; a cursor's or an animation's hot spot it
  // read from the file is then the file's as the slot shows it.
  const bool savedSince = changedSince && !older && FileHoldsRestoredSlot(slot, record);
  if (savedSince) {
    changedSince = false;
    record.File.Changed = kFalse;
  }
  if (changedSince && unsaved) record = Unnamed(record);
  if (older) record.File.Changed = kTrue;
  const QString path = shown->Record.File.FilePath + shown->Record.File.FileName;
  if (changedSince && !unsaved) record.File.Changed = kFalse;  // the pictures are about to give way
  PutBackSlotRecord(slot, record);
  if (record.Kind == 2) PutBackFrames(slot, *shown);
  if (changedSince && !unsaved && !OpenFileAsItIsNow(record)) {
    record = Unnamed(TakeSlotRecord(slot));
    PutBackSlotRecord(slot, record);
  }
  // The verdict sticks to the pictures it judged: no Redo to their level,
  // nor to one above it, names the file again.
  if (!Untitled(shown->Record.File) && Untitled(record.File)) LevelsLoseFile(slot, judgedLevel, path);
  // A file moved or deleted since takes the slot's name with it: said too.
  const bool gone = !Untitled(shown->Record.File) && !QFileInfo(path).isFile();
  if ((changedSince || gone) && Untitled(record.File)) {
    g_changedSince.push_back({slot, record.Kind, path, gone, standIn && !gone && SlotSawFileAsItIsNow(slot, path)});
  } else if (standIn && Untitled(record.File)) {
    // Said, and the slot's entry goes, as when the restore takes a name.
    if (const QString file = FileOfUnnamedPictures(slot); !file.isEmpty()) {
      g_changedSince.push_back({slot, record.Kind, file, !QFileInfo(file).isFile(), false});
      PutBackSlotRecord(slot, Unnamed(record));
    }
  }
  // Save and Save all ask for a name rather than write over what another
  // save of that run put in the file while the slot had nothing unsaved.
  if (!changedSince && !Untitled(record.File)) {
    // The file holds what the record knew it to hold: the slot may write
    // over it, unless those bytes were another save's.  The slot's own
    // save it wrote itself.
    SlotFindsOwnFileOnRestore(slot, shown->WrittenOver && !savedSince);
  }
  if (!CanvasUnkept(slot)) W().EditedSinceUndo[slot] = kFalse;
}

}  // namespace

void GetIconFileList() {
  bool existed = QFileInfo::exists(IconFileListPath());
  OpenIconFileList();
  // Every start writes the view record; every undo marker comes with the
  // records after it.  A file that ends before them was cut short: it is
  // named and taken for missing.
  if (existed && (IconFileList().Length() < kViewRecordPos + kViewRecordBytes - 1 || UndoIndexCutShort())) {
    NoteDamagedWorkingFile(IconFileListPath());
    IconFileList().StartEmpty();
    existed = false;
  }
  for (int n = 1; n <= kSlots; ++n) {
    Step([&] {
      SlotListPath[n - 1] = SlotMenu(n).Caption.mid(4);
      const auto path = ReadStoredPath(SlotEntryPos(n));
      // "///" over the start of an entry marks it unusable from then on.
      if (!path || path->isEmpty() || path->startsWith(QStringLiteral("///"))) return;
      const QString ext = path->right(4).toUpper();
      if (ext != QLatin1String(".ICO") && ext != QLatin1String(".CUR") && ext != QLatin1String(".ANI"))
        IconFileList().WriteBytes(SlotEntryPos(n), QByteArrayLiteral("///"));
      // A file that is gone is not shown in the menu; Load All still knows
      // it was listed, to say that it did not find it.
      if (QFileInfo(*path).isFile()) GetMenuAndList(*path, n, true);
      else SlotListPath[n - 1] = *path;
    });
  }
  Step([] {
    if (const auto f = ReadStoredPath(kLastOpenFolderPos)) LastOpenFolder = *f;
    if (const auto f = ReadStoredPath(kLastSaveFolderPos)) LastSaveFolder = *f;
  });
  Step([] { UndoIndexFile(QStringLiteral("Get"), 0, 9); });
  Step(BeginRunPictures);
  Step([] { ReadSlotsSeen(); });
  if (!existed) Step([] { SetDefaultBackSkin(); });
  Step([] { SetBackSkin(true, QString()); });
  // From here on this run's slots are kept for a restore.
  Step([] { BeginShownSlots(); });
  Step([] { FindUnreadableLevels(); });
  Step([] { ResetUndoLevels(true, true); });
  Step([] { SayDamagedWorkingFiles(); });
}

// ---- the restore -------------------------------------------------------------

QString RestoredUntitledMessage(const std::vector<RestoredUntitled>& slots) {
  const auto all = [&slots](bool RestoredUntitled::*what) {
    return std::all_of(slots.begin(), slots.end(), [what](const RestoredUntitled& r) { return r.*what; });
  };
  const auto any = [&slots](bool RestoredUntitled::*what) {
    return std::any_of(slots.begin(), slots.end(), [what](const RestoredUntitled& r) { return r.*what; });
  };
  const bool allGone = all(&RestoredUntitled::Gone), allUnsure = all(&RestoredUntitled::Unsure);
  if (slots.size() == 1)
    return (slots.front().Kind != 0 ? QStringLiteral("The cursor restored as Untitled came from ")
                                    : QStringLiteral("The icon restored as Untitled came from ")) +
           slots.front().Path +
           (allGone     ? QStringLiteral(", which was moved or deleted since it was kept.")
            : allUnsure ? QStringLiteral(", which may have changed since it was kept.")
                        : QStringLiteral(", which was changed since it was kept."));
  const QString what = allGone                          ? QStringLiteral("were moved or deleted")
                       : allUnsure                      ? QStringLiteral("may have changed")
                       : any(&RestoredUntitled::Gone) ? QStringLiteral("were changed, moved or deleted")
                                                        : QStringLiteral("were changed");
  QString text =
      QStringLiteral("The icons restored as Untitled came from these files, which ") + what + " since they were kept:";
  text += QChar(13);
  for (const RestoredUntitled& r : slots) {
    text += QChar(13) + (r.Kind != 0 ? QStringLiteral("Cursor No.") : QStringLiteral("Icon No.")) +
            QString::number(r.Slot + 1) + QLatin1Char(' ') + r.Path;
    // Which of them went, and which may not have changed, where the others
    // changed.
    if (r.Gone && !allGone) text += QStringLiteral(" (moved or deleted)");
    if (r.Unsure && !allUnsure) text += QStringLiteral(" (may have changed)");
  }
  return text;
}

namespace {
QStringList g_lastRunFiles;
}  // namespace

const QStringList& LastRunSlotFiles() { return g_lastRunFiles; }

void OfferRestore() {
  const ViewSettings& v = ViewRecord();
  g_lastRunFiles.clear();
  if (v.ClosedProperly || !v.RunInProgress) return;
  // Read before the restore (or its No) and this run's records take their
  // place.
  for (int s = 0; s < kSlots; ++s) {
    if (const std::optional<ShownSlot> shown = ReadShownSlot(s); shown && !Untitled(shown->Record.File))
      g_lastRunFiles << shown->Record.File.FilePath + shown->Record.File.FileName;
  }
  if (ReadUndoMarker() == QByteArray("KILL")) return;
  if (MsgBox(kRestoreQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
    RestoreAllIcons();
    Step([] { ResetUndoLevels(false, false); });
  } else {
    // Nothing of that run can be undone into a slot any more: its levels
    // and their index go.
    Step([] { UndoIndexFile(QStringLiteral("KILL"), 0, 9); });
    Step([] { ForgetSlotsSeen(); });
    Step([] { KillOverUndoFile(); });
    Step([] { ResetUndoLevels(true, true); });
  }
}

void RestoreAllIcons() {
  g_changedSince.clear();
  g_builderAfterShow.clear();
  for (int s = kSlots - 1; s >= 0; --s) {
    Step([&] { RestoreShownSlot(s); });
    // Where its picture began, whatever the slot came back as.
    Step([&] { FindSlotDocumentStart(s); });
  }
  // The index holds the levels the restore took.
  Step([] { UndoIndexFile(QStringLiteral("SAVE"), 0, 9); });
  if (W().CurIndex != 0) Step([] { Pic_Icons_MouseDown(0, 1, 0, 0, 0); });
  // Listed in slot order.
  std::reverse(g_changedSince.begin(), g_changedSince.end());
  Step(SayChangedSince);
}

void OpenRestoredAnimations() {
  // In slot order (the restore went from the last slot to the first).
  std::vector<int> slots = std::exchange(g_builderAfterShow, {});
  std::sort(slots.begin(), slots.end());
  for (const int slot : slots) {
    Step([slot] { Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0); });
    if (W().CurIndex == slot && W().Icon().Kind == 2) Step(RunAniBuilder);
  }
}

}  // namespace gly
