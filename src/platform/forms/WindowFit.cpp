#include "platform/forms/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace gly {

namespace {

bool HasWorkArea() {
  const QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

// The frame around w, or, before the window manager framed it, the one
// around the main window.
QMargins FrameOf(const QWidget* w) {
  if (QWindow* h = w->windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
  // A maximised main window may have lost its borders: each side of the
  // guess is at least a few pixels.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(top) && top->windowHandle() && !top->windowHandle()->frameMargins().isNull()) {
      const QMargins m = top->windowHandle()->frameMargins();
      constexpr int kLeast = 4;
      return {std::max(m.left(), kLeast), std::max(m.top(), kLeast), std::max(m.right(), kLeast),
              std::max(m.bottom(), kLeast)};
    }
  return {};
}

class WorkAreaKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if ((t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::Hide) ||
        !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::Desktop)
      return false;
    if (t == QEvent::Show) {
      // The show event comes before the window is put on the screen, with
      // the frame at best guessed; the window manager tells the real one
      // once it has framed the window.
      Fit(w);
      w->setProperty(kUnframed, kTries);
    } else if (t == QEvent::Hide) {
      w->setProperty(kUnframed, QVariant());
    } else if (const int tries = w->property(kUnframed).toInt(); tries > 0 && w->isVisible()) {
      // Placed by the window manager: once its frame is known, the window
      // stands again within the work area by that frame.  A few times at
      // most, so as not to fight a window manager that keeps its own
      // place; after that the user moves the window where they like.
      QWindow* h = w->windowHandle();
      if (!h || h->frameMargins().isNull()) return false;
      w->setProperty(kUnframed, Fit(w) ? tries - 1 : 0);
    }
    return false;
  }

 private:
  static constexpr const char* kUnframed = "glyphoraUnframedFits";
  static constexpr int kTries = 3;

  // Whether w had to be resized or moved.
  static bool Fit(QWidget* w) {
    if (QWindow* h = w->windowHandle(); h && (h->baseSize().width() < 0 || h->baseSize().height() < 0))
      h->setBaseSize(QSize(0, 0));
    if (!HasWorkArea() || w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
      return false;
    QScreen* on = w->screen();
    if (!on) return false;
    const QRect work = on->availableGeometry();
    const QMargins frame = FrameOf(w);
    const QSize room = WorkAreaRoom(w);
    bool changed = false;
    if (w->width() > room.width() || w->height() > room.height()) {
      const QSize fitted = w->size().boundedTo(room).expandedTo(w->minimumSize());
      changed = fitted != w->size();
      w->resize(fitted);
    }
    // The frame's place (a window's position is its frame's).
    const int outerW = w->width() + frame.left() + frame.right();
    const int outerH = w->height() + frame.top() + frame.bottom();
    const int x = std::max(work.left(), std::min(w->x(), work.right() + 1 - outerW));
    const int y = std::max(work.top(), std::min(w->y(), work.bottom() + 1 - outerH));
    if (x == w->x() && y == w->y()) return changed;
    w->move(x, y);
    return true;
  }
};

}  // namespace

QSize WorkAreaRoom(const QWidget* w) {
  // A screen without a desktop (the tests' offscreen one) has no work area
  // to keep to.
  if (!HasWorkArea()) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QScreen* on = w->screen();
  if (!on) return {};
  return on->availableGeometry().size().shrunkBy(FrameOf(w)).expandedTo(QSize(1, 1));
}

void KeepWindowsInWorkArea() {
  static WorkAreaKeeper* keeper = nullptr;
  if (keeper || !qApp) return;
  keeper = new WorkAreaKeeper(qApp);
  qApp->installEventFilter(keeper);
}

}  // namespace gly
