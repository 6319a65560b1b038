#pragma once
// UrlOpener: hands a web or mail address to the user's browser or mail
// program (QDesktopServices::openUrl).  Only http, https and mailto
// addresses leave the program; anything else (a file path, a program, a
// custom scheme) is refused, so that no outside text ever starts a program.
// Tests install a RecordingUrlOpener that keeps what would have been opened.
#include <QString>
#include <QUrl>
#include <vector>

namespace gly {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens the address; false when it was refused, the desktop has no
  // program for it, or the desktop failed.
  virtual bool Open(const QUrl& url) = 0;

  static UrlOpener& Current();
  // Installs an opener (not owned); nullptr goes back to the desktop's.
  // Returns the one installed before.
  static UrlOpener* Install(UrlOpener* opener);
};

// Whether the address may leave the program: http or https with a host, or
// mailto with a recipient.
bool IsOpenableUrl(const QUrl& url);
// Opens an address through the current opener after IsOpenableUrl; false
// when it was refused.
bool OpenUrl(const QString& address);

// The stand-in of the tests: records every address it is asked to open.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const QUrl& url) override {
    opened.push_back(url.toString());
    return true;
  }
  std::vector<QString> opened;
};

class UrlOpenerScope {
 public:
  explicit UrlOpenerScope(UrlOpener& o) : before_(UrlOpener::Install(&o)) {}
  ~UrlOpenerScope() { UrlOpener::Install(before_); }
  UrlOpenerScope(const UrlOpenerScope&) = delete;
  UrlOpenerScope& operator=(const UrlOpenerScope&) = delete;

 private:
  UrlOpener* before_;
};

}  // namespace gly
