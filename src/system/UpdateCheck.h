#pragma once
// The update check's logic: the program's own version code, the update
// page's markers, the version text of a newer release, the notes shown, and
// the start-up choice kept at positions 1000 to 1003 of
// associateupdate.src.
#include <QString>
#include <cstdint>

namespace gly {

// The maker's update address (https); ".txt" gives the update page and
// "up.htm" the details page.  Tests put their own server here.
QString& UpdateAddress();

// The own code: the version times 100, then the build (610 and 120518 give
// 610120518); 0 for a version text that is not 4 or 5 characters long.
int64_t OwnUpdateCode(const QString& versionText, int32_t buildNumber);

struct UpdatePage {
  int64_t code = 0;     // the number after "!" (up to 8 characters)
  QString notes;        // after "#", without the last character, "/" as line breaks
  QString otherNotes;   // the notes after "-*", without their last character
};
UpdatePage ReadUpdatePage(const QString& text);

// Whether a page code names a newer release than ours: its first three
// digits against our version (610), and when they are equal its digits 4 to
// 8 against our build.
bool IsNewerRelease(int64_t pageCode, const QString& versionText, int32_t buildNumber);
// "V6.11 (Build 12345 )" for the page code 61112345.
QString ReleaseVersionText(int64_t pageCode);

// The start-up check choice (CheckAtStartup -1 or 0) read from the record;
// a file too short to hold it reads as unchecked.
bool ReadCheckAtStartup();
// Writes CheckAtStartup and UpdateMarker (1); the file's other bytes stay.
void WriteCheckAtStartup(bool check);

}  // namespace gly
