#pragma once
// The one writer of icon files: the current slot as a Single-Image Icon.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/SafeFile.h"

namespace gly {

// Writes the current slot to `path` (a PNG image for 256 x 256, a BMP image
// otherwise).  A failure shows the system's message; the old file is then
// left as it was.  Returns whether the file was written.
bool SaveIconFile(const QString& path);
bool SaveIconBmpFile(const QString& path);

// The file's bytes as SaveIconFile would write them (no message, no file).
QByteArray BuildIconFileBytes();

// The RGBA PNG stream of the current slot's picture.
QByteArray MakePNGIconData(bool adam7);

// Prepares the slot's colour table and the index map (x + W * fileRow, rows
// bottom-up) of a 1-, 4- or 8-bit save.
void BuildSavePalette(std::vector<uint8_t>& map);

// The message for a failed write with this errno ("Can't save the icon!" for
// any error not listed).
QString SaveErrorMessage(int error, bool readOnlyFile);
// The message of a failed write, the file named below it.
QString SaveErrorText(const SafeWriteResult& result);
// Every file the user saves (icons, cursors and every picture type) reports
// through these: a failure turns the hourglass off and shows its message
// from the table above.  Both return whether the file was written.
bool ReportSaveResult(const SafeWriteResult& result);
bool SaveFileWithMessage(const QString& path, const QByteArray& bytes);

}  // namespace gly
