#pragma once
// The File menu's thirty items as the main window's control model keeps
// them: captions, shortcuts, help context numbers and their enabled and
// checked states ("Menu_FileSelection" in Ctl(); the slot entries' captions
// and check marks with the settings, SlotMenu), and the variables its
// handler reads.  The handler is commands/FileMenu.h; the window shows the
// items (commands/forms/FileMenuWidget.h).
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
// Untitled icons SendtoClipboard wrote this run (their names count on).
inline int ClipboardCopies = 0;
// The real-size preview window's call of item 0 (rebuild the slot blank).
inline int16_t NewFromPreview = 0;
// Files dropped on the main window: item 1 opens DropFolder + DropFile
// without a dialog while DropOpenOn is set.
inline int16_t DropOpenOn = 0;
inline QString DropFolder;
inline QString DropFile;

}  // namespace gly
