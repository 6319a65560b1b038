// Sending the current icon to My Friend Pics (a file in the sibling
// program's folder) and to AIM (a window looked for among ours, else the
// choice dialog), with the folder picker and the root scripted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "Outside.h"
#include "TestSupport.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/UserFolders.h"
#include "platform/forms/MainWindow.h"
#include "system/forms/LinkWindows.h"
#include "system/forms/SendTargets.h"

namespace gly {
namespace {

using namespace gly::test;

// Expected refusal for any icon that is not 48 x 48; the message uses "\r\r" as its line breaks,
// so the texts are compared exactly.
const QString kSizeOnly = QStringLiteral(
    "My Friend Pics only supports 48x48 icons.\r\rPlease click the Combox [Icon Size] to change it.");
const QString kSent = QStringLiteral("Send to My Friend Pics successfully.");

// Each test gets a home with a Desktop folder and a "root" folder in place of the user's folders.
// Link windows are recorded by object name instead of being run. The current icon starts as a 48 x
// 48 one-colour icon.
class SendTest : public testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    // Cleared so that a My Friend Pics folder remembered by an earlier test does not skip the
    // search and its question.
    MyFriendPicsFolder().clear();
    root = Home() + "/root";
    // The place under root where the search finds the program, as the "Found My Friend Pics in
    // ..." text in FoundInProgramFilesThenSentStraightAway shows.
    sibling = root + "/Program Files/MyFriendPics";
    QDir().mkpath(Home() + "/Desktop");
    QDir().mkpath(root);
    OverrideUserFolders(Home() + "/Desktop", root);
    // Only the window's object name is kept, so a test can check which window would have opened
    // (for example "DialogProd") without showing it.
    LinkWindowRunner() = [this](QWidget& w) { windows << w.objectName(); };
    // 48 x 48 passes the size check; RGB(10, 120, 230) is hex 0a78e6, the first pixel that the
    // pillow read expects.
    Icon(48, RGB(10, 120, 230));
  }
  // Undoes every override from SetUp so later tests see the real user folders and no scripted
  // runners.
  void TearDown() override {
    OverrideUserFolders(QString(), QString());
    LinkWindowRunner() = nullptr;
    DialogAimRunner() = nullptr;
  }
  // The mask is all black, so every pixel is opaque and the written file holds the colour
  // everywhere.
  static void Icon(int side, Rgb colour) {
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
    w.Icon().BitCount = 24;
    w.Pic_Image = Picture(side, side, colour);
    w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  }
  // An empty MyFriendPics.exe is enough to mark a folder as the program's; the file closes when
  // `exe` leaves scope.
  static void Program(const QString& folder) {
    QDir().mkpath(folder);
    QFile exe(folder + "/MyFriendPics.exe");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
  }
  // The prompt texts in the order they were shown, so a whole conversation can be compared in one
  // step.
  std::vector<QString> Texts() const {
    std::vector<QString> t;
    for (const MsgRequest& m : prompter.shown) t.push_back(m.text);
    return t;
  }

  QString root, sibling;
  QStringList windows;
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
};

// A 32 x 32 icon is refused before any folder is looked for: no picker opens and no file is
// written.
TEST_F(SendTest, OnlyFortyEightPixelIconsAreSent) {
  Program(sibling);
  Icon(32, RGB(1, 2, 3));
  SendToMyFriendPics();
  EXPECT_EQ(Texts(), std::vector<QString>{kSizeOnly});
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(dialogs.folderTitles.empty());
  EXPECT_FALSE(QFile::exists(sibling + "/FromVovovozuRoredo.ico"));
}

TEST_F(SendTest, FoundInProgramFilesThenSentStraightAway) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  Program(sibling);
  // Answers are used in order: No to "change the path?", then Ok to the success message.
  prompter.answers = {MsgResult::No, MsgResult::Ok};  // keep the path found
  SendToMyFriendPics();
  const QString found = QStringLiteral("Found My Friend Pics in ") + root +
                        QStringLiteral("/Program Files/MyFriendPics/\r\rDo you want to change the path?");
  EXPECT_EQ(Texts(), (std::vector<QString>{found, kSent}));
  EXPECT_EQ(MyFriendPicsFolder(), sibling);
  const QString sent = sibling + "/FromVovovozuRoredo.ico";
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), sent, &out), 0) << out.toStdString();
  // Pillow prints the size, then the first pixel as RGBA hex; ff is full alpha because the mask is
  // black.
  EXPECT_TRUE(out.startsWith("48 48\n0a78e6ff")) << out.left(40).toStdString();
  // The second send asks nothing, and the older file is replaced.
  prompter.shown.clear();
  Icon(48, RGB(200, 0, 0));
  SendToMyFriendPics();
  EXPECT_EQ(Texts(), std::vector<QString>{kSent});
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), sent, &out), 0);
  EXPECT_TRUE(out.startsWith("48 48\nc80000ff"));
  // Two entries: the .exe that Program made and the sent .ico.
  EXPECT_EQ(QDir(sibling).entryList(QDir::Files).size(), 2);  // nothing else touched
}

TEST_F(SendTest, PickedFoldersWithoutTheProgram) {
  // The program elsewhere: the picker; a folder without it says so and
  // shows the other products; a cancelled picker only shows them.
  const QString empty = Home() + "/empty";
  QDir().mkpath(empty);
  // The first send gets the folder with a trailing slash; the second send gets nullopt, which
  // stands for a cancelled picker.
  dialogs.folders = {empty + "/", std::nullopt};
  SendToMyFriendPics();
  EXPECT_EQ(dialogs.folderTitles, std::vector<QString>{QStringLiteral("Please locate your My Friend Pics folder...")});
  EXPECT_EQ(Texts(), std::vector<QString>{QStringLiteral("Can't find My Friend Pics.")});
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
  EXPECT_EQ(windows, QStringList{QStringLiteral("DialogProd")});
  prompter.shown.clear();
  SendToMyFriendPics();
  EXPECT_TRUE(prompter.shown.empty());
  // The cancelled picker shows no message but still opens DialogProd a second time.
  EXPECT_EQ(windows.size(), 2);
  EXPECT_TRUE(MyFriendPicsFolder().isEmpty());
  EXPECT_TRUE(QDir(empty).isEmpty());
}

TEST_F(SendTest, ChangingTheFoundPathPicksAnother) {
  Program(sibling);
  const QString other = Home() + "/elsewhere";
  Program(other);
  // Yes asks for another path, which the picker answers with `other`; Ok closes the success
  // message.
  prompter.answers = {MsgResult::Yes, MsgResult::Ok};
  dialogs.folders = {other};
  SendToMyFriendPics();
  EXPECT_EQ(MyFriendPicsFolder(), other);
  EXPECT_TRUE(QFile::exists(other + "/FromVovovozuRoredo.ico"));
  EXPECT_FALSE(QFile::exists(sibling + "/FromVovovozuRoredo.ico"));
}

TEST_F(SendTest, FailedWriteIsNoSuccess) {
  Program(sibling);
  // A folder in the way of the file: the write fails (also for root).
  QDir().mkpath(sibling + "/FromVovovozuRoredo.ico");
  prompter.answers = {MsgResult::No};
  SendToMyFriendPics();
  // The "change the path?" question, then the failure message.
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_NE(prompter.shown[1].text, kSent);
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(QFileInfo(sibling + "/FromVovovozuRoredo.ico").isDir());
}

TEST_F(SendTest, BrowseForFolderDropsTheTrailingSlash) {
  // "/tmp/x/" loses its slash; "/" stays whole because it is the root; nullopt gives an empty
  // string.
  dialogs.folders = {QStringLiteral("/tmp/x/"), QStringLiteral("/"), std::nullopt};
  EXPECT_EQ(BrowseForFolder(QStringLiteral("t")), QStringLiteral("/tmp/x"));
  EXPECT_EQ(BrowseForFolder(QStringLiteral("t")), QStringLiteral("/"));
  EXPECT_EQ(BrowseForFolder(QStringLiteral("t")), QString());
}

TEST_F(SendTest, AimChoiceDialogAnswers) {
  // No messenger window among ours: the dialog asks; option 1 is chosen
  // when it opens.
  const struct {
    int option;  // -1: keep the preselection
    int button;  // 0 OK, 1 Cancel
    bool choice;
  } cases[] = {{-1, 0, true}, {0, 0, false}, {1, 0, true}, {2, 0, true}, {3, 0, false}, {1, 1, false}};
  for (const auto& c : cases) {
    // A trace value of option * 10 + button: the case {-1, 0} shows as -10 and the case {1, 1} as
    // 11.
    SCOPED_TRACE(c.option * 10 + c.button);
    bool preselected = false;
    DialogAimRunner() = [&](DialogAim& d) {
      preselected = d.OptionAim[1]->isChecked() && d.windowTitle() == QLatin1String("Send current icon to AIM...");
      if (c.option >= 0) d.OptionAim[c.option]->click();
      d.OKButton[c.button]->click();
    };
    // Starts as the opposite of the expected answer, so a value left from the previous case cannot
    // satisfy the check.
    AimChoice = !c.choice;
    EXPECT_EQ(FindAimPreferences(), c.choice);
    EXPECT_TRUE(preselected);
  }
}

// A matching title on the main window, or on a window that is never shown, is not found; empty
// title parts match any title, and case counts.
TEST_F(SendTest, WindowSearchFindsOurWindowsButNeverTheMainWindow) {
  QWidget main, prefs, hidden;
  main.setWindowTitle(QStringLiteral("AOL Instant Messenger Preferences (main)"));
  prefs.setWindowTitle(QStringLiteral("AOL Instant Messenger Preferences - Buddy Icon"));
  hidden.setWindowTitle(QStringLiteral("AOL Instant Messenger Preferences - hidden"));
  main.show();
  // Kept so that the real main window is restored at the end of the test.
  QWidget* before = MainWindow();
  SetMainWindow(&main);
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("AOL Instant Messenger Preferences"), {}, {}), nullptr);
  EXPECT_TRUE(LabelFindEditor().isEmpty());
  prefs.show();
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("AOL Instant"), QStringLiteral("Buddy"), QString()), &prefs);
  EXPECT_EQ(LabelFindEditor(), prefs.windowTitle());
  EXPECT_EQ(FindWindowByTitle(QStringLiteral("aol instant"), {}, {}), nullptr);  // case counts
  EXPECT_EQ(FindWindowByTitle({}, {}, {}), &prefs);                            // empty parts match
  DialogAimRunner() = [](DialogAim&) { ADD_FAILURE() << "asked although the window is open"; };
  // With the preferences window open, the choice dialog must not be asked.
  EXPECT_TRUE(FindAimPreferences());
  prefs.showMinimized();
  // ActivateWindow also restores a minimized window.
  ActivateWindow(&prefs);
  EXPECT_FALSE(prefs.isMinimized());
  SetMainWindow(before);
}

}  // namespace
}  // namespace gly
