#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include "platform/Associations.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

// The desktop's opener hands an address to xdg-open (or the desktop's own
// tool) and reports success as soon as that starts, also where it then
// finds nothing to open it with.  So the program first looks for a program
// as those tools do: one the user named ($BROWSER), a desktop entry that
// takes the address's scheme, or one of the usual programs on the path.
bool DesktopHasOpenerFor(const QUrl& url) {
  const bool web = url.scheme() != QLatin1String("mailto");
  if (web && !qEnvironmentVariableIsEmpty("BROWSER")) return true;
  const QString type = QStringLiteral("x-scheme-handler/") + url.scheme();
  if (!XdgAssociations::DefaultFor(type).isEmpty()) return true;
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    QDirIterator entries(dir + QStringLiteral("/applications"), {QStringLiteral("*.desktop")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
      QByteArray bytes;
      if (!ReadWholeFile(entries.next(), bytes, 1 << 20)) continue;
      for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith("MimeType=") && QString::fromUtf8(line.mid(9)).split(QLatin1Char(';')).contains(type))
          return true;
    }
  }
  static const char* const kBrowsers[] = {"x-www-browser", "www-browser", "firefox", "firefox-esr", "chromium",
                                          "chromium-browser", "google-chrome", "epiphany", "konqueror", "falkon",
                                          "links2", "elinks", "links", "lynx", "w3m"};
  static const char* const kMailers[] = {"thunderbird", "evolution", "kmail", "claws-mail", "geary"};
  if (web) {
    for (const char* name : kBrowsers)
      if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) return true;
  } else {
    for (const char* name : kMailers)
      if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) return true;
  }
  return false;
}

class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& url) override { return DesktopHasOpenerFor(url) && QDesktopServices::openUrl(url); }
};

UrlOpener* g_opener = nullptr;

}  // namespace

UrlOpener& UrlOpener::Current() {
  static DesktopUrlOpener desktop;
  return g_opener ? *g_opener : desktop;
}

UrlOpener* UrlOpener::Install(UrlOpener* opener) {
  UrlOpener* before = g_opener;
  g_opener = opener;
  return before;
}

bool IsOpenableUrl(const QUrl& url) {
  if (!url.isValid()) return false;
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return false;
}

bool OpenUrl(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!IsOpenableUrl(url)) return false;
  return UrlOpener::Current().Open(url);
}

}  // namespace gly
