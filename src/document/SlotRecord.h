#pragma once
// A slot's file as one record: the file its pictures came from or were last
// written to, its kind, hot spot, frames, where an imported icon lay, its
// File-menu listing and its Changed flag.  An open road takes the record
// before it starts and puts it back whole when the open does not happen;
// every writer of a slot's own file tells the other slots and the undo
// levels here.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "document/Workspace.h"
#include "platform/SafeFile.h"

namespace gly {

struct SlotRecord {
  OpenFileRecord File;
  uint8_t Kind = 0;
  uint8_t HotSpotX = 0;
  uint8_t HotSpotY = 0;
  int16_t AniFrame = 0;
  int16_t AniFrames = 0;
  int16_t AniScroll = 0;
  int64_t AniStore = 0;
  IconSourceRecord Source;
  QString ListPath;
  bool Listed = false;
};

SlotRecord TakeSlotRecord(int slot);
// The slot is what the record says again; its title, File-menu entry and
// Save items follow.
void PutBackSlotRecord(int slot, const SlotRecord& record);

// An open, New or import gave the slot other pictures: undo levels taken
// from now on belong to the file the slot names.  The picture takes a new
// number (SlotDocumentId), which the levels taken of it keep and which
// outlives the run in UndoTemp/<slot>-Doc.dat, so that a restore knows
// where the picture began.  fromOwnFile: the slot read the file it names
// into its pictures just now (an import of a picture read none).
void SlotDocumentBegins(int slot, bool fromOwnFile = true);
// The start, once the undo index gave the slots their levels back: every
// slot shows a picture of this run, which none of those levels is of.  Its
// number goes to disk with KeepSlotDocuments, after the restore has read
// the last run's.
void BeginRunPictures();
// The number of the slot's picture since the start, or its last open, New
// or import (0 before the start gives it one).
int64_t SlotDocumentId(int slot);
// The restore, once the slot's undo position is back and before it shows
// pictures of the run: the slot takes the number the run that ended gave
// its picture (its -Doc.dat).  Without a readable -Doc.dat the picture takes
// a new number: FindSlotDocumentStart then makes the level it comes back at
// its only one.
void TakeBackSlotDocument(int slot);
// Undo or Redo brought back a level of the slot's picture `id` (0: the
// slot's picture from before its first open, New or import): when that is
// another picture than the slot's, the slot shows it again, with where it
// began, so that a save names only its levels.
void SlotDocumentBack(int slot, int64_t id);
// The restore, once the slot shows what it comes back with: the picture
// began after the highest level up to the current one that is of another
// picture, as in the run that ended.
void FindSlotDocumentStart(int slot);
// After the restore was offered: the -Doc.dat of every slot with levels
// says what this run knows of its picture (none for a slot without levels
// or without a number).
void KeepSlotDocuments();
// A level of the slot was written: its -Doc.dat holds the number of the
// slot's picture from now on.
void SlotLevelKept(int slot);
// Counts the slot's opens, News and imports during the run.
uint32_t SlotDocumentCount(int slot);
// The slot's last level from before its last open, New or import (0 when
// none is known).
int SlotDocumentFirstLevel(int slot);
// The oldest `count` levels of the slot were dropped, the others moved down.
void SlotLevelsDropped(int slot, int count);
// Back to the start of a run.
void ResetSlotDocuments();

// Takes the current slot's record on construction and puts it back on
// destruction, unless the slot's pictures were replaced meanwhile (an open,
// New or import happened) or Keep() was called.  An open road takes it once
// its own saves (of an animation it closes) are done.
class SlotRecordKeeper {
 public:
  SlotRecordKeeper();
  ~SlotRecordKeeper();
  SlotRecordKeeper(const SlotRecordKeeper&) = delete;
  SlotRecordKeeper& operator=(const SlotRecordKeeper&) = delete;
  void Keep() { kept_ = true; }

 private:
  int slot_;
  uint32_t count_;
  SlotRecord record_;
  bool kept_ = false;
};

// A save wrote the file `path`: every slot but `owner` (-1: none) that
// names it, by that name or through a symbolic link, no longer has its
// pictures there and counts as changed.
void SlotsLoseFile(const QString& path, int owner);
// Another save wrote over the slot's file since the slot read or wrote it:
// writing the slot's pictures there would take back that save (whether or
// not the slot has changes of its own), so Save and Save all ask for its
// file name.  Until the slot writes its own file or holds another document.
bool SlotFileWrittenOver(int slot);
// Whether Save may write the slot's pictures to its own file without
// asking for a name: the file is not there, or it holds the very bytes the
// slot itself last read into its pictures or wrote there, however the file
// is named.  A file another slot or another program wrote since (also one
// reached by another name, such as another mount of its folder), and a
// file the slot has never seen (a name Undo gave back after another
// program wrote the file), ask.
bool SlotMayWriteOwnFile(int slot);
// The same, judged by what the program last learned the file holds
// (SlotKnownFile) rather than by reading it: what the record kept for a
// restore carries, so that a slot the restore gives back named asks as it
// did before the run ended.
bool SlotSawKnownFile(int slot);
// What the slot last saw its file hold (nothing known for an untitled
// slot, or one that has not seen its file): an undo level keeps it, so that
// the slot that Undo gives the level's name back to has seen it too
// (SlotSawOwnFileAs), also in a later run.
FileContent SlotSeenOfOwnFile(int slot);
void SlotSawOwnFileAs(int slot, const FileContent& content);
// A save put its bytes in a file's place (SafeWriteFile's observer, which
// ConnectAreas sets).  Only a slot's own save of its own pictures
// (SlotOwnSave) is bytes the slot has seen, where the file is its own:
// also when the flush that follows failed and the save was said to fail,
// so that its next save is no write over bytes it never saw.  Any other
// write of a file a slot names (a Multi-Format Icon, an icon library, an
// export, a palette, Save Back, the current slot's own file included)
// leaves that slot's pictures in no file, as SlotsLoseFile does.
void SlotFileReplaced(const QString& written, const FileContent& now);
// While one lives, the current slot is saving its own pictures (Save, Save
// As or Save all of the slot, an animation's own save): what a save puts
// in the slot's file is the slot's own.  `own` false makes it a write of
// no slot's own, for the roads that write either.
class SlotOwnSave {
 public:
  explicit SlotOwnSave(bool own = true);
  ~SlotOwnSave();
  SlotOwnSave(const SlotOwnSave&) = delete;
  SlotOwnSave& operator=(const SlotOwnSave&) = delete;

 private:
  int previous_;
};
// The restore: the slot itself has seen `path` hold what it holds now (read
// it into its pictures or wrote it by its own save, in this run or in one
// whose seen store the start read); false for a file that cannot be read
// and for bytes the slot never saw there.
bool SlotSawFileAsItIsNow(int slot, const QString& path);
// ... hold `content`, whatever it holds now.
bool SlotSawFileHold(int slot, const QString& path, const FileContent& content);
// The restore: the slot's file was found to hold what the slot's record
// knew it to hold.  The slot has seen the file as it is now, unless the
// record says that those bytes were another save's (writtenOver): the slot
// then learns what its file holds without having seen it, and Save asks.
void SlotFindsOwnFileOnRestore(int slot, bool writtenOver);
// The restore after a crash: the slot was in that state when the run ended,
// or its file was written by somebody else since while it had nothing
// unsaved.
void MarkSlotFileWrittenOver(int slot);

// What each slot has seen (read or written) in its files outlives the run
// with its undo levels, in UndoTemp/<slot>-Seen.dat: the files, the one last
// seen at the end, each with the contents seen there, the latest last.
// A later run's slot that Undo or the restore gives a name back to may
// write over what it saw in an earlier run, as it may in this one.
using SlotSeenStore = std::vector<std::pair<QString, QList<FileContent>>>;
// Nothing for bytes that are not a whole store.
std::optional<SlotSeenStore> ParseSlotSeen(const QByteArray& bytes);
// The start, once the undo index is read: every slot takes what it saw in
// the runs before.  A store that cannot be read is named and counts as
// nothing seen.
void ReadSlotsSeen();
// The undo data of the earlier runs was given up: nothing of them counts as
// seen any more, in memory or on disk.
void ForgetSlotsSeen();
// The current slot is about to be recorded as the file folder & name that
// was just written: the other slots lose that file, and the current slot's
// undo levels since its last open, New or import follow it to the new name.
void SlotWroteOwnFile(const QString& folder, const QString& name);
// Counts the slot's writes of its own file during the run.
uint32_t SlotOwnFileWrites(int slot);

// What the slot's file held when the program last read it into the slot
// or wrote it (an open, or a save by any slot): the file, as SlotFilePath
// names it, and its content.  The record kept for a restore carries it, so
// that a start tells a file that is still that one from one that another
// program, or a save the record did not follow, changed since, whatever
// its size and times say.  A slot the program has not read its file into
// (a restored one, one renamed by Undo) learns it the first time it is
// asked; one whose read failed tries again each time it is asked.
struct KnownSlotFile {
  QString path;
  FileContent content;
};
const KnownSlotFile& SlotKnownFile(int slot);
// The slot's file as a path ("" for an untitled slot).
QString SlotFilePath(int slot);

}  // namespace gly
