#pragma once
// The program's own icon: the shipped pictures "AppIcon/<n>" (made from
// art/appicon.txt) at 16, 32, 48 and 256 pixels.  The main window and, as
// the application's window icon, every dialog show it; the desktop entry
// of the file associations names it, copied into the user's icon theme.
#include <QIcon>
#include <QString>
#include <array>

namespace gly {

inline constexpr std::array<int, 4> kProgramIconSizes = {16, 32, 48, 256};
// The icon name of the desktop entry ("Icon=").
inline constexpr char kProgramIconName[] = "glyphora";

// Every size of the icon; null when none of the pictures could be read.
QIcon ProgramIcon();
// Copies the pictures to $XDG_DATA_HOME/icons/hicolor/<n>x<n>/apps/glyphora.png
// and returns the icon name for the desktop entry.
QString InstallDesktopIcon();
// Removes the copies InstallDesktopIcon made, and the folders it made for
// them that are left empty.
void RemoveDesktopIcon();
// Where InstallDesktopIcon puts the picture of one size.
QString DesktopIconPath(int size);

}  // namespace gly
