#pragma once
// Save as .icl: every listed slot (named, or untitled and changed) written
// into one icon library.  Each slot is made current in turn, written as the
// one-image icon AppFolder/temp.ico and appended by WriteIconLibraryEntry;
// AppFolder/IclTabTemp.dat collects where each icon's group and image lie
// until the last one is in.  The library is built whole and replaces the
// target only when it is complete; any failure keeps the old file, shows its
// message and removes both working files.
#include <QString>

namespace gly {

// Writes the library folder + fileName; returns whether it was written.
// The slot that was current before is current again afterwards.
bool SaveIconLibrary(const QString& folder, const QString& fileName);

// Appends the one-image icon at iconPath as icon i of n, listed under name
// (shortened in the caller's variable: no leading "@@@", at most 8
// characters), and deletes iconPath.  Sets failed when the library passes
// its size limit (after saying so once) or cannot be completed; does nothing
// at all when failed is already set.  Only during SaveIconLibrary.
void WriteIconLibraryEntry(int n, int i, const QString& iconPath, QString& name, bool& failed);

// The message shown when a library would pass 8 x 65536 bytes.
QString IconLibraryTooLargeText();

}  // namespace gly
