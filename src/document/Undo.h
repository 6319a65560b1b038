#pragma once
// The undo store: up to 100 undo levels per slot, kept as files in UndoTemp
// with their index in the settings file IconFileList.src, so that the levels
// of every slot survive a restart and a crash.
//
// Every editing operation calls SaveGetUndo("SAVE", false, false) before it
// changes pixels and sets EditedSinceUndo of the slot after; Edit > Undo is
// "SAVE" then ("GET", false), Edit > Redo is ("GET", true).
//
// Files of level `level` of slot `slot` (base = UndoTemp/<slot>-<level>):
//   base-Img.bmp  colour picture         base-Msk.bmp  mask picture
//   base-Alp.bmp  alpha (32-bit only)    base.pal      palette row and count
// Index in IconFileList.src (1-based positions, little-endian):
//   2590                       "SAVE" (the index describes the files) or "KILL"
//   2601 + 10 x slot           UndoState: CurLevel, TopLevel (bytes),
//                              UndoEnabled, RedoEnabled, LevelsSaved (16-bit)
//   2801 + 6 x (level + 101 x slot)   UndoLevel: BitCount, Width, Height
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "document/Checked.h"
#include "document/Workspace.h"
#include "platform/SafeFile.h"

namespace gly {

constexpr int kUndoLevels = 100;

struct UndoStateRecord {
  uint8_t CurLevel = 0;     // level holding the slot's current picture; 0: no level yet
  uint8_t TopLevel = 0;     // highest level Redo can reach
  int16_t UndoEnabled = 0;  // the Undo item's state when the store last finished
  int16_t RedoEnabled = 0;
  int16_t LevelsSaved = 0;  // a level was written since the data was last discarded
  bool operator==(const UndoStateRecord&) const = default;
};

struct UndoLevelRecord {
  int16_t BitCount = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  bool operator==(const UndoLevelRecord&) const = default;
};

// Per slot (indexed by slot number).
extern Checked<UndoStateRecord, kSlots> UndoState;
// Per level 0..100 and slot: UndoLevel[level][slot].  Level 0 is a record
// only: the size and depth of the icon the slot was opened with.
extern Checked<Checked<UndoLevelRecord, kSlots>, kUndoLevels + 1> UndoLevel;

// Options.cfg: prune at the 100-level limit without asking; keep the undo
// data at exit without asking.
extern bool AutoDeleteUndo;
extern bool AutoSaveUndo;
// While set, RefreshRegion also recomputes and redraws the canvas frame.
extern bool ForceFrameRedraw;
// True while a size change is at work; the undo store takes no level.
inline bool UndoSuspended = false;
// While set, the size controls' change handlers do nothing.
extern bool SizeSetByCode;

// Back to the start of a run: no levels, both options True, flags clear.
void ResetUndoStore();

// "SAVE": a new level of the current slot (recordOnly: only the size and
// depth as level 0); "GET": one level back (direction false) or forward
// (true).  The mode is compared without regard to case.
//
// Every change of the picture, its alpha or its palette takes its level
// here, so a "SAVE" first lands a block that floats over the shown slot
// where the canvas shows it: the change starts from the picture shown, and
// its level holds the block.  The block's own commands hold a
// FloatingBlockWork while they run.
void SaveGetUndo(const QString& mode, bool direction, bool recordOnly);
// Held by the code that makes, drags, stamps or drops a floating block (the
// canvas's mouse, the Edit menu's paste, cut and delete): while one is held
// a "SAVE" leaves the block floating for it.
class FloatingBlockWork {
 public:
  FloatingBlockWork();
  ~FloatingBlockWork();
  FloatingBlockWork(const FloatingBlockWork&) = delete;
  FloatingBlockWork& operator=(const FloatingBlockWork&) = delete;
};
// The last "SAVE" of the slot could not keep what its canvas shows (Undo
// tries again first and stays where it is when it still cannot).
bool CanvasUnkept(int slot);
// An editing procedure changed the current slot's pixels (EditedSinceUndo).
// An edit after an Undo starts a new line of levels: the levels above the
// current one drop out of reach at once, and Redo with them.
void MarkEditedSinceUndo();
// "SAVE" (exactly) writes base + ".pal"; any other mode reads it back.
void SaveGetUndoPalette(const QString& base, const QString& mode);
// The alpha file of the current slot's current level.
QString GetAlphaUndoFileName();
// Sets the two counter labels ("Undo: 05", "Redo: 00") from the current slot:
// the steps Undo and Redo can take (an edit since the last level counts).
void ShowUndoRedoCount();
// Brings the Undo and Redo items and the counter in step with the current
// slot (reset: the slot starts without levels; skipReload: do not take the
// slot's state from the index).
void ResetUndoLevels(bool reset, bool skipReload);
// "SAVE" writes the whole index, "GET" takes the state of slots
// firstSlot..lastSlot back from it, "KILL" marks it discarded and clears it.
void UndoIndexFile(const QString& mode, uint8_t firstSlot, uint8_t lastSlot);
// The levels of a slot whose changes are given up (the exit's "Quit anyway"
// with the undo data kept): those holding changes never written come back
// "Untitled" in a later run.
void ForgetUnsavedLevelNames(int slot);
// The current slot's file now goes by another name (a save gave it one):
// its levels above `afterLevel` (where its picture began), up to the
// current one and then Redo's up to the first of another picture, that are
// of the slot's file as it was (name, folder, kind, frame store) name the
// file folder & name instead, as pictures that file does not hold, which
// the slot has seen hold `written`.
void CarryLevelNames(int afterLevel, const QString& folder, const QString& name, const FileContent& written);
// The restore took the name `path` from the pictures of `slot` it brought
// back at `fromLevel`: that level and those above it that name the file
// come back "Untitled", with changes no file holds, so that no Redo hands
// the name back.  The levels below keep theirs.
void LevelsLoseFile(int slot, int fromLevel, const QString& path);
// Deletes, for every slot, the files of the levels above its TopLevel, and
// what is left of the levels dropped at the limit.
void KillOverUndoFile();
// The levels dropped at the limit are deleted in the background: returns
// once every file handed over for deletion is gone.
void WaitForDroppedLevels();
// Reads (true) or writes (false) Options.cfg.
void SetOptions(bool read);

// AppFolder + "/UndoTemp/".
QString UndoFolder();
// The base name of a level: UndoFolder() + slot + "-" + level.
QString UndoBaseName(int slot, int level);
// The pictures of a level can be read back whole, at the size of its record.
bool UndoLevelReadable(int slot, int level);
// The current slot shows the pictures of these files (as a level keeps them,
// of the size and depth `size`) though no level keeps them: Undo keeps them
// as a level first, and restores nothing while none can be written.  False,
// with nothing changed, when they cannot be read whole.
bool ShowUnkeptPictures(const QString& image, const QString& mask, const QString& alpha, const QString& palette,
                        const UndoLevelRecord& size);
// A level's palette file becomes the current slot's palette and colour
// count; a file that is missing or cut short leaves them as they are.
void ReadLevelPalette(const QString& path);
// The start, once every slot has its levels: the levels whose pictures are
// missing or damaged are found, each damaged file of a level is noted
// (NoteDamagedWorkingFile), and from then on Undo and Redo go past those
// levels and the counter counts only the levels they reach.
void FindUnreadableLevels();
// The undo index of the open settings file ends before a record it names
// (the file was cut short).
bool UndoIndexCutShort();
// AppFolder + "/Alpha-" + slot + ".bmp".
QString AlphaFileName(int slot);
// A slot's alpha file holds its alpha while another slot is shown.  When
// the file could not be written (the program folder is full or read-only)
// it holds an older alpha or none: the alpha that was meant for it is kept
// here and stands in for the file until a write of it goes through.  Every
// write of the file notes whether it went through.
void NoteAlphaFileWrite(int slot, bool written, const QImage& alpha);
// The slot's alpha file removed, and the alpha kept for it forgotten.
void RemoveAlphaFile(int slot);
// The alpha the file could not take, if any.
std::optional<QImage> AlphaNotInFile(int slot);
// The slot's alpha as its file should hold it: the one kept above, else
// the file's (nullopt when it cannot be read).
std::optional<QImage> ReadSlotAlpha(int slot);

// The question at the 100-level limit and the notice for a level that cannot
// be restored.
extern const char* const kPruneQuestion;
extern const char* const kLevelMissingNotice;

// The main window's caption as the store reads and writes it while pruning.
// The window build connects the real caption; without it a caption kept
// here (the slot's window title) is used.
QString WindowCaption();
void SetWindowCaption(const QString& caption);
void SetWindowCaptionHooks(std::function<QString()> get, std::function<void(const QString&)> set);

}  // namespace gly
