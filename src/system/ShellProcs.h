#pragma once
// The program's way to the desktop: web and mail addresses, and the system
// folders.
#include <QString>

class QObject;

namespace gly {

// Opens a web ("WEB") or mail ("MAIL") address in the user's browser or mail
// program; the kind is compared without regard to case.  The address is
// upper-cased, loses its trailing blanks and NULs, gets "http://" (a web
// address without a scheme) or "mailto:" in front and is opened in lower
// case.  Only http, https and mailto addresses are opened: an address of
// another kind, or one that is not such an address, opens nothing.  The
// owner is the window the link was clicked in; the desktop needs none.
// When the desktop has no program to open it, a message says so.
void OpenWebAddress(const QString& address, const QString& kind, const QObject* owner = nullptr);
// The address OpenWebAddress hands on ("" when it opens nothing).
QString WebAddressToOpen(const QString& address, const QString& kind);

// The system folder (where "Duzode.tab" lies) and the Windows folder, which
// this system has not: "".
void GetSystemFolders(QString& windowsFolder, QString& systemFolder);

}  // namespace gly
