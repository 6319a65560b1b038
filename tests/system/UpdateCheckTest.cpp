// The Live Update dialog against a loopback HTTPS server the test starts
// (its certificate made now by openssl and trusted by the test's fetcher
// alone), and the update page's reading.  Nothing here reaches the network.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include "Outside.h"
#include "TestSupport.h"
#include "document/Workspace.h"
#include "platform/modules/NetworkFetch.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "system/Associate.h"
#include "system/UpdateCheck.h"
#include "system/forms/Dialog7.h"

namespace gly {
namespace {

using namespace gly::test;

// The prompt each failed fetch shows, with "\r" as its line breaks; every case of
// PagesThatAreNotFetchedAskToTryAgain compares both of its prompts with this text.
const QString kRetry = QStringLiteral(
    "Failed to contact our server!\r\rPlease make sure you have a valid internet connection.\r\rTry again?\r");

TEST(UpdatePage, VersionCodesAndTheirTexts) {
  // The own code is the version's digits followed by the build, as 610 then 120518 here; "v6.100"
  // is not turned into a code and gives 0.
  EXPECT_EQ(OwnUpdateCode(QStringLiteral("v6.10"), 120518), 610120518);
  EXPECT_EQ(OwnUpdateCode(QStringLiteral("v6.1"), 7), 6107);
  EXPECT_EQ(OwnUpdateCode(QStringLiteral("v6.100"), 7), 0);
  // The page's code is at most 8 digits: its version against 610, then its
  // build against ours (so that a newer release can be found at all).
  const struct {
    int64_t code;
    bool newer;
  } cases[] = {{61012051, false}, {61000000, false}, {61100001, true}, {60999999, false},
               {70000000, true},  {611, true},       {61, false},      {0, false}};
  // For v6.10 build 120518, 61012051 reads as version 610 with build 12051, not above ours, while
  // 61100001 wins on version 611 alone.
  for (const auto& c : cases)
    EXPECT_EQ(IsNewerRelease(c.code, QStringLiteral("v6.10"), 120518), c.newer) << c.code;
  // With build 8, 61000009 has the same version 610 and build 9, which is above 8, so it is newer.
  EXPECT_TRUE(IsNewerRelease(61000009, QStringLiteral("v6.10"), 8));
  // The first three digits give the version and the last five the build; 620 is shown as V6.2,
  // without its final 0.
  EXPECT_EQ(ReleaseVersionText(61112345), QStringLiteral("V6.11 (Build 12345 )"));
  EXPECT_EQ(ReleaseVersionText(62012345), QStringLiteral("V6.2 (Build 12345 )"));
}

TEST(UpdatePage, MarkersAndLineBreaks) {
  // The code is the digits after "!" up to the "x"; the "/" in the notes become line breaks and
  // the closing "." goes, while otherNotes, taken after "-*", ends one character earlier, hence
  // "Olde".
  UpdatePage p = ReadUpdatePage(QStringLiteral("!61112345x@61000000#New/More-*Old/Older."));
  EXPECT_EQ(p.code, 61112345);
  EXPECT_EQ(p.notes, QStringLiteral("New\nMore-*Old\nOlder"));
  EXPECT_EQ(p.otherNotes, QStringLiteral("Old\nOlde"));
  // No "!" and no "#": read from the first character; no "-*": the notes
  // without their first and last characters.
  p = ReadUpdatePage(QStringLiteral("6101abc."));
  // Reading stops at the first character that is no digit.
  EXPECT_EQ(p.code, 6101);
  EXPECT_EQ(p.notes, QStringLiteral("6101abc"));
  EXPECT_EQ(p.otherNotes, QStringLiteral("101ab"));
}

// Serves a folder over HTTPS on the loopback address and points the update address at it; three
// fetchers share it: trusted knows the new certificate, untrusted does not, impatient knows it but
// gives up soon.
class LiveUpdate : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::Python3, Outside::Openssl);
    folder = Home() + "/server";
    QDir().mkpath(folder);
    const QString cert = folder + "/cert.pem", key = folder + "/key.pem";
    ASSERT_EQ(RunProgram(QStringLiteral("openssl"),
                         {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                          "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}),
              0);
    const QString portFile = folder + "/port";
    // The script gets the certificate, the key, the folder to serve and a file into which it
    // writes the port it took.
    server.start(Python3(), {QStringLiteral(GLYPHORA_TEST_DATA "/../system/httpsserver.py"), cert, key, folder,
                             portFile});
    ASSERT_TRUE(server.waitForStarted());
    // Also stops waiting when the server has exited, so a server that failed to start ends in the
    // open below failing rather than in waiting forever.
    ASSERT_TRUE(TurnUntil([&] { return QFile::exists(portFile) || server.state() == QProcess::NotRunning; }));
    QFile port(portFile);
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    // trimmed() removes the line break after the port number.
    base = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port.readAll().trimmed());
    trusted.extraAuthorities = QSslCertificate::fromPath(cert);
    ASSERT_EQ(trusted.extraAuthorities.size(), 1);
    // Only the server that never answers waits for the fetch's time limit;
    // every other answer comes long before it, on a busy machine too.
    impatient.extraAuthorities = trusted.extraAuthorities;
    // Only the /slow case uses this fetcher, so its 1500 ms bound keeps that case short.
    impatient.limits.timeoutMs = 1500;
    trusted.limits.timeoutMs = kWaitGuardMs;
    untrusted.limits.timeoutMs = kWaitGuardMs;
    savedAddress = UpdateAddress();
    UpdateAddress() = base + "/page";
  }
  void TearDown() override {
    if (server.state() != QProcess::NotRunning) {
      server.kill();
      server.waitForFinished();
    }
    // If SetUp stopped before saving the address, the empty value leaves the update address
    // untouched.
    if (!savedAddress.isEmpty()) UpdateAddress() = savedAddress;
  }
  // Writes the page the served folder holds as page.txt, so every test sets its own page before
  // checking.
  void Page(const QByteArray& text) {
    QFile f(folder + "/page.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // UpdateFound is read right after the click, which relies on the check, prompts included, having
  // finished by the time click() returns.
  bool Check(Dialog7& d) {
    bool found = false;
    d.OKButton->click();  // "Check Now"
    found = d.UpdateFound;
    return found;
  }

  QString folder, base, savedAddress;
  QProcess server;
  NetworkFetch trusted, untrusted, impatient;
  ScriptedPrompter prompter;
  // Members are constructed in declaration order, so each scope is made after the object it
  // installs and is destroyed before it.
  PrompterScope prompterScope{prompter};
  RecordingUrlOpener urls;
  UrlOpenerScope urlsScope{urls};
};

TEST_F(LiveUpdate, EqualCodeFindsNoUpdateAndShowsTheOtherNotes) {
  HttpFetchScope fetch(trusted);
  // The code 61012051 is not newer than v6.10 build 120518, so only the notes after "-*" are
  // shown, without the page's closing ".\n".
  Page("!61012051@1#Current release-*Earlier/releases.\n");
  Dialog7 d;
  EXPECT_FALSE(d.CommandMore->isEnabled());
  EXPECT_FALSE(Check(d));
  ASSERT_EQ(prompter.shown.size(), 1u) << trusted.lastError.toStdString();
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("No update found.\r\rPlease read New Release for other release information."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(d.TextInfo->toPlainText(), QStringLiteral("Earlier\nreleases"));
  EXPECT_TRUE(d.CommandMore->isEnabled());
  EXPECT_FALSE(d.CommandDownload->isEnabled());
  EXPECT_TRUE(d.TextInfo->isEnabled());
  // The More button hands an https address to the recording opener rather than to the desktop.
  d.CommandMore->click();
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_TRUE(urls.opened[0].startsWith("https://"));
}

TEST_F(LiveUpdate, NewerVersionIsFoundWithItsProductBlock) {
  HttpFetchScope fetch(trusted);
  Page("!61112345@61112345#Faster saving/Sharper previews.");
  Dialog7 d;
  EXPECT_TRUE(Check(d));
  ASSERT_EQ(prompter.shown.size(), 1u) << trusted.lastError.toStdString();
  EXPECT_EQ(prompter.shown[0].text,
            QStringLiteral("V6.11 (Build 12345 ) Found!\r\rPlease read New Release for more details."));
  EXPECT_EQ(d.TextInfo->toPlainText(), QStringLiteral("Product: Glyphora Editor\nVersion Number: V6.11 (Build 12345 )\n"
                                                      "Faster saving\nSharper previews"));
  EXPECT_TRUE(d.CommandDownload->isEnabled());
}

TEST_F(LiveUpdate, PagesThatAreNotFetchedAskToTryAgain) {
  Page("!61112345#Notes.");
  QFile nul(folder + "/nul.txt");
  ASSERT_TRUE(nul.open(QIODevice::WriteOnly));
  // The first 12 bytes are "!61112345#No", so the NUL falls inside the notes.
  nul.write(QByteArray("!61112345#No", 12) + '\0' + QByteArray("tes."));
  nul.close();
  const struct {
    const char* what;
    HttpFetch* fetch;
    QString address;
  } cases[] = {
      {"an untrusted certificate", &untrusted, base + "/page"},
      {"an http address", &trusted, QStringLiteral("http") + base.mid(5) + "/page"},
      {"a redirect to http", &trusted, base + "/plain"},
      {"a missing page (404)", &trusted, base + "/missing"},
      {"a body of 100 KiB", &trusted, base + "/big"},
      {"a server that never answers", &impatient, base + "/slow"},
      {"a NUL byte", &trusted, base + "/nul"},
  };
  // Each case gets its own fetcher scope and address, so one case's failure cannot carry into the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpFetchScope fetch(*c.fetch);
    UpdateAddress() = c.address;
    prompter.shown.clear();
    // Yes fetches once more and No gives up, so every case must show exactly two prompts.
    prompter.answers = {MsgResult::Yes, MsgResult::No};  // once more, then give up
    Dialog7 d;
    EXPECT_FALSE(Check(d));
    ASSERT_EQ(prompter.shown.size(), 2u);
    for (const MsgRequest& m : prompter.shown) {
      EXPECT_EQ(m.text, kRetry);
      EXPECT_EQ(m.buttons, MsgButtons::YesNo);
      EXPECT_EQ(m.icon, MsgIcon::Question);
    }
    // Given up: the controls stay as they were.
    EXPECT_FALSE(d.CommandMore->isEnabled());
    EXPECT_TRUE(d.TextInfo->toPlainText().isEmpty());
    // After giving up, the dialog is no longer marked as busy, so it can be closed.
    EXPECT_FALSE(d.CheckBusy);
  }
  // The same trusted fetcher reads the good page.
  EXPECT_TRUE(trusted.Get(QUrl(base + "/page.txt")).has_value()) << trusted.lastError.toStdString();
}

TEST(LiveUpdateRecord, CheckBoxWritesItsFourBytesOnly) {
  StartRun();
  QByteArray associations(750, 'a');
  // i * 7 wraps within a char, which gives a pattern whose bytes would show any change to the
  // first 750.
  for (int i = 0; i < 750; ++i) associations[i] = static_cast<char>(i * 7);
  QFile f(AssociateUpdatePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(associations);
  f.close();
  {
    Dialog7 d;
    EXPECT_FALSE(d.Check1->isChecked());
    d.Check1->click();
  }
  auto bytes = [] {
    QFile r(AssociateUpdatePath());
    r.open(QIODevice::ReadOnly);
    return r.readAll();
  };
  QByteArray b = bytes();
  // 999 plus the four bytes of the check box: the file grows to hold them and keeps its earlier
  // bytes.
  ASSERT_EQ(b.size(), 1003);
  EXPECT_EQ(b.left(750), associations);
  EXPECT_EQ(b.mid(999, 4), QByteArray::fromHex("ffff0100"));
  {
    Dialog7 d;
    EXPECT_TRUE(d.Check1->isChecked());
    d.Check1->click();
    // While a Dialog7 exists it marks a modal form as open; leaving the block destroys it and
    // clears that mark.
    EXPECT_TRUE(W().ModalFormOpen);
  }
  EXPECT_FALSE(W().ModalFormOpen);
  b = bytes();
  EXPECT_EQ(b.mid(999, 4), QByteArray::fromHex("00000100"));
  EXPECT_EQ(b.left(750), associations);
}

TEST(LiveUpdateRecord, NoClosingWhileAFetchRuns) {
  StartRun();
  Dialog7 d;
  d.show();
  // With a fetch marked as running, neither close() nor Cancel may hide the dialog.
  d.CheckBusy = true;
  d.close();
  d.CancelButton->click();
  EXPECT_TRUE(d.isVisible());
  d.CheckBusy = false;
  d.CancelButton->click();
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace gly
