#pragma once
// The start-up reading of IconFileList.src: it lists the slot entries, reads
// the last folders and the view record, and offers to restore the icons of a
// run that did not end properly.  (The records: document/SettingsRecords.h.)
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "document/SettingsRecords.h"

namespace gly {

inline const QString kRestoreQuestion =
    QStringLiteral("Glyphora Editor was not properly closed. Restore all icons?");

// Start-up: opens IconFileList.src for the run, lists the slot entries,
// reads the last folders, the undo index and the view record, offers the
// restore and marks the run as started.
void GetIconFileList();
// The restore question's Yes: every slot that was open when the run ended
// is made current through the slot switch and takes back what it showed:
// the pictures with its last edit (as its top undo level), size, depth,
// palette, file, kind, frames, hot spot, Changed flag and undo position; a
// slot whose file holds its pictures comes back unchanged.  A slot whose
// file was written since its record (and holds other pictures) never shows
// them under the file's name: with nothing unsaved it opens the file as it
// is now; with unsaved changes they come back untitled and changed, and one
// message (RestoredUntitledMessage) names the files, and the files moved or
// deleted since, whose slots came back untitled too.  No other file is
// opened, and none is written.  Slot 0 is current afterwards.
void RestoreAllIcons();
// A slot whose pictures the restore gave back untitled: its file was
// written since they were kept, or moved or deleted (Gone), or holds what
// the slot once saw in it while nothing tells any more that the pictures
// are what it holds (Unsure: the slot's record was lost).
struct RestoredUntitled {
  int Slot = 0;
  uint8_t Kind = 0;
  QString Path;
  bool Gone = false;
  bool Unsure = false;
};
// The one message that names them all, in slot order.
QString RestoredUntitledMessage(const std::vector<RestoredUntitled>& slots);
// The animations the restore opened as their files are now open in the
// builder, each made the current slot in turn, as an animation named on the
// command line does: called once the main window shows.
void OpenRestoredAnimations();
// Asked by SetBackSkin(True, "") after the record was read: when the last run
// did not end properly and its undo data was not discarded, the restore
// question.
void OfferRestore();
// The files the slots of the last run named when it ended without its exit
// (a kill): its saves went beside them (or beside the files their links
// lead to), whatever the restore makes of the slots.  Empty after a run
// that ended properly.
const QStringList& LastRunSlotFiles();

}  // namespace gly
