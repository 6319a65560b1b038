#pragma once
// The Send and Options menus of the main window.
#include <QString>
#include <cstdint>

namespace gly {

// The Send menu opens (or one of its keys runs an item): items 0, 3 and 5
// are greyed for an untouched new icon.
void mSend_Click();
// 0 Send to AIM, 3 Send to My Friend Pics, 5 Send to Desktop; an item the
// opening rule greys does nothing.
void mnSend_Click(int16_t index);
// Send to Desktop: the icon as <name>.ico on the desktop ("UNTITLED.ico"
// for an untitled icon); a file of that name is replaced only when the user
// says so.  Returns whether the file was written.
bool SendToDesktop();
// The name Send to Desktop writes for a slot of that name.
QString DesktopIconName(const QString& slotName);

// 0 Hot Spot, 1 Font Setup, 3 Undo Options, 5 File Associations; a running
// screen capture is stopped first.
void mOptions_Click(int16_t index);

}  // namespace gly
