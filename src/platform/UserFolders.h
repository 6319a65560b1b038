#pragma once
// The desktop folder and the root of the file system, as the Send menu
// needs them, and the folder a first file dialog starts in.  The desktop
// comes from QStandardPaths; tests move both into a folder of their own.
#include <QString>
#include <QStringList>

namespace gly {

// The user's desktop folder, without a trailing "/".
QString DesktopFolder();
// Where a first Open or Save starts: the user's pictures folder (as the
// XDG user folders name it) when it exists, else the home folder.
QString UserStartFolder();
// The user's places a file dialog's side bar shows: the home folder, the
// desktop, pictures and documents (as the XDG user folders name them),
// those that exist, each once.
QStringList UserPlaces();
// The root the desktop lies on ("/"): where "Program Files" is looked for.
QString RootFolder();
// Tests: a desktop and a root of their own; empty strings go back to the
// system's.
void OverrideUserFolders(const QString& desktop, const QString& root);

}  // namespace gly
