#pragma once
// Text that may hold a name (a file, a folder) reads as typed wherever it is
// shown: a name may hold "<", ">", "&" or "[*]", which menus, window titles
// and tool tips would otherwise take for an access key, a "modified" mark or
// markup.  Labels and message boxes take such text with Qt::PlainText.
#include <QString>

namespace gly {

// A menu entry's text that shows `text` as typed: every "&" doubled.
QString MenuText(const QString& text);
// The menu text back as it reads: every "&&" one "&".
QString MenuTextRead(const QString& menuText);
// A window title that shows `title` as typed: every "[*]" (the window's
// "modified" placeholder) doubled.
QString WindowTitleText(const QString& title);
// The window title back as it reads.
QString WindowTitleRead(const QString& windowTitle);
// A tool tip that shows `text` as typed: text that a tool tip would take
// for markup is handed over as the markup of that text, other text as it is.
QString ToolTipText(const QString& text);

}  // namespace gly
