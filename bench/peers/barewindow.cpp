// The peer of bench_startup: a bare Qt main window with a menu bar (File >
// Exit) and an empty client area, which ends through File > Exit as soon as
// it has painted for the first time, as the editor does under
// GLYPHORA_QUIT_AFTER_SHOW=1, and writes the same line as the editor then
// does: "first paint at N", N the monotonic clock in nanoseconds once the
// first paint is done.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class QuitAfterFirstPaint : public QObject {
 public:
  QuitAfterFirstPaint(QWidget* window, QAction* exit) : window_(window), exit_(exit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->window() == window_) {
        done_ = true;
        QTimer::singleShot(0, exit_, [this] {
          std::printf("first paint at %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                     std::chrono::steady_clock::now().time_since_epoch())
                                                     .count()));
          std::fflush(stdout);
          exit_->trigger();
        });
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  QAction* exit_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  QAction* exit = window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
  QObject::connect(exit, &QAction::triggered, &app, &QApplication::quit);
  window.setCentralWidget(new QWidget(&window));
  QuitAfterFirstPaint quit(&window, exit);
  app.installEventFilter(&quit);
  // At its maximised size before it shows, as the editor's window is: with
  // no window manager to maximise it (Xvfb) it would stay at its first
  // 200 x 100 and paint a fiftieth of what the editor paints.
  if (QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return QApplication::exec();
}
