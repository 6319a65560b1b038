/*
 * Sends the current icon to a sibling program whose executable is kProgram, and looks for another
 * program's preferences window by its title. SendToMyFriendPics checks the icon's size and finds
 * the program's folder: the one remembered in MyFriendPicsFolder, else a default location or a
 * folder the user browses to. It then writes the icon there under the fixed name kSentName.
 * FindAimPreferences searches the visible top-level windows through FindWindowByTitle, which
 * records the found title in LabelFindEditor. When none matches, DialogAim asks the user, and the
 * answer comes back through AimChoice.
 */
#include "system/forms/SendTargets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/UserFolders.h"
#include "platform/forms/MainWindow.h"
#include "system/forms/LinkWindows.h"

namespace gly {

namespace {

const QString kProgram = QStringLiteral("MyFriendPics.exe");
const QString kSentName = QStringLiteral("FromVovovozuRoredo.ico");

// Joins with exactly one slash: "/a" and "/a/" both give "/a/x".
QString InFolder(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + "/" + name;
}

// An empty folder never holds the program, so a cancelled browse fails here.
bool HoldsProgram(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(InFolder(folder, kProgram)).isFile();
}

// Where the sibling program is looked for first: "Program Files" on the
// desktop's drive.
QString CandidateFolder() { return InFolder(RootFolder(), QStringLiteral("Program Files/MyFriendPics/")); }

}  // namespace

// Remembered for the session and set only after HoldsProgram has confirmed the folder.
QString& MyFriendPicsFolder() {
  static QString folder;
  return folder;
}

// Title of the window last found by FindWindowByTitle; cleared at the start of each search, so
// empty means the last search found nothing.
QString& LabelFindEditor() {
  static QString label;
  return label;
}

void SendToMyFriendPics() {
  // Every return path below ends with SetPic_EditP(false, false).
  SetPic_EditP(true, false);
  const IconRecord& icon = W().Icon();
  // Only 48 by 48 icons are sent; any other size stops with a message before any folder is looked
  // up.
  if (icon.Width != 48 || icon.Height != 48) {
    MsgBox(QStringLiteral("My Friend Pics only supports 48x48 icons.\r\rPlease click the Combox [Icon Size] to change it."),
           MsgButtons::Ok, MsgIcon::Exclamation);
    SetPic_EditP(false, false);
    return;
  }
  QString folder = MyFriendPicsFolder();
  if (!HoldsProgram(folder)) {
    const QString candidate = CandidateFolder();
    const QString title = QStringLiteral("Please locate your My Friend Pics folder...");
    // The candidate ends with a slash, so the program's name can be appended directly.
    if (QFileInfo(candidate + kProgram).isFile()) {
      const MsgResult change = MsgBox(QStringLiteral("Found My Friend Pics in ") + candidate +
                                          QStringLiteral("\r\rDo you want to change the path?"),
                                      MsgButtons::YesNo, MsgIcon::Question);
      // The answer No keeps the candidate, with its trailing slash dropped to match
      // BrowseForFolder's form; Yes lets the user browse instead.
      folder = change == MsgResult::No ? candidate.left(candidate.size() - 1) : BrowseForFolder(title);
    } else {
      folder = BrowseForFolder(title);
    }
    if (!HoldsProgram(folder)) {
      // An empty folder means the browse was cancelled, so no message is shown; either way the
      // products window is offered.
      if (!folder.isEmpty()) MsgBox(QStringLiteral("Can't find My Friend Pics."), MsgButtons::Ok, MsgIcon::None);
      ShowProductsWindow();
      SetPic_EditP(false, false);
      return;
    }
    // Stored only now, after the folder has been confirmed to hold the program.
    MyFriendPicsFolder() = folder;
  }
  // The icon replaces an older one only once it is written whole; a failed
  // write has said so itself.
  if (SaveIconFile(InFolder(folder, kSentName)))
    MsgBox(QStringLiteral("Send to My Friend Pics successfully."), MsgButtons::Ok, MsgIcon::None);
  SetPic_EditP(false, false);
}

bool FindAimPreferences() {
  FindWindowByTitle(QStringLiteral("AOL Instant Messenger Preferences"), QString(), QString());
  // A non-empty title means a matching window exists, so no question is asked.
  if (!LabelFindEditor().isEmpty()) return true;
  SetPic_EditP(false, true);
  {
    // Scoped, so the dialog is destroyed before the edit state is restored.
    DialogAim dialog(MainWindow());
    if (DialogAimRunner()) DialogAimRunner()(dialog);
  }
  SetPic_EditP(false, false);
  // AimChoice is reset to false when the dialog is built, so without a runner, or after Cancel,
  // this returns false.
  return AimChoice;
}

// Frameless windows, such as the splash, are excluded.
bool IsWantedWindow(const QWidget* window) {
  return window && window->isWindow() && window->isVisible() &&
         !(window->windowFlags() & Qt::FramelessWindowHint);
}

QWidget* FindWindowByTitle(const QString& part1, const QString& part2, const QString& part3) {
  LabelFindEditor().clear();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The main window is never a match.
    if (w == MainWindow() || !IsWantedWindow(w)) continue;
    const QString title = w->windowTitle();
    // All three parts must occur in the title; the first such window in topLevelWidgets order
    // wins.
    if (title.isEmpty() || !title.contains(part1) || !title.contains(part2) || !title.contains(part3)) continue;
    LabelFindEditor() = title;
    return w;
  }
  return nullptr;
}

void ActivateWindow(QWidget* window) {
  if (!window) return;
  // showNormal comes first, so a minimised window is restored before it is raised.
  window->showNormal();
  window->raise();
  window->activateWindow();
}

QString BrowseForFolder(const QString& title) {
  // A cancelled dialog gives an empty string. Trailing slashes are then removed while more than
  // one character remains, so "/data/pics//" becomes "/data/pics" and "/" stays.
  QString folder = Dialogs::Current().Folder(title).value_or(QString());
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

// ---- DialogAim ----

DialogAim::DialogAim(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DialogAim"));
  // Reset here, so a dialog closed without OK leaves false.
  AimChoice = false;
  setWindowTitle(QStringLiteral("Send current icon to AIM..."));
  if (parent) setWindowIcon(parent->windowIcon());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Can't find [AOL Instant Messenger Preferences] window."), this));
  layout->addWidget(new QLabel(QStringLiteral("Please choose..."), this));
  const char* const captions[4] = {
      "I haven't installed AIM",
      "Sign on to AIM now",
      "Open [AOL Instant Messenger Preferences] at its [Buddy Icon] page now",
      "I will activate [AOL Instant Messenger Preferences] at its [Buddy Icon] page myself",
  };
  for (int k = 0; k < 4; ++k) {
    OptionAim[k] = new QRadioButton(QString::fromLatin1(captions[k]), this);
    OptionAim[k]->setObjectName(QStringLiteral("OptionAim%1").arg(k));
    layout->addWidget(OptionAim[k]);
  }
  // Option 1 is preselected.
  OptionAim[1]->setChecked(true);
  auto* buttons = new QHBoxLayout;
  for (int k = 0; k < 2; ++k) {
    OKButton[k] = new QPushButton(k == 0 ? QStringLiteral("OK") : QStringLiteral("Cancel"), this);
    OKButton[k]->setObjectName(QStringLiteral("OKButton%1").arg(k));
    connect(OKButton[k], &QPushButton::clicked, this, [this, k] { OKButton_Click(k); });
    buttons->addWidget(OKButton[k]);
  }
  layout->addLayout(buttons);
  adjustSize();
  // Centred, then 400 twips to the left.
  move(CentredPosition(ScreenMetrics::Current(), size(), -400, 0));
}

void DialogAim::OKButton_Click(int index) {
  // True only for OK with option 1 or 2; options 0 and 3, and Cancel, give false.
  AimChoice = index == 0 && (OptionAim[1]->isChecked() || OptionAim[2]->isChecked());
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

std::function<void(DialogAim&)>& DialogAimRunner() {
  // Empty until InstallSystemForms or a test assigns it.
  static std::function<void(DialogAim&)> runner;
  return runner;
}

}  // namespace gly
