#pragma once
// The import command's own Open dialog: every type the editor takes icons
// or pictures from, and a preview pane below the file list that shows each
// selected picture, or scans a file that may hold icons into the import
// window's list.  The file examined last is the file to import.
#include <QRect>
#include <QString>
#include <cstdint>

#include "platform/Dialogs.h"
#include "platform/ScreenMetrics.h"

namespace gly {

// The file dialog class: its properties go in, the chosen file comes out.
// Every dialog it shows has the preview of the import's Open dialog.
class CdlgEx {
 public:
  // A cancelled ShowOpen empties ImportPath; a cancelled ShowSave fails.
  bool CancelError = false;
  int32_t hOwner = 0;
  int32_t flags = 0;
  QString DialogTitle;
  QString DefaultExt;
  // In: the name shown at the start; out: the chosen full path (any length).
  QString FileName;
  // Out: the chosen file's name without its folder.
  QString FileTitle;
  // Description and pattern pairs separated by "|".
  QString Filter;
  int32_t FilterIndex = 0;
  // The first folder; empty: the program folder.
  QString InitDir;
  // Either one not 0: the dialog is placed (PlaceOpenDialog).
  int32_t Left = 0, Top = 0;
  // Kept and returned; used by nothing.
  QString OKText, CancelText, HelpText;

  // Shows the Open dialog; true when a file was chosen.
  bool ShowOpen();
  // Shows the Save dialog; false when cancelled while CancelError is set (a
  // failure status), else true.
  bool ShowSave();

  // The request the dialogs are shown with.
  FileDialogRequest BuildOpenFileName(bool save) const;
};

// The one instance, made on its first use.
CdlgEx& OpenDlg();

// The file previewed last in this run; its folder opens the next dialog.
inline QString LastOpenPath;
// The item just selected in the dialog.
inline QString OpenSelPath;

// The kind of a file by the end of its lower-cased path: 1 icon library,
// 2 icon, cursor, animation, program or any other file, 3 to 10 the
// picture groups of the filter.
uint8_t ImportKindOf(const QString& path);
// The dialog's fifteen filter entries.
QString ImportOpenFilter();
// The dialog's place and size in screen pixels: 547 x 416, centred less 26
// pixels, 30 pixels below the main window's top (mainTopTwips).
QRect PlaceOpenDialog(const ScreenMetrics& screen, int mainTopTwips);
// Removes leading and trailing NUL and space characters; a text of only
// such characters is left as it was.
void TrimNulls(QString& text);

// The text of the pane (and of the message) for a picture that cannot be read.
QString NotSupportedText();

// Examines a selected file: sets ImportKind, ImportPath and LastOpenPath;
// a picture is loaded and handed to the import window (ImportPicture), a
// file that may hold icons is listed (LoadIconsOfFile), with no preview.
// Icons that the program folder cannot take are not listed, and that is
// said when the file is opened (ShowEditorOpenDialog), not while the user
// chooses.  Only a regular file is examined: anything else leaves the state
// and the pane as they were (the pane's `keep`).
PreviewPane PreviewSelectedFile(const QString& path);

// Shows the dialog; afterwards ImportPath (empty: nothing to import) and
// ImportKind tell what to import.  A file chosen with "Open" that was not
// the one previewed last (a name typed into the box), or whose icons the
// program folder refused, is examined then, and what stops it is said.
void ShowEditorOpenDialog();

}  // namespace gly
