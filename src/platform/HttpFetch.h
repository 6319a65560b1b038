#pragma once
// HttpFetch: fetches one small text page over HTTPS.  Only https addresses
// are asked for (an http address, or a redirect to one, is refused without
// a request); the server's certificate and host name are checked against
// the system's trust, to which a caller may add certificate authorities of
// its own (never switched off); the fetch gives up after a timeout; only
// status 200 counts; a body longer than the limit is refused as it arrives.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace gly {

struct FetchLimits {
  int timeoutMs = 15000;
  qint64 maxBytes = 64 * 1024;
};

class HttpFetch {
 public:
  virtual ~HttpFetch() = default;
  // The page's bytes, or no value when it was not fetched.
  virtual std::optional<QByteArray> Get(const QUrl& url) = 0;
  // Gives up a running fetch (the next Get starts afresh).
  virtual void Cancel() {}

  // The installed fetcher, else the network module's NetworkFetch (platform/
  // modules/NetworkFetch), loaded when it first fetches; without the module
  // nothing is fetched.
  static HttpFetch& Current();
  // Installs a fetcher (not owned); nullptr goes back to the network's.
  static HttpFetch* Install(HttpFetch* fetch);
};

class HttpFetchScope {
 public:
  explicit HttpFetchScope(HttpFetch& f) : before_(HttpFetch::Install(&f)) {}
  ~HttpFetchScope() { HttpFetch::Install(before_); }
  HttpFetchScope(const HttpFetchScope&) = delete;
  HttpFetchScope& operator=(const HttpFetchScope&) = delete;

 private:
  HttpFetch* before_;
};

}  // namespace gly
