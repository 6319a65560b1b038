#pragma once
// Save and Save as by file type: the Save dialog with its type list, and the
// writer chosen by the file's extension.  Only an icon (and a cursor written
// from a cursor slot) becomes the slot's file, with the kind of that file;
// every other type, and anything written from an animation slot, is an
// export that leaves the slot's name, folder and changed flag as they were.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Picture.h"

namespace gly {

// ---- state of the main window for the run ----
// The folder and name the Save dialog proposes, and its filter chosen last
// (0 until the first Save dialog, which takes 1).
inline QString SaveAsFolder;
inline QString SaveAsName;
inline int16_t SaveAsFilterIndex = 0;

// The JPEG options DialogJpg sets and the JPEG export reads.
inline uint8_t JpgQuality = 50;
inline int16_t JpgProgressive = 0;
inline int16_t JpgGrayscale = 0;

// The Save dialog's thirteen filter entries, as one string.
QString SaveAsFilter();
// The extension a filter entry (1 to 13) gives a name without one; ".ICO"
// for 13 and any other value.
QString SaveAsFilterExtension(int filterIndex);
// The twelve extensions Save as writes (upper case, with the dot).
bool IsSupportedSaveExtension(const QString& extension);

// Mode 3 is Save as: the dialog is always shown.  Any other value is Save:
// the dialog is shown only for an untitled slot.  The caller sets the
// dialog's title (CommonDialog1().DialogTitle) first.  The slot counts as
// saved only when its own file was written.  Returns whether the chosen file
// was written (false for a cancel and for a failure, which its writer has
// reported with its message).
bool SaveIconAsType(int16_t& Mode);

// Asks before an existing file at path is replaced ("<name> already
// exists." / "Do you want to replace it?", No preselected); true when there
// is no such file or the answer is Yes.
bool ConfirmReplace(const QString& path);

// Writes the current slot as the icon file Folder + FileName ("/" appended to
// a folder that lacks it, also in the caller's variable).  With Record and a
// successful write the file becomes the slot's file: its name and folder,
// the icon kind, the changed flag cleared, its File-menu entry and the
// window title.
// Returns whether the file was written.
bool SaveIconAs(QString& Folder, QString& FileName, bool unused, bool Record);

// These three report a failed write with the icon writer's messages and
// leave the old file as it was.
// A BMP picture of the current icon at Folder + FileName: for ".GIF" the icon
// with its transparent pixels in FillMarkColor, otherwise the icon as the
// real-size preview shows it.
bool WriteBmp(const QString& Folder, const QString& FileName, const QString& Extension);
// The icon as a PNG picture (with its transparency).
bool WritePNG(const QString& Folder, const QString& FileName, const QString& Extension);
// Converts the BMP file SourcePath to TargetPath by the extension (".GIF",
// ".JPG", ".WBMP", ".TGA", ".TIF", ".WMF", ".EMF") through the picture
// control, then deletes SourcePath.  ".JPG" shows DialogJpg first.
bool ExportPicture(const QString& SourcePath, const QString& TargetPath, const QString& Extension);

// The icon as the real-size preview shows it: the mask with AND and the image
// with XOR over the preview's background colour.
Picture ExportPreviewPicture();

// How the JPEG options dialog is shown (the window build shows DialogJpg
// modally; without it the options stay as they are).
void SetDialogJpgRunner(std::function<void()> runner);
void ShowDialogJpg();

}  // namespace gly
