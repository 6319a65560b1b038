#pragma once
// What every slot shows, kept on disk while the program runs, so that the
// restore after a run that did not end properly gives each slot back as it
// was when that run ended: its pictures with the last edit in them, its
// file, kind, frames, hot spot, Changed flag and undo position.
//
// The folder LastShown in the program folder holds, per slot s:
//   s.dat                    the slot's record (below)
//   s-n-Img.bmp, s-n-Msk.bmp the slot's stored colour and mask pictures
//   s-n-Alp.bmp              its alpha picture (32-bit slots)
//   s-n.pal                  its palette row and colour count, as a level's
// The record is written whenever it differs from the one on disk; the
// pictures only when they differ from those last written, so that an edit
// costs one write of the pictures it changed, once the event that made it
// is done (strokes of one event are written once).
//
// A record and its pictures change in one step: a picture that changed is
// written under a number n no file of the run has had, the record naming
// it then takes the old record's place, and only then do the files it no
// longer names go.  A kill at any instant leaves a record with its own
// pictures.  Records of earlier runs name none: theirs are s-Img.bmp,
// s-Msk.bmp, s-Alp.bmp and s.pal.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "document/SlotRecord.h"
#include "document/Undo.h"

namespace gly {

// The kept pictures' files.
enum class ShownPart { Image, Mask, Alpha, Palette };
constexpr int kShownParts = 4;

struct ShownSlot {
  SlotRecord Record;
  UndoStateRecord Undo;
  UndoLevelRecord Size;       // depth, width and height
  bool Pictures = false;      // the pictures were written beside the record
  qint64 FileSize = -1;       // the named file as it was when the record was
  qint64 FileTime = 0;        // written (size, modified time in ms)
  // A digest of the bytes the named file held when the program last read
  // it into the slot or wrote it (SlotKnownFile); empty when it could not
  // be read.  Records of earlier runs kept none: they judged the file by
  // its size and time alone (TimesOnly).
  QByteArray FileDigest;
  bool TimesOnly = false;
  bool WrittenOver = false;   // its file holds bytes the slot never saw (a
                              // save of another slot's): Save asks for a name
  // An animation: its frames in order and the frame its pictures show
  // (AniFrameIds.h); records of the earlier frame layout also keep the
  // marks of the frame files, to check them against the store on disk.
  std::vector<qint64> FrameIds;
  qint64 CanvasFrame = 0;
  std::vector<qint64> FrameMarks;
  // The number of each part's file, by ShownPart: 0 names the file of
  // records that kept no numbers (s-Img.bmp ...), -1 no file.
  std::array<qint64, kShownParts> Parts{};
};

// Something of the slots may have changed: they are looked at, and what
// changed is written, once the event under way is done.
void NoteSlotsShown();
// Looks at every slot now and writes what changed (an open calls it as soon
// as the slot shows its file).
void WriteShownSlots();
// The start of a run, once the restore has been offered: the files of the
// last run go, and this run's slots are kept from now on, from this call.
void BeginShownSlots();
// Nothing more is kept (the exit, or the end of a run): the files go when
// `remove` is set.
void EndShownSlots(bool remove);

// What the last run kept of a slot (nothing when it kept nothing readable).
std::optional<ShownSlot> ReadShownSlot(int slot);
// A record's bytes as the file holds them; nothing when they are no whole
// record.
std::optional<ShownSlot> ParseShownSlot(const QByteArray& bytes);
// LastShown/<slot>.
QString ShownBase(int slot);
// The file of a part of the slot's kept pictures as `shown` names it
// (empty when it names none).
QString ShownPicture(int slot, const ShownSlot& shown, ShownPart part);
// `shown` names the newest kept file of each part, whatever record named
// it (the stand-in for a record that cannot be read).
void NameNewestShownPictures(int slot, ShownSlot& shown);
// The named file still holds the bytes the record knew it to hold: its
// size and digest are the same (never judged by its times, which
// whole-second file systems, cp -p and rsync -a keep while the bytes
// change; a record of an earlier run without a digest, by its size and
// time).
bool ShownFileUnchanged(const ShownSlot& shown);

}  // namespace gly
