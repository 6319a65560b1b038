#pragma once
// The File menu's commands: the one handler through which every File command
// runs, Menu_FileSelection_Click, and the listing of a slot's file in its
// entry.  The items and their states are document/FileMenuState.h; the
// window shows them (commands/forms/FileMenuWidget.h).
#include <QString>
#include <cstdint>

#include "document/FileMenuState.h"

namespace gly {

// Lists a path in slot n's File-menu entry (n = 1..10).  fromList is True
// only for the start-up's listing: the entry is then neither written nor
// marked listed.  Paths under AppFolder/IconTempPriv are only shown.
void GetMenuAndList(const QString& path, int n, bool fromList);

// The opening of the menu: item 8 enabled exactly when the clipboard holds a
// picture.
void Menu_File_Click();
// Runs File command Index (0 to 29); an index without a command (the
// separators) runs only the first and the closing steps.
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
