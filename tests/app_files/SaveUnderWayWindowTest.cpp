// File > Save while another copy of the program sweeps the same folder for
// what killed saves left there (as every save and every start does): the
// save under way is never taken for a leftover, and a save that fails says
// why it failed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "document/Workspace.h"
#include "platform/SafeFile.h"

namespace gly {
namespace test {
namespace {

const Rgb kRed = RGB(200, 0, 0), kPen = RGB(0, 255, 0);

class SaveUnderWay : public MainWindowRuns {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Home() + "/lib"));
    file_ = Home() + "/lib/a.ico";
    ASSERT_TRUE(QFile::copy(WriteOneColourIcon("red.ico", kRed), file_));
    Start();
    Open(file_);
    W().CurrentColors[0] = kPen;
    PencilStroke(*editor_, 5);
    ASSERT_TRUE(W().File().Changed);
  }
  void TearDown() override {
    SetSafeWriteTempMade(nullptr);
    SetSafeWriteFailure(nullptr);
    MainWindowRuns::TearDown();
  }
  QStringList Said() const {
    QStringList said;
    for (const MsgRequest& r : prompter_.shown) said << r.text;
    return said;
  }
  QString file_;
};

// The sweep of another copy (its own open of the file, as another process
// has) comes between the making of the save's temporary file and its lock:
// it removes the file before the save holds it, or it holds the file as
// the save reaches for it.  The save still writes the file, whole, and
// leaves nothing behind.
TEST_F(SaveUnderWay, AnotherCopysSweepNeverTakesASaveBeingMade) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  for (const bool holding : {false, true}) {
    SCOPED_TRACE(holding ? "the sweep holds the file as the save reaches for it" : "the sweep removed the file first");
    if (holding) {
      W().CurrentColors[0] = kPen;
      PencilStroke(*editor_, 7);
      ASSERT_TRUE(W().File().Changed);
    }
    prompter_.shown.clear();
    int made = 0, swept = 0, sweepHeld = -1;
    QString firstTemp;
    SetSafeWriteTempMade([&](const QString& temp) {
      if (++made > 1) {
        // The sweep goes on: the file it held goes, and it lets go.
        if (sweepHeld >= 0) {
          if (QFile::remove(firstTemp)) ++swept;
          ::close(std::exchange(sweepHeld, -1));
        }
        return;
      }
      firstTemp = temp;
      if (!holding) {
        swept = RemoveSaveLeftovers(Home() + "/lib");
        return;
      }
      sweepHeld = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(sweepHeld, 0);
      ASSERT_EQ(::flock(sweepHeld, LOCK_EX | LOCK_NB), 0);
    });
    File(2);
    SetSafeWriteTempMade(nullptr);
    if (sweepHeld >= 0) ::close(sweepHeld);
    EXPECT_EQ(swept, 1) << "the sweep did not come where it should";
    EXPECT_GE(made, 2);
    EXPECT_EQ(Said(), QStringList());
    EXPECT_FALSE(W().File().Changed);
    EXPECT_EQ(PillowPixel(file_, 4, 5), Hex(kPen));
    if (holding) EXPECT_EQ(PillowPixel(file_, 4, 7), Hex(kPen));
    EXPECT_EQ(QDir(Home() + "/lib").entryList({".glyphora-save-*"}, QDir::Files | QDir::Hidden), QStringList());
  }
}

// Once the save holds its temporary file, no sweep takes it: the sweep of
// another copy there removes nothing and the save goes on.  A file taken
// away by someone else all the same fails the save with a reason that is
// not the folder's, which is still there; the old file stays as it was
// and the drawing stays unsaved in the slot.
TEST_F(SaveUnderWay, ASaveHoldsItsFileAndATakenFileIsNotAMissingFolder) {
  const QByteArray before = WholeFile(file_);
  int swept = -1;
  SetSafeWriteFailure([&](const QString&) {
    swept = RemoveSaveLeftovers(Home() + "/lib");
    const QStringList temps = QDir(Home() + "/lib").entryList({".glyphora-save-*"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(temps.size(), 1);
    for (const QString& t : temps) EXPECT_TRUE(QFile::remove(Home() + "/lib/" + t));
    return 0;
  });
  File(2);
  SetSafeWriteFailure(nullptr);
  EXPECT_EQ(swept, 0) << "a sweep took the file of a save under way";
  EXPECT_EQ(Said(), QStringList{"Can't save the icon!\r\r" + file_});
  EXPECT_EQ(WholeFile(file_), before);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(W().Pic_Image.Point(4, 5), kPen);
}

}  // namespace
}  // namespace test
}  // namespace gly
