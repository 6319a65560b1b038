// Glyphora Editor: start-up.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

#include "app/ConnectAreas.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "document/RunFlags.h"
#include "document/Workspace.h"
#include "app/forms/Dialog4.h"
#include "app/forms/Editor.h"
#include "canvas/forms/Dialog.h"
#include "gradient/forms/GradientForms.h"
#include "colour/forms/ColourForms.h"
#include "animation/forms/FormHotspot.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/ModalKeyboard.h"
#include "system/forms/LinkWindows.h"
#include "platform/FileNames.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "platform/StartWarmUp.h"
#include "platform/forms/TestRunPrompter.h"
#include "platform/forms/WidgetMoves.h"
#include "platform/forms/ProgramStyle.h"
#include "platform/forms/QtAdapters.h"
#include "platform/ModulePrinter.h"
#include "system/forms/FormTemp.h"

namespace {

// GLYPHORA_QUIT_AFTER_SHOW=1: the program ends as soon as its main window
// has painted for the first time (a measuring switch for the start-up
// time).  Once that first paint is done it writes one line to standard
// output, "first paint at N": N the system's monotonic clock in
// nanoseconds, so that whoever started the program can take the time from
// its start to the painted window.  It ends as File > Exit ends it, asking nothing, so that the next
// start in the same folder finds a run that ended properly.  A window
// running its own event loop meanwhile (the import window that a
// multi-image icon on the command line opens) is closed first; the exit
// then runs in the program's own loop.
class QuitAfterFirstPaint : public QObject {
 public:
  explicit QuitAfterFirstPaint(gly::Editor* window) : window_(window) {}
  // The program's own event loop runs.
  void MainLoopRunning() { mainLoop_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->window() == window_) {
        done_ = true;
        QTimer::singleShot(0, this, [this] {
          std::printf("first paint at %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                     std::chrono::steady_clock::now().time_since_epoch())
                                                     .count()));
          std::fflush(stdout);
          End();
        });
      }
    }
    return false;
  }

 private:
  void End() {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    if (!mainLoop_ || QApplication::activeModalWidget()) {
      QTimer::singleShot(10, this, [this] { End(); });
      return;
    }
    gly::ExitWithoutQuestions = true;
    window_->Action(QStringLiteral("Menu_FileSelection"), 29)->trigger();  // File > Exit
  }
  gly::Editor* window_;
  bool done_ = false, mainLoop_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const gly::StartWarmUp warmUp;  // the fonts' configuration, beside the display's connection
  gly::ConnectAreas();
  // Without a login session there is no runtime folder; Qt would name its
  // own fallback on every start.
  gly::EnsureRuntimeFolder();
  gly::RepaintMovedControlsWhole();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Glyphora Editor"));
  QApplication::setStyle(new gly::ProgramStyle);  // the application owns it
  gly::QtPrompter prompter;
  gly::QtDialogs dialogs;
  gly::TestRunPrompter testPrompter;  // under a test no one answers a box
  gly::Prompter::Install(qEnvironmentVariableIsSet("GLYPHORA_TEST_REPORT") ? static_cast<gly::Prompter*>(&testPrompter)
                                                                           : &prompter);
  gly::Dialogs::Install(&dialogs);
  gly::ModulePrinter printer;  // kept for the run: the set-up dialog's choice stays
  gly::Printer::Install(&printer);

  // The arguments after the program's name (Qt has taken its own out of
  // argv).  A file named by bytes that are not text cannot be opened: it is
  // named in a message, its stray bytes written out, and left out; such a
  // name of no file is passed over as any other name of no file is.
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (gly::IsTextName(arg)) {
      gly::CommandLine << QFile::decodeName(arg);
      continue;
    }
    const QByteArray path = arg.startsWith('/') ? arg : QFile::encodeName(QDir::currentPath()) + '/' + arg;
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // no file, as for any name
    gly::MsgBox(gly::kNameNotTextMessage + QChar(13) + QChar(13) + gly::EscapedName(path), gly::MsgButtons::Ok,
                gly::MsgIcon::Exclamation, QStringLiteral("Glyphora Editor"));
  }

  std::unique_ptr<gly::Editor> editor;
  std::unique_ptr<QuitAfterFirstPaint> quitAfterShow;
  bool running = false;
  gly::Main(gly::CommandLine, [&] {
    gly::ResetWorkspace();
    gly::InitSlots();
    gly::InstallColourForms();
    gly::InstallGradientForms();
    gly::InstallImportForms();
    gly::InstallSystemForms();
    gly::Dialog4Runner() = [](gly::Dialog4& d) { gly::ExecModal(d); };
    gly::InstallCanvasForms();
    gly::InstallPrintWindow();
    gly::InstallAnimationForms();
    editor = std::make_unique<gly::Editor>();
    if (qEnvironmentVariableIntValue("GLYPHORA_QUIT_AFTER_SHOW") == 1) {
      quitAfterShow = std::make_unique<QuitAfterFirstPaint>(editor.get());
      app.installEventFilter(quitAfterShow.get());
    }
    running = editor->Form_Load();
  });
  // The running copy takes the files of later starts.
  if (running) gly::StartListening([&editor] { if (editor) editor->BringForward(); });
  if (quitAfterShow) QTimer::singleShot(0, quitAfterShow.get(), [&quitAfterShow] { quitAfterShow->MainLoopRunning(); });
  const int rc = running ? QApplication::exec() : 0;
  gly::StopListening();
  if (quitAfterShow) app.removeEventFilter(quitAfterShow.get());
  editor.reset();
  gly::Prompter::Install(nullptr);
  gly::Dialogs::Install(nullptr);
  gly::Printer::Install(nullptr);
  return rc;
}
