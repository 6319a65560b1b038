/*
 * Fetches one https address into memory and blocks the caller in a local event loop until the
 * reply finishes. Get keeps the reply in current_ while the loop runs, so Cancel, called from
 * inside that loop, can abort it. Each abort (cancel, timeout, a non-https redirect, a body too
 * long) ends in finished, which quits the loop. Afterwards the failure reasons are checked in a
 * fixed order and the first that holds becomes lastError. A status of 200 over https gives the
 * body.
 */
#include "platform/modules/NetworkFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

namespace gly {

namespace {

// An address counts only if it parses, its scheme is https in any letter case, and it names a
// host.
bool IsHttps(const QUrl& url) {
  return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}

}  // namespace

void NetworkFetch::Cancel() {
  if (!current_) return;
  cancelled_ = true;
  current_->abort();
}

std::optional<QByteArray> NetworkFetch::Get(const QUrl& url) {
  // Each call starts from a clean state, so a reason left by the previous fetch cannot carry over.
  cancelled_ = false;
  lastError.clear();
  if (!IsHttps(url)) {
    lastError = QStringLiteral("not an https address");
    return std::nullopt;
  }
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  // Redirects are followed only from https to https.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraAuthorities.isEmpty()) ssl.addCaCertificates(extraAuthorities);
  request.setSslConfiguration(ssl);

  // The QPointer reads null if the reply is destroyed, which the handlers and the check after the
  // loop test for.
  QPointer<QNetworkReply> reply = manager.get(request);
  QByteArray body;
  bool tooLong = false, timedOut = false;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    if (reply) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& to) {
    if (!IsHttps(to) && reply) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits.maxBytes) {
      tooLong = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    // Asks for at most one byte past the limit. With maxBytes 1000 and 990 bytes held, it reads up
    // to 11, so an overrun is seen without buffering all the extra data.
    body += reply->read(limits.maxBytes + 1 - body.size());
    if (body.size() > limits.maxBytes) {
      tooLong = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(limits.timeoutMs);
  current_ = reply;
  // A reply that has already finished will not emit finished again, so the loop runs only while
  // the reply is pending.
  if (!reply->isFinished()) loop.exec();
  current_ = nullptr;
  timer.stop();
  if (!reply) {
    lastError = QStringLiteral("no reply");
    return std::nullopt;
  }
  if (!tooLong && reply->error() == QNetworkReply::NoError) {
    // Collects data still unread when finished arrived, under the same one-past-the-limit cap.
    body += reply->read(limits.maxBytes + 1 - body.size());
    if (body.size() > limits.maxBytes) tooLong = true;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // The final address after any redirects must still be https.
  const bool secure = IsHttps(reply->url());
  const QString error = reply->errorString();
  const bool failed = reply->error() != QNetworkReply::NoError;
  reply->deleteLater();
  // Cancel outranks a timeout, and a timeout outranks the size limit. Each of these aborts leaves
  // the reply with an error whose own text would otherwise be reported.
  if (cancelled_) lastError = QStringLiteral("cancelled");
  else if (timedOut) lastError = QStringLiteral("timed out");
  else if (tooLong) lastError = QStringLiteral("longer than %1 bytes").arg(limits.maxBytes);
  else if (failed) lastError = error;
  else if (!secure) lastError = QStringLiteral("not an https address");
  else if (status != 200) lastError = QStringLiteral("status %1").arg(status);
  if (!lastError.isEmpty()) return std::nullopt;
  return body;
}

}  // namespace gly

// The network module's one entry: a new fetcher, owned by the caller.
extern "C" Q_DECL_EXPORT gly::HttpFetch* glyphora_new_fetch() { return new gly::NetworkFetch; }
