// Used by the tests: a run of the real main window (offscreen) in the
// program folder $GLYPHORA_HOME that ends with SIGKILL, as a crash or
// `kill -9` ends it.  The folder holds a9.ico, b.ico, b.cur and walk.ani.
//
//   window_crash roads   slot 1: a9.ico with two pencil dots, not saved;
//                        slot 2: b.ico with a dot, then File > Save;
//                        slot 3: walk.ani opened; slot 5: b.cur with a dot,
//                        not saved; slot 4 is not touched.  Then killed.
//
// It prints "written" just before it kills itself; any other ending exits
// with a code above 0.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/ConnectAreas.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "document/Workspace.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

using namespace gly;

namespace {

QString Home() { return qEnvironmentVariable("GLYPHORA_HOME"); }

struct Run {
  ScriptedPrompter prompter;
  ScriptedDialogs dialogs;
  Editor* editor = nullptr;

  void File(int item) {
    editor->Action(QStringLiteral("Menu_FileSelection"), item)->trigger();
    QApplication::processEvents();
  }
  void Open(const QString& name) {
    dialogs.files.push_back(FileDialogResult{Home() + "/" + name, 1});
    File(1);
  }
  void Slot(int s) {
    Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
    QApplication::processEvents();
  }
  // A click of the pencil on icon pixel (x, y).
  void Dot(int x, int y) {
    if (W().CurrentTool != kToolPencil) editor->ImageDrawtool.at(kToolPencil)->click();
    const int z = W().ZoomFactor;
    const QPointF p(x * z + z / 2.0, y * z + z / 2.0);
    for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                     std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
      QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
      QCoreApplication::sendEvent(editor->Pic_Edit, &e);
    }
    QApplication::processEvents();
  }
};

[[noreturn]] void Die() {
  QApplication::processEvents();
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  std::abort();
}

int Roads(Run& r) {
  r.Open("a9.ico");
  r.Dot(3, 3);
  r.Dot(6, 6);
  r.Slot(1);
  r.Open("b.ico");
  r.Dot(5, 5);
  r.File(2);
  r.Slot(2);
  r.Open("walk.ani");
  r.Slot(4);
  r.Open("b.cur");
  r.Dot(2, 2);
  for (const MsgRequest& m : r.prompter.shown) std::printf("asked: %s\n", qPrintable(m.text));
  if (!r.prompter.shown.empty()) return 3;
  Die();
}

}  // namespace

int main(int argc, char** argv) {
  ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode != QLatin1String("roads")) {
    std::fprintf(stderr, "usage: window_crash roads\n");
    return 2;
  }
  Run r;
  PrompterScope prompterScope(r.prompter);
  Dialogs::Install(&r.dialogs);
  ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
  Editor editor;
  r.editor = &editor;
  if (!editor.Form_Load()) return 4;
  QApplication::processEvents();
  return Roads(r);
}
