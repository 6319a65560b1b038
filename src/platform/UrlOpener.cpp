#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace gly {

namespace {

class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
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
