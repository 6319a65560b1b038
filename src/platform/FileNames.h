#pragma once
// File names that are not text.  A Linux file name is any string of bytes;
// the program (through Qt) names files by text, so a name whose bytes are
// not valid UTF-8 cannot be reached.  Such a file is named to the user with
// its stray bytes written out (\xff).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gly {

// True when the bytes decode to text that gives the same bytes back.
bool IsTextName(const QByteArray& native);
// The name as text, each byte that is not part of valid UTF-8 as \xNN.
QString EscapedName(const QByteArray& native);
// The files in the folder whose names are not text, escaped, in the
// folder's order.
QStringList NamesNotText(const QString& folder);

inline const QString kNameNotTextMessage =
    QStringLiteral("The name of this file is not valid text, so it cannot be opened. Rename the file and open it "
                   "again:");
inline const QString kNamesNotListedNote =
    QStringLiteral("Not listed, as their names are not valid text (rename them to open them):");

}  // namespace gly
