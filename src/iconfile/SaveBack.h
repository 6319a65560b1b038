#pragma once
// Save Back: writes the current slot's image into the file its icon was taken
// from, in place, after copying that file to a numbered backup beside it
// (with the file's mode).
#include <QString>

namespace gly {

void ResaveIcon();

// The backup name for `source`, beside the file its links lead to: the
// first free of .001 to .100; when all of them are taken, .100 (which is
// replaced).
QString SaveBackBackupName(const QString& source);

}  // namespace gly
