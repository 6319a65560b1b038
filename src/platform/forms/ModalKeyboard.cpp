#include "platform/forms/ModalKeyboard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace gly {

namespace {

// Notes, for every window of ours that goes while a modal call runs,
// whether it had the keyboard as it went: the platform tells where the
// keyboard went only later, so the window that had it is still the focus
// window when it hides.  The last one to go is the modal window itself;
// windows that went before it (a question asked over it) count where the
// keyboard had not come back to it.
class ClosingWatch : public QObject {
 public:
  ClosingWatch() { qApp->installEventFilter(this); }
  ~ClosingWatch() override { qApp->removeEventFilter(this); }
  bool hadKeyboard = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous() && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Tool && w->windowHandle()) {
        // No window of ours has it since one that had it went (a question
        // closed over this window, which the window manager had not given
        // the keyboard back yet): it is still ours.
        const QWindow* focus = QGuiApplication::focusWindow();
        hadKeyboard = focus == w->windowHandle() || (!focus && hadKeyboard);
      }
    }
    return false;
  }
};

// The window that takes the keyboard for `w`: w's own window, or, for a
// tool window, which never takes it, the window that owns it; none when
// that is hidden or minimised.
QWidget* KeyboardWindow(QWidget* w) {
  w = w ? w->window() : nullptr;
  while (w && (w->windowType() == Qt::Tool || w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)))
    w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
  if (!w || !w->isVisible() || w->isMinimized()) return nullptr;
  // A modal window still up (the dialog a question was asked over) takes
  // the keyboard before the windows it blocks.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w && modal->isVisible()) return modal;
  return w;
}

}  // namespace

void RunModal(const std::function<void()>& modal, QWidget* below) {
  QPointer<QWidget> back = below ? below : QApplication::activeWindow();
  bool hadKeyboard = false;
  {
    ClosingWatch watch;
    modal();
    hadKeyboard = watch.hadKeyboard;
  }
  if (!hadKeyboard) return;
  if (QWidget* w = KeyboardWindow(back)) w->activateWindow();
}

int ExecModal(QDialog& d) {
  int result = QDialog::Rejected;
  QWidget* below = d.parentWidget() ? d.parentWidget()->window() : nullptr;
  RunModal([&] { result = d.exec(); }, below);
  return result;
}

}  // namespace gly
