#pragma once
// Which file an undo level's picture belonged to.  Every level keeps, beside
// its pictures (UndoTemp/<slot>-<level>-Src.dat), the slot's records as they
// were when it was taken; Undo and Redo give them back with the pixels, so
// that a picture is never saved under a file it did not come from.
//
// -Src.dat, little-endian:
//   0   "SRC4" ("SRC3" and "SRC2" in older levels, "SRC1": no frame, names
//       at 32)
//   4   Kind, HotSpotX, HotSpotY (bytes), Changed (byte, 0 or 1)
//   8   Taken (16-bit), Position, Length (32-bit), Width, Height, BitCount
//       (16-bit): where an icon taken from inside another file lay
//   24  the animation's frame store (64-bit; 0 for an icon or a cursor)
//   32  the frame of that store the picture was (64-bit; 0 for none)
//   40  FileName, FilePath, SourcePath: each a 16-bit byte count and UTF-8
//   then (not in "SRC1" and "SRC2" levels) what the slot had last seen the
//       file hold: its size (64-bit, -1 for nothing known) and its digest
//       (a 16-bit byte count and the bytes)
//   then (only in "SRC4" levels) the slot's picture the level is of
//       (SlotDocumentId, 64-bit; 0 for none known)
#include <QByteArray>
#include <QString>
#include <optional>

#include "document/Workspace.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

struct UndoSource {
  OpenFileRecord File;  // name, folder and changed flag
  uint8_t Kind = 0;     // 0 icon, 1 cursor, 2 animated cursor
  uint8_t HotSpotX = 0;
  uint8_t HotSpotY = 0;
  IconSourceRecord Source;
  int64_t AniStore = 0;  // an animation's frame store (AniStoreId)
  int64_t AniFrame = 0;  // the frame of that store the picture was (AniFrameIds.h)
  FileContent Seen;      // the file as the slot had last seen it hold
  int64_t Document = 0;  // the slot's picture it is of (SlotDocumentId); 0: not known
};

// The current slot's records as a level keeps them.  A named slot is of
// the kind its file is (.cur a cursor, .ani an animation, else an icon):
// the open paths set the kind of the file being opened before the level of
// the picture it replaces is taken.
UndoSource CurrentUndoSource();

QByteArray EncodeUndoSource(const UndoSource& source);
// Nothing for bytes that are not a whole record.
std::optional<UndoSource> ParseUndoSource(const QByteArray& bytes);

// The file of a level; reading gives nothing when it is missing or damaged.
WorkingWriteResult WriteUndoSource(const QString& path, const UndoSource& source);
std::optional<UndoSource> ReadUndoSource(const QString& path);

// The current slot takes the records of a level that came back.  A level
// of the animation the slot holds leaves the slot as it is but for the
// frame it shows, which becomes the level's; one of the animation the slot
// held before an open (its frame store still the slot's) gives the slot
// back that animation, with its kind, name and hot spot; a level without
// a record, one of an animation whose frame store the slot no longer holds,
// and one whose file is gone come back "Untitled".  When the slot's
// file changes, its title, its File-menu entry and the slot list follow, and
// the slot counts as changed.  A level of the slot's own kind gives back
// the hot spot its picture had (an animation's, which its frames share,
// too); one without a record leaves the hot spot as it is.  A slot that
// names a level's file has seen it hold what the level had seen (Save
// writes over those bytes unasked).
void RestoreUndoSource(const std::optional<UndoSource>& source);

// The frame of the current slot's animation that a level's picture was:
// its number, 0 for a level of no animation the slot's frame store holds,
// -1 for a frame that store no longer has (the level cannot come back).
int LevelFrame(const std::optional<UndoSource>& source);

// A level whose picture holds changes that were never written forgets its
// file: it comes back "Untitled".
void ForgetUnsavedName(UndoSource& source);

}  // namespace gly
