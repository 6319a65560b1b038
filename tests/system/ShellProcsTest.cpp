// Web and mail addresses as the link windows and the Help menu hand them on,
// and what leaves the program through the desktop.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/AppFolder.h"
#include "platform/UrlOpener.h"
#include "system/ShellProcs.h"

namespace gly {
namespace {

struct AddressCase {
  const char* address;
  const char* kind;
  const char* opened;  // "" when nothing is opened
};

TEST(OpenWebAddress, OpensWhatItsStepsMakeAndNothingElse) {
  const AddressCase cases[] = {
      {"HTTPS://Example.com/A", "WEB", "https://example.com/a"},
      {"HtTpS://Example.com/Path", "WEB", "https://example.com/path"},
      {"http://example.com/", "WEB", "http://example.com/"},
      {"www.Example.com/Page", "WEB", "http://www.example.com/page"},
      {"example.com   ", "WEB", "http://example.com"},
      {"Someone@Example.com", "MAIL", "mailto:someone@example.com"},
      {"www.example.com", "web", "http://www.example.com"},
      {"www.example.com", "Web", "http://www.example.com"},
      {"someone@example.com", "mail", "mailto:someone@example.com"},
      // Another kind would hand the bare text to the desktop: a path or a
      // program opens nothing, whatever it looks like.
      {"/usr/bin/xterm", "RUN", ""},
      {"file:///etc/passwd", "", ""},
      {"https://example.com/", "OTHER", ""},
      // Under WEB, an ftp address keeps its scheme and is not ours to open;
      // a text that becomes no address opens nothing either.
      {"FTP://example.com/file", "WEB", ""},
      {"exa mple.com", "WEB", ""},
  };
  RecordingUrlOpener opener;
  UrlOpenerScope scope(opener);
  for (const AddressCase& c : cases) {
    opener.opened.clear();
    OpenWebAddress(QString::fromUtf8(c.address), QString::fromUtf8(c.kind));
    const QString want = QString::fromUtf8(c.opened);
    SCOPED_TRACE(std::string(c.address) + " / " + c.kind);
    if (want.isEmpty()) {
      EXPECT_TRUE(opener.opened.empty()) << opener.opened.front().toStdString();
    } else {
      ASSERT_EQ(opener.opened.size(), 1u);
      EXPECT_EQ(opener.opened[0], want);
    }
  }
}

TEST(OpenWebAddress, TrailingBlanksAndNulsGoLeadingBlanksStay) {
  EXPECT_EQ(WebAddressToOpen(QStringLiteral("example.com/X") + QChar(0) + QStringLiteral("  "), QStringLiteral("WEB")),
            QStringLiteral("http://example.com/x"));
  // A leading blank stays, and the address is then no address.
  EXPECT_EQ(WebAddressToOpen(QStringLiteral(" example.com"), QStringLiteral("WEB")), QString());
  EXPECT_EQ(WebAddressToOpen(QStringLiteral("   "), QStringLiteral("WEB")), QString());
}

TEST(UrlOpener, OnlyWebAndMailAddressesLeaveTheProgram) {
  RecordingUrlOpener opener;
  UrlOpenerScope scope(opener);
  for (const char* refused : {"file:///etc/passwd", "/bin/sh", "javascript:alert(1)", "ftp://example.com/",
                              "smb://server/share", "http://", "mailto:", "x-scheme-handler://run"})
    EXPECT_FALSE(OpenUrl(QString::fromUtf8(refused))) << refused;
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_TRUE(OpenUrl(QStringLiteral("https://example.com/")));
  EXPECT_TRUE(OpenUrl(QStringLiteral("mailto:someone@example.com")));
  EXPECT_EQ(opener.opened.size(), 2u);
}

TEST(GetSystemFolders, GivesTheProgramsSystemFolderAndNoWindowsFolder) {
  QString windows = QStringLiteral("x"), system;
  GetSystemFolders(windows, system);
  EXPECT_EQ(windows, QString());
  EXPECT_EQ(system, SystemFolder());
  EXPECT_FALSE(system.isEmpty());
}

}  // namespace
}  // namespace gly
