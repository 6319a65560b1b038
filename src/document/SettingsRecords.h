#pragma once
// The records of IconFileList.src as the program uses them: the File menu's
// slot entries, the last folders of the Open and Save dialogs and the view
// record.  (The file's layout: document/SettingsFile.h; its start-up reading:
// app/Settings.h.)
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "document/Checked.h"
#include "document/Workspace.h"
#include "platform/Rgb.h"

namespace gly {

// ---- the view record (124 bytes at 2401) ---------------------------------
// The work area's background and how the last run ended.  The reserved
// fields and the padding are kept as they were read.
struct ViewSettings {
  int16_t BackPictureOn = 0;  // the work area shows the background picture
  int16_t BackColorOn = 0;    // the work area shows the background colour
  Rgb BackColor = 0;
  QByteArray BackPicture = QByteArray(50, '\0');  // the picture's path & "////", blank-padded
  int16_t SkinEnabled = 0;
  int16_t ClosedProperly = 0;  // the last run ended through the exit
  int16_t RunInProgress = 0;   // a run has started
  int16_t SkinStatusArea = 0;
  // The record as read; its reserved bytes (60..117) are written back as
  // they are.
  QByteArray Raw = QByteArray(124, '\0');

  QByteArray ToBytes() const;
  static ViewSettings FromBytes(const QByteArray& bytes);
  // The picture's path when BackPicture holds its marker; a path kept
  // relative to the program folder (see KeepBackPicture) comes back whole.
  std::optional<QString> BackPicturePath() const;
  // BackPicture := path & "////", cut or blank-padded to 50 bytes (a path of
  // more than 46 bytes loses its marker).
  void SetBackPicturePath(const QString& path);
};

// The path to store for a background picture: the path itself when it fits
// the record's field (46 bytes before the marker); otherwise the picture is
// copied into the program folder's "picture" folder under a short name and
// that path, relative to the program folder, is stored.  "" when a long
// path's picture could not be copied.
QString KeepBackPicture(const QString& path);

// The record in force for the run.
ViewSettings& ViewRecord();
// Reads it from, or writes it to, position 2401 of the open settings file;
// the write says whether the record reached the file.
void ReadViewRecord();
bool WriteViewRecord();

// ---- the File menu's slot entries -----------------------------------------
constexpr int kFileMenuSlotBase = 12;  // slot n - 1 is File-menu item 11 + n

struct SlotMenuEntry {
  QString Caption;
  // The whole path the entry lists ("" for an untitled one).
  QString Path;
  // A file was listed for the slot during the run: choosing the entry
  // switches to the slot (otherwise it opens the listed file).  The check
  // mark the menu shows is the current slot's.
  bool Listed = false;
};
// Entry n = 1..10 (slot n - 1).
const SlotMenuEntry& SlotMenu(int n);
void SetSlotMenuCaption(int n, const QString& caption);
void SetSlotMenuListed(int n, bool listed);
// The main window shows the entries through this hook (called after every
// change with the entry's number and state).
void SetSlotMenuHook(std::function<void(int n, const SlotMenuEntry& entry)> hook);

// The number slot `slot` (0..9) carries in the File menu and wherever slots
// are numbered beside it: 1 to 9, and 0 for the tenth.
QString SlotMenuNumber(int slot);
// The caption of entry n: "&", its number, " - " and the text listed, its
// "&" doubled (the menu shows the name as typed, with no access key in it).
QString SlotEntryCaption(int n, const QString& listed);
// What the menu shows of an entry's caption: a file name longer than the
// 40 characters a path is listed whole at keeps its beginning and its end
// around "...", so that a long name does not make the menu as wide as the
// screen (the entry's tooltip gives the whole path).
QString ShownSlotCaption(const QString& caption);
// The text an entry lists for `path`: the path, or one of more than 40
// characters shortened to the start of its folder, "...", and its name.
QString ListedPathText(const QString& path);
// Entry n lists `path` (as ListedPathText gives it).  A path outside the program's
// own IconTempPriv folder becomes the slot's listed path; with `record` it
// is also written to the settings file and the entry is marked listed.
void ListSlotEntry(int n, const QString& path, bool record);
// Entry n names no file: "Untitled", no listed path in memory or in the
// settings file, not marked listed.
void UnlistSlotEntry(int n);

// Per slot the path its File-menu entry lists.
extern Checked<QString, kSlots> SlotListPath;
// The folders of the Open and Save dialogs (positions 2001 and 2201).
extern QString LastOpenFolder;
extern QString LastSaveFolder;
// The dialogs record a folder here and in the settings file.  A folder is
// written without its trailing "/" (the root "/" and a folder that does not
// fit its field blank the field).
void WriteLastOpenFolder(const QString& folder);
void WriteLastSaveFolder(const QString& folder);

// Back to the start of a run: the design captions, no listed paths, no
// folders, an empty view record.
void ResetSettingsState();

// Splits a path at its last "/": folder (with the "/") and name.  A path
// without "/" leaves both as they were.
void CutPathFile(const QString& path, QString& folder, QString& name);

}  // namespace gly
