#include "system/ShellProcs.h"

#include <QUrl>

#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"

namespace gly {

QString WebAddressToOpen(const QString& address, const QString& kind) {
  QString a = address.toUpper();
  const QString k = kind.toUpper();
  int end = static_cast<int>(a.size());
  while (end > 0 && (a[end - 1] == QLatin1Char(' ') || a[end - 1] == QChar(0))) --end;
  a.truncate(end);
  if (k == QLatin1String("WEB")) {
    if (!a.startsWith(QLatin1String("HTTP://")) && !a.startsWith(QLatin1String("FTP://")) &&
        !a.startsWith(QLatin1String("HTTPS://")))
      a.prepend(QLatin1String("http://"));
  } else if (k == QLatin1String("MAIL")) {
    a.prepend(QLatin1String("mailto:"));
  } else {
    // Another kind would hand the bare text to the desktop, which may run a
    // program or open a path: nothing is opened.
    return QString();
  }
  a = a.toLower();
  return IsOpenableUrl(QUrl(a, QUrl::StrictMode)) ? a : QString();
}

void OpenWebAddress(const QString& address, const QString& kind, const QObject*) {
  const QString a = WebAddressToOpen(address, kind);
  if (a.isEmpty()) return;
  // A desktop without a browser (or mail program) to take the address says
  // so instead of nothing happening.
  if (!OpenUrl(a))
    MsgBox(QStringLiteral("No program was found to open ") + a + QStringLiteral("."), MsgButtons::Ok,
           MsgIcon::Exclamation);
}

void GetSystemFolders(QString& windowsFolder, QString& systemFolder) {
  windowsFolder.clear();
  systemFolder = SystemFolder();
}

}  // namespace gly
