#pragma once
// The File menu: its thirty items (captions, shortcuts, help context numbers
// and their enabled and checked states) and the one handler through which
// every File command runs, Menu_FileSelection_Click.  The states are kept
// with the main window's controls (Ctl(), "Menu_FileSelection"), the slot
// entries' captions and check marks with the settings (SlotMenu); the window
// shows them (iconfile/forms/FileMenuWidget.h).
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "document/SettingsRecords.h"

namespace gly {

constexpr int kFileMenuItems = 30;
// Slot s's entry is item FileMenuSlotBase + s.
constexpr int FileMenuSlotBase = kFileMenuSlotBase;
// The help context number of the menu Menu_File itself.
constexpr int kFileMenuHelpContext = 1100;

struct FileMenuItem {
  QString Caption;        // with its access-key ampersand; "-" for a separator
  QString Shortcut;       // "Ctrl+N", "F2" ...; empty for none
  int HelpContextID = 0;  // 0: none
  bool Enabled = true;
  bool Checked = false;  // a slot entry: the slot being edited
  bool IsSeparator() const { return Caption == QLatin1String("-"); }
};

// Lists a path in slot n's File-menu entry (n = 1..10).  fromList is True
// only for the start-up's listing: the entry is then neither written nor
// marked listed.  Paths under AppFolder/IconTempPriv are only shown.
void GetMenuAndList(const QString& path, int n, bool fromList);

// The items as the form defines them.
const std::array<FileMenuItem, kFileMenuItems>& FileMenuDesign();
// An item as it is now.
FileMenuItem FileMenuItemAt(int index);
void SetFileItemEnabled(int index, bool enabled);
// The items' states back to the design (a new run).
void ResetFileMenu();
// Called after every change of an item's enabled state with its index (-1:
// all items).
void SetFileMenuHook(std::function<void(int index)> hook);

// ---- variables the handler reads ----
// The real-size preview window's call of item 0 (rebuild the slot blank).
inline int16_t NewFromPreview = 0;
// Files dropped on the main window: item 1 opens DropFolder + DropFile
// without a dialog while DropOpenOn is set.
inline int16_t DropOpenOn = 0;
inline QString DropFolder;
inline QString DropFile;

// The opening of the menu: item 8 enabled exactly when the clipboard holds a
// picture.
void Menu_File_Click();
// Runs File command Index (0 to 29); an index without a command (the
// separators) runs only the first and the closing steps.  A command that is
// not built (commands/NotBuilt.h) only says so.
void Menu_FileSelection_Click(int16_t Index);
// Opens Folder + FileName by its extension: ".ANI" as an animated cursor,
// ".ICO" and ".CUR" into the current slot, anything else through the import
// dialog.
void OpenFile00(const QString& Folder, const QString& FileName, bool& AnimationLoaded, uint8_t& SlotKind);
// Writes the current icon into AppFolder/IconClipBoard as
// "Editor-<tag>-<name>" (tag 1 to 9, "A" for the tenth slot; an untitled
// icon is named "Untitled-<n>.ico" with a counter of the run).
void SendtoClipboard();

}  // namespace gly
