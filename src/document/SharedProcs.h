#pragma once
// Small procedures shared across the program: the busy pointer, the profile
// test, the shell's special folders and the screen's twips per pixel.  (The toolbar and help-picture procedures act on
// widgets and live with the main window: app/forms/EditorProcs.h.)
#include <QString>
#include <cstdint>

namespace gly {

// The hourglass for the whole program, or back to the default pointer.  No
// nesting: the first false ends the hourglass.
void SetBusyPointer(bool busy);
bool IsBusyPointer();

// The Windows-profile layout test: never true on this system unless a test
// sets the answer.
bool IsXpProfile();
void SetXpProfileForTest(bool on);

// The file-system path of a shell special folder; 0 is the desktop.
QString GetSpecialFolder(int32_t folderId);

// The screen's horizontal twips per pixel (15 at 96 DPI), and that over 15.
float GetTpp();
float GetTppScale();

}  // namespace gly
