// Runs that end without their exit, in child processes that kill
// themselves: the next start offers the restore and Yes brings every slot
// back from its own last undo level; discarded undo data means no question.
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace gly {
namespace {

using namespace gly::test;

QString Tool() { return QStringLiteral(GLYPHORA_BIN_DIR) + "/settings_crash"; }

TEST(CrashRestore, AKilledRunIsOfferedBackAndYesRestoresEverySlot) {
  QString out;
  EXPECT_EQ(RunProgram(Tool(), {"crash"}, &out), -1) << out.toStdString();
  ASSERT_TRUE(out.contains("written")) << out.toStdString();
  EXPECT_EQ(RunProgram(Tool(), {"restore"}, &out), 0) << out.toStdString();
}

TEST(CrashRestore, AfterTheUndoDataWasDiscardedAKilledRunAsksNothing) {
  QString out;
  EXPECT_EQ(RunProgram(Tool(), {"crash"}, &out), -1) << out.toStdString();
  ASSERT_EQ(RunProgram(Tool(), {"discard"}, &out), 0) << out.toStdString();
  EXPECT_EQ(RunProgram(Tool(), {"startkill"}, &out), -1) << out.toStdString();
  ASSERT_TRUE(out.contains("written")) << out.toStdString();
  EXPECT_EQ(RunProgram(Tool(), {"quiet"}, &out), 0) << out.toStdString();
}

TEST(CrashRestore, ANormalExitKeepsTheLevelsAndOnlyAKilledRunAsksAgain) {
  QString out;
  EXPECT_EQ(RunProgram(Tool(), {"crash"}, &out), -1) << out.toStdString();
  ASSERT_EQ(RunProgram(Tool(), {"exit"}, &out), 0) << out.toStdString();
  EXPECT_EQ(RunProgram(Tool(), {"quiet"}, &out), 0) << out.toStdString();
  // That quiet run ended without its exit.
  EXPECT_EQ(RunProgram(Tool(), {"quiet"}, &out), 1) << "the restore question comes";
  EXPECT_TRUE(out.contains("asked: Glyphora Editor was not properly closed. Restore all icons?")) << out.toStdString();
}

}  // namespace
}  // namespace gly
