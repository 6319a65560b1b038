#pragma once
// The common dialogs of the main window: Commdial shows the open, save,
// colour, font and printer set-up dialogs by a mode word, remembers the last
// Open and Save folders (LastOpenFolder and LastSaveFolder of app/Settings.h,
// kept at positions 2001 and 2201 of IconFileList.src) and classifies a
// chosen file by its extension.  The dialogs themselves come from the Dialogs adapter, so a
// cancelled dialog is simply no choice.
#include <QString>
#include <cstdint>

namespace gly {

// What the common-dialog control CommonDialog1 keeps between calls: the
// title its next dialog shows (Save and Save all set it before Save as) and
// the last file name (the Open dialog proposes it again).
struct CommonDialogControl {
  QString DialogTitle;
  QString FileName;
  int FilterIndex = 1;
};
CommonDialogControl& CommonDialog1();

// The Open dialog's filter entries -1 to 13 (each ends with "|" but the last).
QString OpenFilterEntry(int index);
// Entries -1 to 13 ("OPEN") or 5 to 13 ("OPEN PICTURE FILE") joined.
QString OpenFilter(bool pictureOnly);

// Commdial(mode, title, folder, drive, folderRest, fileName).  The mode is
// turned into upper case in the caller's variable.  fileName is the proposed
// name of the save modes and receives the result (the name alone for "OPEN",
// "SAVE", "SAVECOLOR" and "GETCOLOR", which also fill folder, drive and
// folderRest; the full path for "OPEN PICTURE FILE" and "SAVEANI"); "" when
// the dialog is cancelled.  The colour and font modes return their results in
// the colour globals, the background modes in the view record.
void Commdial(QString& Mode, const QString& Title, QString& Folder, QString& Drive, QString& FolderRest,
              QString& FileName);

// Cuts Path at its first "////"; then, when it holds a "/", splits it at the
// last one: Folder := up to and including it, Path := the rest, Drive := the
// first two characters of Folder, FolderRest := Folder from its third.  A
// path without "/" keeps its value and the outputs are not touched.
void CutPathFileDrv(QString& Path, QString& Folder, QString& Drive, QString& FolderRest);

// Sets ImportKind from the file name's extension.
void GetFileIndex(const QString& FileName);

}  // namespace gly
