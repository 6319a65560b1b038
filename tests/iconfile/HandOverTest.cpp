// Files handed over from outside: the receiving-slot rule of
// LoadExternalFile, the receiving slot's own name, and the sibling program's
// FromMyFriendPics00.ico.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "app/Strip.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "iconfile/HandOver.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

class HandOver : public testing::Test {
 protected:
  // Writes three test icons (ids 1 to 3, 16 pixels) before the reset, then reopens the icon file
  // list, so each test starts from the list's fresh state with the icons on disk.
  void SetUp() override {
    test::StartRun();
    dir_ = test::Home() + "/in/";
    QDir().mkpath(dir_);
    for (int id = 1; id <= 3; ++id) test::WriteTestIcon(dir_ + QStringLiteral("x%1.ico").arg(id), id, 16);
    CloseIconFileList();
    ResetCanvasState();
    ResetPreviewWindow();
    ResetStrip();
    ResetStripHooks();
    test::StartRun();
    OpenIconFileList();
  }
  void TearDown() override { CloseIconFileList(); }
  // Slot s holds a file of its own.
  static void Named(int s, const QString& name = QString()) {
    W().OpenFiles[s].FileName = name.isEmpty() ? QStringLiteral("own%1.ico").arg(s) : name;
    W().OpenFiles[s].FilePath = QStringLiteral("/elsewhere/%1/").arg(s);
  }
  QString dir_;
};

TEST_F(HandOver, OpensInTheFirstFreeUntitledSlotAndMarksItChanged) {
  Named(0);
  Named(1);
  QString path = dir_ + "x1.ico";
  // LoadExternalFile takes the path by reference and, on success, leaves only the file name in it.
  LoadExternalFile(path);
  EXPECT_EQ(path, QStringLiteral("x1.ico")) << "the caller's variable keeps only the name";
  Workspace& w = W();
  // Slots 0 and 1 are named, so slot 2 is the first free untitled one.
  EXPECT_EQ(w.CurIndex, 2);
  EXPECT_EQ(w.OpenFiles[2].FileName, QStringLiteral("x1.ico"));
  EXPECT_EQ(w.OpenFiles[2].FilePath, dir_);
  EXPECT_TRUE(w.OpenFiles[2].Changed) << "a handed-over file counts as not yet saved";
  EXPECT_EQ(w.ImageImageTemp[2].Point(3, 5), test::TestIconColour(1, 3, 5));
  EXPECT_EQ(w.OpenFiles[0].FileName, QStringLiteral("own0.ico"));

  // A changed untitled slot is not free.
  w.OpenFiles[3].Changed = kTrue;
  path = dir_ + "x2.ico";
  LoadExternalFile(path);
  // Slot 3 is untitled but changed, so the file goes to slot 4.
  EXPECT_EQ(w.CurIndex, 4);
  // A path that names no file does nothing.
  QString missing = dir_ + "gone.ico";
  LoadExternalFile(missing);
  EXPECT_EQ(w.CurIndex, 4);
  // A missing file leaves the caller's path unchanged.
  EXPECT_EQ(missing, dir_ + "gone.ico");
}

TEST_F(HandOver, WithEverySlotNamedTheSlotAfterTheCurrentOneReceives) {
  for (int s = 0; s < kSlots; ++s) Named(s);
  // Slot 9 becomes current; the test expects the slot after it to be slot 0.
  Pic_Icons_MouseDown(9, 1, 0, 0, 0);
  QString path = dir_ + "x3.ico";
  LoadExternalFile(path);
  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().OpenFiles[0].FileName, QStringLiteral("x3.ico"));
  EXPECT_FALSE(W().OpenFiles[0].Changed) << "a named slot is not a free one";
}

TEST_F(HandOver, NoSlotTakesTheNameOfAnotherSlotsAnimation) {
  for (int s = 0; s < kSlots; ++s) Named(s);
  Workspace& w = W();
  // The current slot 9 and the receiving slot 0 both hold animated cursors.
  Named(9, QStringLiteral("walk.ani"));
  // IconInfo is indexed one past the slot number.
  w.IconInfo[9 + 1].Kind = 2;
  Named(0, QStringLiteral("run.ani"));
  w.IconInfo[0 + 1].Kind = 2;
  Pic_Icons_MouseDown(9, 1, 0, 0, 0);
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  // Answering No must leave slot 0 an animation with its own name and folder, neither taken from
  // slot 9.
  prompter.answers = {MsgResult::No};  // keep the animation
  QString path = dir_ + "x1.ico";
  LoadExternalFile(path);
  ASSERT_EQ(w.CurIndex, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("You are editing an animation cursor.")));
  EXPECT_EQ(w.IconInfo[0 + 1].Kind, 2);
  EXPECT_EQ(w.OpenFiles[0].FileName, QStringLiteral("run.ani")) << "its own name, not slot 9's";
  EXPECT_EQ(w.OpenFiles[0].FilePath, QStringLiteral("/elsewhere/0/"));
  EXPECT_EQ(w.OpenFiles[9].FileName, QStringLiteral("walk.ani"));

  // Receiving into an icon slot while an animation is current asks nothing.
  prompter.shown.clear();
  // Slot 0, now current, holds an animation; slot 1 becomes a named icon slot and receives the
  // next file.
  Named(1);
  w.IconInfo[1 + 1].Kind = 0;
  path = dir_ + "x2.ico";
  LoadExternalFile(path);
  EXPECT_EQ(w.CurIndex, 1);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(w.OpenFiles[1].FileName, QStringLiteral("x2.ico"));
}

TEST_F(HandOver, SiblingIconsAreNumberedAndOpenedIntoFreeSlots) {
  // Each pickup consumes the sibling file in the application folder and keeps it as
  // FromMyFriendPics-N.ico with N = 0, 1, 2, opened into slots 0 to 2.
  const QString folder = AppFolder();
  for (int id = 1; id <= 3; ++id) {
    ASSERT_TRUE(QFile::copy(dir_ + QStringLiteral("x%1.ico").arg(id), folder + "/" + kSiblingFileName));
    EXPECT_TRUE(PickUpSiblingFile());
    EXPECT_FALSE(QFile::exists(folder + "/" + kSiblingFileName));
  }
  for (int n = 0; n < 3; ++n) {
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/FromMyFriendPics-%1.ico").arg(n)));
    EXPECT_EQ(W().OpenFiles[n].FileName, QStringLiteral("FromMyFriendPics-%1.ico").arg(n));
    EXPECT_EQ(W().ImageImageTemp[n].Point(2, 2), test::TestIconColour(n + 1, 2, 2));
  }
  EXPECT_FALSE(PickUpSiblingFile()) << "nothing left to pick up";
}

TEST_F(HandOver, SiblingFileThatIsNoIconIsDroppedUnopened) {
  const QString folder = AppFolder();
  const QString handed = folder + "/" + kSiblingFileName;
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  QFile icon(dir_ + "x1.ico");
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  const QByteArray good = icon.readAll();
  // Each bad file must be deleted without being numbered or opened, and slot 0 stays untitled.
  for (const Case& c : std::vector<Case>{{"empty", QByteArray()},
                                        {"truncated", good.left(30)},
                                        {"not an icon", QByteArray("GIF89a not an icon at all")}}) {
    SCOPED_TRACE(c.what);
    QFile f(handed);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    EXPECT_FALSE(PickUpSiblingFile());
    EXPECT_FALSE(QFile::exists(handed));
    EXPECT_FALSE(QFile::exists(folder + "/FromMyFriendPics-0.ico"));
    EXPECT_EQ(W().OpenFiles[0].FileName, QStringLiteral("Untitled"));
  }
  // A link is not followed: it goes, its target stays.
  const QString target = dir_ + "x2.ico";
  // The handed file is a symbolic link to x2.ico: the pickup must remove the link and not open or
  // delete its target.
  ASSERT_TRUE(QFile::link(target, handed));
  EXPECT_FALSE(PickUpSiblingFile());
  EXPECT_FALSE(QFileInfo(handed).isSymLink());
  EXPECT_TRUE(QFile::exists(target));
  EXPECT_EQ(W().OpenFiles[0].FileName, QStringLiteral("Untitled"));
}

TEST_F(HandOver, SendFileNumberIsTheFirstFreeOne) {
  const QString prefix = test::Home() + "/n/Pics";
  QDir().mkpath(test::Home() + "/n");
  // Opening for writing creates an empty file.
  auto touch = [&](int n) { QFile(prefix + QStringLiteral("-%1.ico").arg(n)).open(QIODevice::WriteOnly); };
  // GetSendFileN gives the lowest n whose prefix-n.ico does not exist: none exists, so 0; with 0,
  // 1 and 3 taken, 2.
  EXPECT_EQ(GetSendFileN(prefix), 0);
  touch(0);
  touch(1);
  touch(3);
  EXPECT_EQ(GetSendFileN(prefix), 2);
  for (int n = 0; n <= 500; ++n) touch(n);
  EXPECT_EQ(GetSendFileN(prefix), 0) << "all 501 taken: the first is replaced";
}

}  // namespace
}  // namespace gly
