#pragma once
// The program's title and version texts, and the window title of a slot.
#include <QString>

namespace gly {

inline const QString kVersionText = QStringLiteral("v6.10");
// "Glyphora Editor " & VersionText; rebuilt by every SetCaption.
QString& AppTitle();
// AppTitle & " : " & slot & " - " & folder & name ("Untitled" has no folder).
QString CaptionFor(int slot);

}  // namespace gly
