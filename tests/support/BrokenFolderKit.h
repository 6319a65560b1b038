// A program folder that stays full or read-only for good, under the real
// main window: the fixture breaks it in a child process of the test's own
// (a tmpfs or read-only mount under unshare -m, else the fault preload,
// which fails each call with the errno of the fault it stands for),
// and its boxes are real modal ones, answered as a person does.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <sys/mount.h>

#include "../import/ImportKit.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/forms/Panels.h"
#include "canvas/ToolModel.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/WorkingWrites.h"
#include "platform/AppFolder.h"
#include "platform/forms/QtAdapters.h"


namespace gly {
namespace test {

// Set in the child: how it breaks the folder ("mount" or "preload").
const char kWay[] = "GLYPHORA_BROKEN_WAY";
// The program folder the child breaks.
const char kFolder[] = "GLYPHORA_BROKEN_FOLDER";
// The child could make no mount.
constexpr int kNoMount = 77;

const char kCannotKeep[] = "The Undo levels and the records kept for a restore after a crash cannot be written in ";
const Rgb kRed = RGB(200, 0, 0);
const Rgb kPen = RGB(0, 255, 0);

// Every message shown as the real modal box, answered as a person does
// once it is up: first `whileUp` (the mouse let go while the box holds
// it), then the button of the next scripted answer (else OK, or No).
struct RealBoxes : Prompter {
  MsgResult Show(const MsgRequest& request) override {
    shown.push_back(request.text);
    titles.push_back(request.title);
    const MsgResult answer = answers.empty() ? MsgResult::No : answers.front();
    if (!answers.empty()) answers.pop_front();
    auto* look = new QTimer;
    look->start(5);
    QObject::connect(look, &QTimer::timeout, look, [this, look, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      look->stop();
      look->deleteLater();
      formats.push_back(box->textFormat());
      texts.push_back(box->text());
      if (whileUp) std::exchange(whileUp, nullptr)();
      QAbstractButton* b = box->button(QMessageBox::Ok);
      if (!b) b = box->button(answer == MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No);
      b->click();
    });
    return box.Show(request);
  }
  bool Said(const QString& start) const {
    return std::any_of(shown.begin(), shown.end(), [&](const QString& s) { return s.startsWith(start); });
  }
  QtPrompter box;
  std::function<void()> whileUp;
  std::deque<MsgResult> answers;
  QStringList shown, titles;
  // What each box was given to show, and how it reads it.
  QStringList texts;
  std::vector<Qt::TextFormat> formats;
};

class BrokenProgramFolder : public MainWindowRuns {
 protected:
  void SetUp() override {
    way_ = qEnvironmentVariable(kWay);
    if (way_.isEmpty()) return;
    folder_ = qEnvironmentVariable(kFolder);
    preload_ = LoadedFaultPreload();
    if (way_ == QLatin1String("mount")) {
      if (mount("glyphora-test", QFile::encodeName(folder_).constData(), "tmpfs", 0, "size=4m") != 0) {
        std::fflush(stdout);
        std::_Exit(kNoMount);
      }
    } else {
      ASSERT_TRUE(preload_.loaded()) << "the fault preload is not loaded";
      preload_.pause(1);
    }
    qputenv("GLYPHORA_HOME", QFile::encodeName(folder_));
    a_ = WriteOneColourIcon("a.ico", kRed);
    // The user's files are not in the program folder.
    ASSERT_TRUE(QFile::rename(a_, user_.filePath("a.ico")));
    a_ = user_.filePath("a.ico");
  }
  void TearDown() override {
    MainWindowRuns::TearDown();
    if (way_ == QLatin1String("mount"))
      while (umount2(QFile::encodeName(folder_).constData(), MNT_DETACH) == 0) {
      }
  }

  // In the parent: the test runs in a child, judged here.  True there.
  bool RanInChild() {
    if (!way_.isEmpty()) return false;
    const QString folder = Home() + "/program";
    EXPECT_TRUE(QDir().mkpath(folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFolder, folder);
    env.insert(kWay, "mount");
    // The preload comes along without faults, for the file times a test
    // may make coarse; unshare passes it on.
    env.insert("LD_PRELOAD", QStringLiteral(GLYPHORA_BIN_DIR) + "/fsfault.so");
    env.insert("FSFAULT_PROGRAM", QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QString out;
    bool passed = false;
    // A machine without mount namespaces (a chroot, a container) takes the
    // preload's way; NoMountNamespace runs that way everywhere.
    int code = kNoMount;
    if (!qEnvironmentVariableIsSet(kNoMounts))
      code = RunThisTestAgain(env, out, {"unshare", "-m", "--propagation", "private"}, &passed);
    if (code == kNoMount || !out.contains("[ RUN")) {
      // No mount namespace here: every write under the folder fails from
      // the moment the test creates the file that keeps the fault on.
      std::printf("no mount could be made (%s): the fault preload breaks the folder\n", qPrintable(out.left(200)));
      env = FaultPreloadEnvironment(folder, folder + "-broken");
      env.insert(kFolder, folder);
      env.insert(kWay, "preload");
      code = RunThisTestAgain(env, out, {}, &passed);
    }
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(passed) << out.toStdString();
    return true;
  }

  // The folder stays full, or read-only, from now on.
  enum class Broken { Full, ReadOnly };
  // Why such a folder refuses a file, in the program's words.
  static QString Reason(Broken how) {
    return how == Broken::Full ? QStringLiteral("the disk is full") : QStringLiteral("the folder is read-only");
  }
  void Break(Broken how) {
    if (way_ == QLatin1String("preload")) {
      // Each call fails as the folder it stands for would fail it: a
      // read-only one refuses removals too.
      preload_.setErrno(how == Broken::ReadOnly ? EROFS : ENOSPC);
      WriteFileBytes(folder_ + "-broken", "on");
      preload_.pause(0);
      return;
    }
    const QByteArray path = QFile::encodeName(folder_);
    if (how == Broken::ReadOnly) {
      // Over the folder, so that the files the program holds open do not
      // keep the mount from turning read-only.
      ASSERT_EQ(mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr), 0);
      ASSERT_EQ(mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
      return;
    }
    QFile filler(folder_ + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 * 1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }

  void RestoreNeverShowsOlder(Broken how);
  void AlphaComesBack(Broken how);

  bool SaveEnabled() const { return editor_->Action(QStringLiteral("Menu_FileSelection"), 2)->isEnabled(); }

  QString way_, folder_, a_;
  QDir user_{Home()};
  FaultPreload preload_;
};

// A stroke as the window system gives it, icon pixels `from` to `to`: a
// message box that comes at the press keeps the rest of the mouse (the
// user lets go while it is up, then presses OK).
inline void WindowSystemStroke(Editor& editor, RealBoxes& boxes, QPoint from, QPoint to) {
  QWindow* window = editor.windowHandle();
  const int z = W().ZoomFactor;
  const auto at = [&](QPoint p) { return editor.Pic_Edit->mapTo(&editor, QPoint(p.x() * z + z / 2, p.y() * z + z / 2)); };
  bool released = false;
  boxes.whileUp = [&] {
    released = true;
    QTest::mouseMove(window, at(to));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));
  };
  QTest::mousePress(window, Qt::LeftButton, {}, at(from));
  if (!released) {
    QTest::mouseMove(window, at(to));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));
  }
  boxes.whileUp = nullptr;
  QApplication::processEvents();
}

// What the canvas shows at the centre of icon pixel (x, y).
inline Rgb ShownAt(int x, int y) {
  const int z = W().ZoomFactor;
  return W().Pic_Edit.Point(x * z + z / 2, y * z + z / 2);
}

// A key as the window system gives it to the main window, active again
// after a message box that took the activation.
inline void WindowSystemKey(Editor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  editor.activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == &editor; }));
  QTest::keyClick(editor.windowHandle(), key, modifiers);
  QApplication::processEvents();
}

}  // namespace test
}  // namespace gly
