#pragma once
// Files that reach the running program from outside: the path a later start
// of the program hands over (app/SingleInstance.h), the file named at
// start-up, and the icon the sibling program MyFriendPics leaves as
// FromMyFriendPics00.ico in the program folder.  All of them open through
// LoadExternalFile into a free slot.
#include <QString>
#include <cstdint>

namespace gly {

// Opens the file path in a slot: the first slot that is "Untitled" and
// unchanged, else the slot after the current one (after slot 9, slot 0).
// The slot becomes current through the slot switch before the file opens;
// a free slot that receives a file counts as changed, unless the open wrote
// the slot's file itself (the animation builder opened with it saved it).
// A file that does not open leaves the slot as it was (a free one free).  The receiving slot
// keeps its own name and folder when the open leaves it an animated cursor.
// On return path holds only the file name.  A path that names no file does
// nothing.
void LoadExternalFile(QString& path);
// The slot LoadExternalFile would open into.
int ReceivingSlot();

// Opens folder + name into the current slot by its extension: ".ani" as an
// animated cursor, ".ico" and ".cur" as an icon, any other file through the
// import dialog.  animationLoaded is set when an animated cursor was loaded;
// kind is the slot's kind as the open leaves it.  Returns whether anything
// of the file came into a slot (a file that fails to open, an import window
// that takes nothing: false).
bool OpenByExtension(const QString& folder, const QString& name, bool& animationLoaded, uint8_t& kind);
// File > Open of a given file (no dialog): the common first steps of a
// command, the open by extension, and an animated-cursor slot left as it was
// when nothing was loaded into it.
void OpenGivenFile(const QString& folder, const QString& name);

// The first n from 0 to 500 for which no file prefix-n.ico exists; 0 when
// all exist.
int16_t GetSendFileN(const QString& prefix);
// The sibling program's hand-over, looked for at every paint of the main
// window: a one-image icon left as FromMyFriendPics00.ico in the program
// folder is copied to FromMyFriendPics-n.ico, opened from there and deleted.
// A file that is not a one-image icon (or not a plain file) is deleted
// without opening.  Returns whether an icon was opened.
bool PickUpSiblingFile();
inline const QString kSiblingFileName = QStringLiteral("FromMyFriendPics00.ico");

// A path handed over by a later start (the running copy's side).
void ReceiveHandedOverPath(const QString& path);

// Test support: when $GLYPHORA_TEST_REPORT names a file, the slots are
// written there after every hand-over (and after the files named at the
// start have opened), one line per slot:
// slot, "*" for the current one, Changed (0/1), folder, name, tab-separated.
void ReportSlots();

}  // namespace gly
