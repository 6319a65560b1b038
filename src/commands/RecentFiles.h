#pragma once
// The recent-file list: the 25 files most recently opened or saved as
// icons, newest first, shown in the main window's editable combo box
// ComboFileList and kept between runs in Recentlyused.src.
//
// Recentlyused.src: 25 records of 200 bytes at 1 + 200 x k, each the path
// of entry k and "//", blank-filled (Windows-1252).  A record without "//"
// is empty.  The list is written when a new path enters it and at exit;
// moving a listed path to the top lives in memory until the exit.
#include <QString>
#include <QStringList>
#include <functional>

namespace gly {

constexpr int kRecentEntries = 25;
constexpr int kRecentRecordBytes = 200;

// AppFolder + "/Recentlyused.src".
QString RecentFilesPath();

// ComboFileList: its list (entry 0 the newest) and its text field.
struct RecentList {
  QStringList Items;
  QString Text;
};
const RecentList& ComboFileList();
// The combo box's text field as the user typed or chose it.
void SetComboFileListText(const QString& text);
// The combo box shows the list through this hook (called after every change
// that code makes).
void SetComboFileListHook(std::function<void(const RecentList&)> hook);
// Back to the start of a run: an empty list.
void ResetRecentFiles();

// SetFileList(True, "", False) loads the list (start-up); (False, path,
// False) puts path at the top (ignored while the program is starting);
// (False, "", True) writes the list (exit).
void SetFileList(bool load, const QString& path, bool save);
// Opens the file named in the text field ("File not found." when there is
// none): an .ani file as an animated cursor, any other through the icon and
// cursor open path.
void OpenFileList();

}  // namespace gly
