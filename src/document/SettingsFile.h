#pragma once
// IconFileList.src: the settings file that carries the slot list, the last
// folders, the view record and the undo index from one run to the next.  It
// is opened once at start-up and stays open until the exit; every reader and
// writer addresses the open file at fixed 1-based positions.  It is kept
// whole (RecordFile::OpenWhole): every write replaces the file at once.
//
// Layout (1-based positions, ANSI text, little-endian numbers):
//   1 + 200 x (n - 1), n = 1..10   slot entry n: the listed path, then "////"
//   2001                           last Open folder, then "////"
//   2201                           last Save folder, then "////"
//   2401                           the view record (124 bytes)
//   2525..2589                     not used
//   2590 and on                    the undo index (app/Undo.h)
// A text field holds its text and marker only, not padded: the bytes after
// the marker keep what an earlier, longer text left there, and readers take
// the text before the first marker.  A field without a marker is empty.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/RecordFile.h"

namespace gly {

// AppFolder + "/IconFileList.src".
QString IconFileListPath();
// The open settings file of the run (not open before OpenIconFileList).
RecordFile& IconFileList();
// Closes the file if it is open and opens it again (created empty when
// missing).  False when it cannot be opened at all.
bool OpenIconFileList();
// The exit closes it with all files.
void CloseIconFileList();

constexpr int kTextFieldBytes = 200;
constexpr int64_t kLastOpenFolderPos = 2001;
constexpr int64_t kLastSaveFolderPos = 2201;
constexpr int64_t kViewRecordPos = 2401;
constexpr int kViewRecordBytes = 124;
constexpr int64_t kUndoMarkerPos = 2590;
inline const QString kFieldMarker = QStringLiteral("////");
// Position of the File-menu entry of slot n - 1 (n = 1..10).
constexpr int64_t SlotEntryPos(int n) { return 1 + int64_t{kTextFieldBytes} * (n - 1); }

// The bytes text & marker when a reader gets exactly the text back from
// them: the text is Windows-1252, the marker's first occurrence is the one
// after the text, and both together take at most `width` bytes.  nullopt
// when the text does not fit its field.
std::optional<QByteArray> MarkedFieldBytes(const QString& text, const QString& marker, int width);
// The text before the first marker in `bytes`; nullopt without a marker.
std::optional<QString> TextBeforeMarker(const QByteArray& bytes, const QString& marker);
// Reads a marked field of the open settings file.
std::optional<QString> ReadMarkedField(int64_t pos, int width, const QString& marker);
// Reads a stored path (a slot's file, a last folder): a path with a NUL byte
// names no file and reads as no path.
std::optional<QString> ReadStoredPath(int64_t pos);
// Writes text & marker at pos (not padded).  A text that does not fit is not
// written into the next field: the whole field is blanked instead, so that
// no earlier entry stays in its place; the result is then false.
bool WriteMarkedField(int64_t pos, int width, const QString& text, const QString& marker);

// The four characters of the undo marker ("SAVE", "KILL" or anything else).
QByteArray ReadUndoMarker();

}  // namespace gly
