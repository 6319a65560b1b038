/*
 * Decides which HttpFetch serves requests: the installed one if there is one, else a
 * function-local ModuleFetch that loads the network module on first use and forwards calls to the
 * fetcher it makes. Install returns the previous fetcher, so nested scopes can restore it.
 */
#include "platform/HttpFetch.h"

#include <memory>

#include "platform/ProgramModule.h"

namespace gly {

namespace {

HttpFetch* g_fetch = nullptr;

// The network module's fetcher, loaded with the module at the first fetch.
class ModuleFetch : public HttpFetch {
 public:
  std::optional<QByteArray> Get(const QUrl& url) override {
    HttpFetch* fetch = Loaded();
    // When no fetcher could be made, Get gives no value.
    return fetch ? fetch->Get(url) : std::nullopt;
  }
  void Cancel() override {
    // Cancel never loads the module; with no fetcher made yet there is nothing to cancel.
    if (fetch_) fetch_->Cancel();
  }

 private:
  HttpFetch* Loaded() { return MadeByModule(fetch_, tried_, QStringLiteral("glyphora_net"), "glyphora_new_fetch"); }
  std::unique_ptr<HttpFetch> fetch_;
  bool tried_ = false;
};

}  // namespace

HttpFetch& HttpFetch::Current() {
  static ModuleFetch network;
  return g_fetch ? *g_fetch : network;
}

HttpFetch* HttpFetch::Install(HttpFetch* fetch) {
  HttpFetch* before = g_fetch;
  g_fetch = fetch;
  return before;
}

}  // namespace gly
