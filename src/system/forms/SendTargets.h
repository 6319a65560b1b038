#pragma once
// Sending the current icon to other programs: the sibling program My Friend
// Pics (a file it picks up itself in its folder) and the instant
// messenger's preferences window (looked for among the program's own
// windows; other programs' windows cannot be listed here, so the choice
// dialog DialogAim comes up as on a machine without the messenger).
// Nothing here starts a program.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QPushButton;
class QRadioButton;

namespace gly {

// The sibling program's folder as last found or chosen (no trailing "/");
// empty at start, kept for the run.
QString& MyFriendPicsFolder();
// The answer of DialogAim.
inline bool AimChoice = false;
// The title of the window FindWindowByTitle found last ("" for none).
QString& LabelFindEditor();

// Send item 3: the current 48 x 48 icon as FromVovovozuRoredo.ico in the
// sibling program's folder, found below RootFolder() or picked by the user.
void SendToMyFriendPics();
// Send item 0: true when the messenger's preferences window is open;
// otherwise DialogAim asks, and its answer is returned.
bool FindAimPreferences();

// The first visible top-level window of this program, other than the main
// window, whose non-empty title contains the three parts (case-sensitive;
// an empty part matches).  Sets LabelFindEditor; null when none.
QWidget* FindWindowByTitle(const QString& part1, const QString& part2, const QString& part3);
// A window FindWindowByTitle looks at: visible, with a frame.
bool IsWantedWindow(const QWidget* window);
// Restores a minimised window and brings it to the top.
void ActivateWindow(QWidget* window);
// The folder picker: "" when cancelled; a trailing "/" is dropped, but "/"
// itself stays.
QString BrowseForFolder(const QString& title);

class DialogAim : public QDialog {
 public:
  explicit DialogAim(QWidget* parent = nullptr);
  std::array<QRadioButton*, 4> OptionAim{};
  std::array<QPushButton*, 2> OKButton{};  // 0 "OK", 1 "Cancel"
  // OK: AimChoice is true for options 1 and 2; Cancel: false.  Both close.
  void OKButton_Click(int index);
};

// Shows DialogAim modally (exec() in the program; tests act on it).
std::function<void(DialogAim&)>& DialogAimRunner();

}  // namespace gly
