// Test entry: a Qt application on the offscreen platform, a private runtime
// folder for the test program and the programs it starts, and a fresh
// program folder ($GLYPHORA_HOME) for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/ConnectAreas.h"
#include "app/SingleInstance.h"
#include "app/forms/Editor.h"
#include "document/Undo.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "platform/ScreenMetrics.h"
#include "platform/UrlOpener.h"
#include "platform/forms/WidgetMoves.h"

namespace {

class FreshHome : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("GLYPHORA_HOME", dir_->path().toLocal8Bit());
    // The user's desktop settings are never touched: the file associations
    // go to a fresh folder, and no address reaches a browser.
    desktop_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(desktop_->path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(desktop_->path() + "/data"));
    gly::UrlOpener::Install(&urls_);
    gly::Prompter::Install(nullptr);
    gly::Dialogs::Install(nullptr);
    gly::ScreenMetrics::Inject(std::nullopt);
    gly::ScreenMetrics::InjectPointer(std::nullopt);
    // The canvas popup menu closes at once, nothing picked, unless a test
    // scripts it.
    gly::PopupMenuRunner() = [](QMenu&) {};
  }
  void OnTestEnd(const testing::TestInfo&) override {
    // A main window's load takes the running copy's socket, as the
    // program's start does.
    gly::StopListening();
    // The undo store's background deletions end before their folder goes.
    gly::WaitForDroppedLevels();
    dir_.reset();
    desktop_.reset();
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_, desktop_;
  gly::RecordingUrlOpener urls_;
};

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a login session there is no runtime folder: a fresh one (0700),
  // removed at the end, which the programs a test starts inherit.
  std::unique_ptr<QTemporaryDir> runtime;
  if (!gly::IsPrivateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"))) {
    runtime = std::make_unique<QTemporaryDir>();
    if (runtime->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
  }
  // No test reaches the machine's print queues: the printer's server is a
  // socket that does not exist, so the program's printer is the PDF output.
  qputenv("CUPS_SERVER", "/nonexistent/glyphora-tests/cups.sock");
  testing::InitGoogleTest(&argc, argv);
  // The windows repaint moved controls as the program's do.
  gly::RepaintMovedControlsWhole();
  QApplication app(argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
  return RUN_ALL_TESTS();
}
