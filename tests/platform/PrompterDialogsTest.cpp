// Message boxes and common dialogs through their scriptable adapters.
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/QtAdapters.h"

namespace gly {
namespace {

// ScriptedPrompter records each message box it is asked to show and answers from its queue; the
// default title applies only when no title is passed.
TEST(Prompter, MessagesCarryTheApplicationTitleUnlessGivenOne) {
  ScriptedPrompter p;
  PrompterScope scope(p);
  // Answers are used in order: the first box takes No, and the second finds the queue empty.
  p.answers = {MsgResult::No};
  EXPECT_EQ(MsgBox(QStringLiteral("Discard changes?"), MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
  EXPECT_EQ(MsgBox(QStringLiteral("Quit anyway?"), MsgButtons::YesNo, MsgIcon::Information,
                   QStringLiteral("Icons have changed"), 1),
            MsgResult::Yes)
      << "an empty queue answers the first button";
  // Boxes answered from an empty queue are recorded too, so both appear.
  ASSERT_EQ(p.shown.size(), 2u);
  EXPECT_EQ(p.shown[0].title, QStringLiteral("Glyphora Editor"));
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(p.shown[1].title, QStringLiteral("Icons have changed"));
  EXPECT_EQ(p.shown[1].defaultButton, 1);
  EXPECT_EQ(p.shown[1].text, QStringLiteral("Quit anyway?"));
}

// With no prompter installed, each box answers its first button: RetryCancel gives Retry,
// AbortRetryIgnore gives Abort, and the default buttons give Ok.
TEST(Prompter, WithoutAScriptTheFirstButtonAnswers) {
  Prompter::Install(nullptr);
  EXPECT_EQ(MsgBox(QStringLiteral("x"), MsgButtons::RetryCancel), MsgResult::Retry);
  EXPECT_EQ(MsgBox(QStringLiteral("x"), MsgButtons::AbortRetryIgnore), MsgResult::Abort);
  EXPECT_EQ(MsgBox(QStringLiteral("x")), MsgResult::Ok);
  EXPECT_EQ(static_cast<int>(MsgResult::Yes), 6) << "numbered as the toolkit numbers them";
  EXPECT_EQ(static_cast<int>(MsgResult::No), 7);
}

// ScriptedDialogs keeps a queue of answers for each kind of dialog, records every file request,
// and cancels when that kind's queue is empty.
TEST(Dialogs, ScriptedAnswersAndCancel) {
  ScriptedDialogs d;
  DialogsScope scope(d);
  d.files.push_back(FileDialogResult{QStringLiteral("/tmp/a.ico"), 2});
  FileDialogRequest open;
  open.title = QStringLiteral("Open");
  open.filter = QStringLiteral("Icons|*.ico;*.cur|All|*.*");
  const auto first = Dialogs::Current().File(open);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->path, QStringLiteral("/tmp/a.ico"));
  EXPECT_EQ(first->filterIndex, 2);
  // This second File call finds the file queue empty, so two requests are recorded.
  EXPECT_FALSE(Dialogs::Current().File(open).has_value()) << "an empty queue cancels";
  ASSERT_EQ(d.fileRequests.size(), 2u);
  EXPECT_EQ(d.fileRequests[0].title, QStringLiteral("Open"));
  d.colours.push_back(RGB(1, 2, 3));
  EXPECT_EQ(Dialogs::Current().Colour(0), RGB(1, 2, 3));
  // The earlier Colour call used up the single queued colour.
  EXPECT_FALSE(Dialogs::Current().Colour(0).has_value());
  // No fonts or print answers were queued, so both dialogs cancel.
  EXPECT_FALSE(Dialogs::Current().Font(FontChoice{}, 8, 72).has_value());
  EXPECT_FALSE(Dialogs::Current().PrintSetup());
  Dialogs::Install(nullptr);
  EXPECT_FALSE(Dialogs::Current().File(open).has_value()) << "the default cancels every dialog";
}

// Each "description|patterns" pair becomes one entry: ';' becomes a space and "*.*" becomes "*",
// so "Icons|*.ico;*.cur" gives "Icons (*.ico *.cur)".
TEST(Dialogs, FiltersInQtForm) {
  EXPECT_EQ(QtFilters(QStringLiteral("Icons|*.ico;*.cur|All files|*.*")),
            QStringList({"Icons (*.ico *.cur)", "All files (*)"}));
  // The patterns always follow, for Qt to filter by; the dialog shows the
  // description alone (RealFileDialog.SaveAsWritesTheTypeChosenInFilesOfType,
  // tests/x11, reads the real dialog's list).
  EXPECT_EQ(QtFilters(QStringLiteral("Icon Files (*.ico)|*.ico|Cursor (*.cur)|*.cur")),
            QStringList({"Icon Files (*.ico) (*.ico)", "Cursor (*.cur) (*.cur)"}));
  // A description with no patterns gives no entry.
  EXPECT_EQ(QtFilters(QStringLiteral("Lonely")), QStringList());
  EXPECT_EQ(QtFilters(QString()), QStringList());
}

}  // namespace
}  // namespace gly
