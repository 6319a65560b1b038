#pragma once
// What the import dialog is given: the file and its kind.
#include <QString>
#include <cstdint>

namespace gly {

// The file being imported or previewed; empty: no file.
inline QString ImportPath;
// The kind of a file by its extension: 0 cursor, 1 icon library, 2 icon,
// animation, program file or any other extension, 3 to 10 picture groups.
inline uint8_t ImportKind = 0;

}  // namespace gly
