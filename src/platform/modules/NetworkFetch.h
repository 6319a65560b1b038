#pragma once
// The program's fetcher over QNetworkAccessManager (see HttpFetch).  Built
// into the network module, which the program loads when it first fetches,
// and into the tests and tools that fetch.
#include <QList>
#include <QSslCertificate>

#include "platform/HttpFetch.h"

class QNetworkReply;

namespace gly {

// The program's fetcher over QNetworkAccessManager.
class NetworkFetch : public HttpFetch {
 public:
  std::optional<QByteArray> Get(const QUrl& url) override;
  void Cancel() override;

  FetchLimits limits;
  // Certificate authorities trusted besides the system's.
  QList<QSslCertificate> extraAuthorities;
  // Why the last fetch failed ("" after a success), for tests.
  QString lastError;

 private:
  bool cancelled_ = false;
  QNetworkReply* current_ = nullptr;
};

}  // namespace gly
