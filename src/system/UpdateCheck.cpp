/*
 * Turns the update page's text and the program's version into numeric codes and compares them. It
 * also keeps the start-up check choice in a record file. OwnUpdateCode and ReadUpdatePage produce
 * the two codes. IsNewerRelease compares them, version digits first and then build digits.
 * ReleaseVersionText formats a page code for display. The choice is a 16-bit value at a fixed
 * position, with a marker written two positions after it.
 */
#include "system/UpdateCheck.h"

#include "platform/RecordFile.h"
#include "system/Associate.h"

namespace gly {

namespace {

// Each value is 16 bits, so a file must be at least 1003 bytes long to hold both the choice and
// the marker.
constexpr int64_t kCheckAtStartupPos = 1000;
constexpr int64_t kUpdateMarkerPos = 1002;

// The number at the start of a text: its leading digits.
int64_t LeadingNumber(const QString& text) {
  int64_t n = 0;
  for (QChar c : text) {
    // isDigit also accepts non-ASCII decimal digits; the bound stops at those, so only 0 to 9 are
    // read.
    if (!c.isDigit() || c.unicode() > '9') break;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

}  // namespace

QString& UpdateAddress() {
  static QString address = QStringLiteral("https://www.glyphora.example/update/glyphoraeditor");
  return address;
}

int64_t OwnUpdateCode(const QString& versionText, int32_t buildNumber) {
  if (versionText.size() != 4 && versionText.size() != 5) return 0;
  // "v6.10": 6.1 times 100, written out, then the build.
  const double version = versionText.mid(1).toDouble();
  const QString code = QString::number(static_cast<int64_t>(version * 100 + 0.5)) + QString::number(buildNumber);
  return code.toLongLong();
}

UpdatePage ReadUpdatePage(const QString& text) {
  UpdatePage page;
  const int bang = text.indexOf(QLatin1Char('!'));
  // At most eight characters after "!" are read, and reading stops at the first non-digit:
  // "!61112345#..." gives 61112345. With no "!", the digits at the start of the text are read.
  page.code = LeadingNumber(text.mid(bang < 0 ? 0 : bang + 1, 8));
  const int hash = text.indexOf(QLatin1Char('#'));
  QString notes = text.mid(hash < 0 ? 0 : hash + 1);
  // Drops the page's last character.
  notes.chop(1);
  page.notes = notes.replace(QLatin1Char('/'), QLatin1Char('\n'));
  const int other = page.notes.indexOf(QStringLiteral("-*"));
  // With no "-*", otherNotes is the notes from their second character on.
  page.otherNotes = page.notes.mid(other < 0 ? 1 : other + 2);
  page.otherNotes.chop(1);
  return page;
}

bool IsNewerRelease(int64_t pageCode, const QString& versionText, int32_t buildNumber) {
  const QString page = QString::number(pageCode);
  const QString own = QString::number(OwnUpdateCode(versionText, buildNumber));
  // A code shorter than three digits cannot be split into version and build, so it never counts as
  // newer.
  if (page.size() < 3 || own.size() < 3) return false;
  const int64_t pageVersion = page.left(3).toLongLong(), ownVersion = own.left(3).toLongLong();
  if (pageVersion != ownVersion) return pageVersion > ownVersion;
  // Digits 4 to 8 of the page code are compared with the build number itself: 61012345 against
  // build 12000 gives 12345 > 12000, so it is newer.
  return page.mid(3, 5).toLongLong() > buildNumber;
}

QString ReleaseVersionText(int64_t pageCode) {
  const QString f = QString::number(pageCode);
  QString version = QStringLiteral("V") + f.left(1) + QStringLiteral(".") + f.mid(1, 2);
  // Only one trailing zero goes: 61012345 gives "V6.10", then "V6.1 (Build 12345 )".
  if (version.endsWith(QLatin1Char('0'))) version.chop(1);
  return version + QStringLiteral(" (Build ") + f.mid(3, 5) + QStringLiteral(" )");
}

bool ReadCheckAtStartup() {
  if (!QFile::exists(AssociateUpdatePath())) return false;
  RecordFile f(AssociateUpdatePath());
  if (!f.IsOpen() || f.Length() < kUpdateMarkerPos + 1) return false;
  // Only -1 counts as checked; any other stored value reads as unchecked.
  return f.ReadInt16(kCheckAtStartupPos) == -1;
}

void WriteCheckAtStartup(bool check) {
  RecordFile f(AssociateUpdatePath());
  if (!f.IsOpen()) return;
  // Writes -1 for checked, which is the value ReadCheckAtStartup tests for.
  f.WriteInt16(kCheckAtStartupPos, check ? -1 : 0);
  f.WriteInt16(kUpdateMarkerPos, 1);
}

}  // namespace gly
