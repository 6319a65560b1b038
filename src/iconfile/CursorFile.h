#pragma once
// Cursor files: a Single-Image Icon with type 2 and the hot spot in place of
// the planes and bit-count fields.
#include <QString>
#include <cstdint>

namespace gly {

// Opens an .ico or .cur file into the current slot (the kind by the
// extension).  A shown effects dialog is confirmed first.  slotKind 2: the
// slot holds an animated cursor; asks first.
// Returns whether the icon was opened (or, for an icon file of several
// images handed to the import window, one of its images imported); when
// it was not, the slot keeps its kind.  After an open the zoom slider's small step is the icon's larger
// side and the canvas takes the focus.
bool NowOpenIconFile(const QString& folder, const QString& fileName, uint8_t& slotKind);
// Writes AppFolder/CurtoIcontemp.ico from the cursor file and takes its hot
// spot into the current slot.
bool ConvCurtoIco(const QString& path);
// Writes the current slot as the cursor file folder + fileName (the whole
// file is built in memory; no icon file is left beside it).
bool WriteCursor(const QString& folder, const QString& fileName);
// The cursor file's bytes for the current slot.
QByteArray BuildCursorFileBytes();

}  // namespace gly
