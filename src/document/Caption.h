#pragma once
// The program's title, version and build texts, and the window title of a
// slot.
#include <QString>
#include <cstdint>

namespace gly {

inline const QString kVersionText = QStringLiteral("v6.10");
constexpr int32_t kBuildNumber = 120518;
// "( Build " & the build number & " )", shown by the splash window.
QString BuildText();
// "Glyphora Editor " & VersionText; rebuilt by every SetCaption.
QString& AppTitle();
// AppTitle & " : " & slot & " - " & folder & name ("Untitled" has no folder).
QString CaptionFor(int slot);
// Rebuilds AppTitle, the splash window's version label (while the splash
// is loaded) and the main window's title for the current slot.
void SetCaption();

}  // namespace gly
