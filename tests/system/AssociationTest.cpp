// The file associations on the in-memory desktop: what an Update writes
// into the keys and into associateupdate.src, read back as bytes, and the
// hover info.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "TestSupport.h"
#include "document/Workspace.h"
#include "platform/Associations.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "system/Associate.h"

namespace gly {
namespace {

using namespace gly::test;

const QString kSuccess = QStringLiteral("The associations updated successfully");
const QString kFailed = QStringLiteral("The file associations could not all be updated.");

QByteArray FileBytes() {
  QFile f(AssociateUpdatePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// Slot s's record as the file holds it: its flag and its 48 characters.
int16_t Flag(int s) {
  const QByteArray b = FileBytes();
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + 50 * s));
}
QByteArray Prev(int s) { return FileBytes().mid(50 * s + 2, 48); }
QByteArray Padded(const char* text) { return FixedAnsi(QString::fromLatin1(text), 48); }

class AssociationTest : public testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    desktop.keys[QStringLiteral(".ico")] = QStringLiteral("icofile");
    desktop.keys[QStringLiteral("icofile\\shell\\open\\command")] = QStringLiteral("C:\\Windows\\viewer.exe %1");
  }
  void Update(AssociationDialog& d) {
    prompter.answers = {MsgResult::Yes, MsgResult::Ok};
    d.OKButton_Click(0);
  }
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  MemoryAssociations desktop;
  struct Scope {
    explicit Scope(Associations& a) { Associations::Install(&a); }
    ~Scope() { Associations::Install(nullptr); }
  } scope{desktop};
};

TEST_F(AssociationTest, FirstOpeningMakesFifteenEmptyRecords) {
  AssociationDialog d;
  d.Form_Load();
  EXPECT_TRUE(W().ModalFormOpen);
  const QByteArray b = FileBytes();
  ASSERT_EQ(b.size(), 750);
  for (int s = 0; s < 15; ++s) {
    EXPECT_EQ(Flag(s), 0);
    EXPECT_EQ(Prev(s), Padded("none\\\\\\\\"));
    EXPECT_EQ(d.Check1[s], CheckState::Unchecked);
  }
  EXPECT_EQ(d.Check1[kAssocCustom], CheckState::Greyed);
  EXPECT_EQ(d.LabelDisp[0], QStringLiteral(" Current associating program: "));
  d.Form_Unload();
  EXPECT_FALSE(W().ModalFormOpen);
}

TEST_F(AssociationTest, IconTypeTakenKeepsItsFormerOpenerAndGetsItBack) {
  AssociationDialog d;
  d.Form_Load();
  d.Check1[0] = CheckState::Checked;
  Update(d);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are you sure?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[1].text, kSuccess);
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_EQ(Flag(0), -1);
  EXPECT_EQ(Prev(0), Padded("icofile\\\\\\\\"));
  EXPECT_EQ(desktop.keys[".ico"], QStringLiteral("VovovozuRoredo.ico"));
  EXPECT_EQ(desktop.keys["VovovozuRoredo.ico"], QStringLiteral("Icon"));
  EXPECT_EQ(desktop.keys["VovovozuRoredo.ico\\DefaultIcon"], QStringLiteral("%1"));
  // The command quotes the program and the file, so a blank in either
  // cannot start another program.
  const QString command = QLatin1Char('"') + QCoreApplication::applicationFilePath() + QStringLiteral("\" \"%1\"");
  EXPECT_EQ(desktop.keys["VovovozuRoredo.ico\\shell\\open\\command"], command);
  EXPECT_EQ(desktop.keys["VovovozuRoredo.ico\\shell\\edit\\command"], command);
  // A second Update holds on to icofile.
  Update(d);
  EXPECT_EQ(Prev(0), Padded("icofile\\\\\\\\"));
  // The flags survive to the next opening.
  d.Form_Unload();
  AssociationDialog again;
  again.Form_Load();
  EXPECT_EQ(again.Check1[0], CheckState::Checked);
  again.Check1[0] = CheckState::Unchecked;
  Update(again);
  EXPECT_EQ(desktop.keys[".ico"], QStringLiteral("icofile"));
  EXPECT_EQ(Prev(0), Padded("none\\\\\\\\"));
  EXPECT_EQ(Flag(0), 0);
  EXPECT_TRUE(desktop.keys.contains("VovovozuRoredo.ico"));  // the ProgID stays
}

TEST_F(AssociationTest, UncheckedTypesFollowTheirCurrentOpener) {
  // .cur belongs to another program: untouched.  .ani points to the program
  // with nothing stored: it becomes anifile.  .bmp has no opener: untouched.
  desktop.keys[".cur"] = QStringLiteral("Paint.Cursor");
  desktop.keys[".ani"] = QStringLiteral("VovovozuRoredo.ani");
  AssociationDialog d;
  d.Form_Load();
  RecordFile f(AssociateUpdatePath());
  f.WriteString(50 * 1 + 3, 48, QStringLiteral("Old.Cursor\\\\\\\\"));
  f.Close();
  Update(d);
  EXPECT_EQ(desktop.keys[".cur"], QStringLiteral("Paint.Cursor"));
  EXPECT_EQ(Prev(1), Padded("Old.Cursor\\\\\\\\"));
  EXPECT_EQ(desktop.keys[".ani"], QStringLiteral("anifile"));
  EXPECT_EQ(Prev(2), Padded("none\\\\\\\\"));
  EXPECT_FALSE(desktop.keys.contains(".bmp"));
  // Checked while it already points to the program with nothing stored: the
  // program's own ProgID is kept as the former one.
  desktop.keys[".gif"] = QStringLiteral("VovovozuRoredo.gif");
  d.Check1[10] = CheckState::Checked;
  Update(d);
  EXPECT_EQ(Prev(10), Padded("VovovozuRoredo.gif\\\\\\\\"));
  d.Check1[10] = CheckState::Unchecked;
  Update(d);
  EXPECT_EQ(desktop.keys[".gif"], QStringLiteral("VovovozuRoredo.gif"));
}

TEST_F(AssociationTest, CustomTextDecidesTheCustomSlot) {
  struct Case {
    const char* typed;
    const char* kept;
    CheckState state;
  };
  const Case cases[] = {
      {"png", "png", CheckState::Checked},   {"exe", "", CheckState::Greyed},
      {"Com", "", CheckState::Greyed},        {"a.b", "a.b", CheckState::Greyed},
      {"", "", CheckState::Greyed},           {"my-type_2", "my-type_2", CheckState::Checked},
      {"a/b", "a/b", CheckState::Greyed},     {"x\"y", "x\"y", CheckState::Greyed},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", CheckState::Greyed},
  };
  AssociationDialog d;
  d.Form_Load();
  for (const Case& c : cases) {
    EXPECT_EQ(d.Text1_Change(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_EQ(d.Check1[kAssocCustom], c.state) << c.typed;
  }
  // A greyed custom slot is skipped by Update.
  d.Text1_Change(QStringLiteral("a.b"));
  Update(d);
  EXPECT_FALSE(desktop.keys.contains(".a.b"));
  EXPECT_EQ(FileBytes().size(), 752);  // only slot 15's flag was written
  d.Text1_Change(QStringLiteral("png"));
  Update(d);
  EXPECT_EQ(desktop.keys[".png"], QStringLiteral("VovovozuRoredo.png"));
  EXPECT_EQ(desktop.keys["VovovozuRoredo.png"], QStringLiteral("png Files"));
}

TEST_F(AssociationTest, LongFormerProgIdReadsBackAsNone) {
  const QString longId = QString(45, QLatin1Char('L'));
  desktop.keys[".bmp"] = longId;
  AssociationDialog d;
  d.Form_Load();
  d.Check1[9] = CheckState::Checked;
  Update(d);
  EXPECT_EQ(Prev(9), FixedAnsi(longId + QStringLiteral("\\\\\\"), 48));
  EXPECT_EQ(d.SaveGetOldAss(QStringLiteral("GET"), 9, QStringLiteral(".bmp")), QString());
  const QString fits = QString(44, QLatin1Char('F'));
  desktop.keys[".jpg"] = fits;
  d.Check1[11] = CheckState::Checked;
  Update(d);
  EXPECT_EQ(d.SaveGetOldAss(QStringLiteral("GET"), 11, QStringLiteral(".jpg")), fits);
}

TEST_F(AssociationTest, FailedWritesAreNotReportedAsSuccess) {
  desktop.failing = {QStringLiteral(".cur")};
  AssociationDialog d;
  d.Form_Load();
  d.Check1[0] = d.Check1[1] = CheckState::Checked;
  Update(d);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[1].text, kFailed);
  EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Exclamation);
  EXPECT_EQ(desktop.keys[".ico"], QStringLiteral("VovovozuRoredo.ico"));
  // No: nothing is written.
  desktop.failing.clear();
  d.Check1[0] = CheckState::Unchecked;
  prompter.answers = {MsgResult::No};
  const QByteArray before = FileBytes();
  d.OKButton_Click(0);
  EXPECT_EQ(desktop.keys[".ico"], QStringLiteral("VovovozuRoredo.ico"));
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(AssociationTest, HoverShowsTheCurrentAndFormerCommands) {
  AssociationDialog d;
  d.Form_Load();
  d.Check1[0] = CheckState::Checked;
  Update(d);
  // The first time the frame shows at once, with both lines.
  d.Check1_MouseMove(0);
  EXPECT_TRUE(d.FrameDispVisible);
  EXPECT_EQ(d.TimerInterval, 10);
  const QString program = QCoreApplication::applicationFilePath();
  EXPECT_EQ(d.LabelDisp[0], QStringLiteral(" Currently Associated with: \"") + program + QLatin1Char('"'));
  EXPECT_EQ(d.LabelDisp[1], QStringLiteral(" Previously Associated with: C:\\Windows\\viewer.exe"));
  EXPECT_EQ(d.ToolTip[0], QStringLiteral("ICO associated with ") + QFileInfo(program).fileName());
  // Later the lines are filled on the first movement and the frame shows
  // after 5 ticks of rest.  A type nobody opens: "none".
  d.Form_MouseMove();
  EXPECT_FALSE(d.FrameDispVisible);
  EXPECT_EQ(d.TimerInterval, 0);
  d.Check1_MouseMove(5);
  EXPECT_FALSE(d.FrameDispVisible);
  EXPECT_EQ(d.LabelDisp[0], QStringLiteral(" Currently Associated with: none"));
  EXPECT_EQ(d.LabelDisp[1], QStringLiteral(" Previously Associated with: none"));
  EXPECT_EQ(d.ToolTip[5], QStringLiteral("NIL associated with none"));
  for (int i = 0; i < 5; ++i) d.Timer1_Timer();
  d.Check1_MouseMove(5);
  EXPECT_TRUE(d.FrameDispVisible);
  // Straight on to the next box: the frame of the first stays.
  d.Check1_MouseMove(6);
  EXPECT_TRUE(d.FrameDispVisible);
  EXPECT_EQ(d.ToolTip[6], QString());
  // The custom slot hides it; so does a click on it.
  d.Check1_MouseMove(kAssocCustom);
  EXPECT_FALSE(d.FrameDispVisible);
  d.Check1_MouseMove(1);
  EXPECT_TRUE(d.FrameDispVisible);
  d.FrameDisp_Click();
  EXPECT_FALSE(d.FrameDispVisible);
  // The tick count stops at its maximum.
  d.HoverTicks = UINT16_MAX;
  d.Timer1_Timer();
  EXPECT_EQ(d.HoverTicks, UINT16_MAX);
  d.Check1_MouseMove(2);
  EXPECT_EQ(d.HoverTicks, 0);  // above 1000: back to 0
}

}  // namespace
}  // namespace gly
