#pragma once
// The folders the program's saves made their temporary files in (where the
// links they went through end), newest first, so that the next start can
// look there for what a killed save left (Startup.cpp).  A save notes its
// folder before it makes its temporary file; the list lives in the program
// folder (kSaveFoldersFile) and keeps the last kKeptSaveFolders folders.
#include <QString>
#include <QStringList>

namespace gly {

inline constexpr char kSaveFoldersFile[] = "SaveFolders.lst";
inline constexpr int kKeptSaveFolders = 32;

// Puts `folder` (a whole name from the root) first in the list; the list is
// rewritten only when it changes.  A list that cannot be written costs
// nothing but that sweep: the save goes on.
void NoteSaveFolder(const QString& folder);
// The folders of the list, newest first (none when there is no list).
QStringList SaveFolders();

}  // namespace gly
