#include "platform/forms/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/XWindowState.h"
#include "platform/forms/OptionGroups.h"

namespace gly {

namespace {

std::optional<QRect>& InjectedWorkArea() {
  static std::optional<QRect> area;
  return area;
}

bool HasWorkArea() {
  if (InjectedWorkArea()) return true;
  const QString p = QGuiApplication::platformName();
  return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

// Whether a window manager frames and places the windows the program maps
// (X): it has done so once the window system shows the window.  Elsewhere
// a window stands where it is as soon as it is shown.
bool WindowManagerPlaces() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QRect WorkAreaOf(const QScreen* on) { return InjectedWorkArea() ? *InjectedWorkArea() : on->availableGeometry(); }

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

constexpr const char* kLeast = "glyphoraLeastSize";

// A window's least size (HoldLeastSize) held to the room its screen leaves.
void ApplyLeastSize(QWidget* w) {
  const QVariant least = w->property(kLeast);
  if (!least.isValid()) return;
  QSize room = WorkAreaRoom(w);
  // A scaled screen's work area comes in the program's pixels rounded to
  // the nearest (1024 screen pixels at 150 % are 683): as many of them may
  // reach a screen pixel past its edge.
  const double ratio = w->devicePixelRatioF();
  if (ratio != std::floor(ratio)) room -= QSize(1, 1);
  const QSize held = room.isEmpty() ? least.toSize() : least.toSize().boundedTo(room);
  if (w->minimumSize() != held) w->setMinimumSize(held);
}

class WorkAreaKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::Expose) {
      // Shown by the window system: the window manager has framed and
      // placed the window it mapped.
      auto* h = qobject_cast<QWindow*>(watched);
      if (QWidget* w = h && h->isExposed() && WindowManagerPlaces() ? WidgetOf(h) : nullptr) Placed(w);
      return false;
    }
    if ((t != QEvent::Show && t != QEvent::Move && t != QEvent::Resize && t != QEvent::Hide) ||
        !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
        w->windowType() == Qt::Desktop)
      return false;
    if (t != QEvent::Hide) ApplyLeastSize(w);
    if (t == QEvent::Show) {
      FollowScreen(w);
      // The show event comes before the window is put on the screen, with
      // the frame at best guessed; the window manager tells the real one
      // once it has framed the window.
      Fit(w);
      w->setProperty(kUnframed, kTries);
    } else if (t == QEvent::Hide) {
      w->setProperty(kUnframed, QVariant());
    } else if (w->isVisible()) {
      Placed(w);
    }
    return false;
  }

 private:
  static constexpr const char* kUnframed = "glyphoraUnframedFits";
  static constexpr const char* kFollows = "glyphoraFollowsScreen";

  // A window moved onto another monitor holds its least size to that
  // monitor's room at once: the move that took it there may have come
  // before the window knew its new screen, and the window manager sizes it
  // (a maximise, a placement) by the size hints as they stand.
  static void FollowScreen(QWidget* w) {
    QWindow* h = w->windowHandle();
    if (!h || h->property(kFollows).toBool()) return;
    h->setProperty(kFollows, true);
    QObject::connect(h, &QWindow::screenChanged, w, [w] { ApplyLeastSize(w); });
  }
  static constexpr int kTries = 3;

  // The top-level widget whose window h is.
  static QWidget* WidgetOf(const QWindow* h) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == h) return w;
    return nullptr;
  }

  // Placed by the window manager: once it has put the window on the screen
  // in its frame, the window stands again within the work area by that
  // frame.  (What the window system reports before, while the window
  // manager frames the window, is a step of its work: a new frame stands at
  // the screen's top left until it is placed.)  A few times at most, so as
  // not to fight a window manager that keeps its own place; after that the
  // user moves the window where they like.
  static void Placed(QWidget* w) {
    const int tries = w->property(kUnframed).toInt();
    QWindow* h = w->windowHandle();
    if (tries <= 0 || !h || h->frameMargins().isNull() || (WindowManagerPlaces() && !h->isExposed())) return;
    w->setProperty(kUnframed, Fit(w) ? tries - 1 : 0);
  }

  // Whether w had to be resized or moved.
  static bool Fit(QWidget* w) {
    if (QWindow* h = w->windowHandle(); h && (h->baseSize().width() < 0 || h->baseSize().height() < 0))
      h->setBaseSize(QSize(0, 0));
    if (!HasWorkArea() || w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
      return false;
    QScreen* on = w->screen();
    if (!on) return false;
    const QRect work = WorkAreaOf(on);
    const QMargins frame = FrameOf(w);
    const QSize room = WorkAreaRoom(w);
    const QSize before = w->size();
    bool changed = false;
    if (w->width() > room.width() || w->height() > room.height()) {
      QSize fitted = w->size().boundedTo(room).expandedTo(w->minimumSize());
      // A form that cannot be made smaller (fixed in size, or laid out
      // larger) shows its controls in a scroll area that fits.
      if ((fitted.width() > room.width() || fitted.height() > room.height()) && CanScroll(w))
        fitted = ScrollInside(w, room);
      changed = fitted != w->size();
      w->resize(fitted);
    }
    // A window with no place of its own is placed by the window manager
    // (or centred by its dialog) until it stands on the screen.
    QWindow* h = w->windowHandle();
    const bool shown = h && h->isExposed();
    if (!shown && !w->testAttribute(Qt::WA_Moved)) return changed;
    // Its frame: where the X server has it once the window is on the screen
    // (with the size it was just given), in the screen's pixels; else where
    // the window's position puts it, in Qt's.
    const double ratio = w->devicePixelRatioF();
    const std::optional<ScreenPlace> onScreen = shown ? PlaceOnScreen(h) : std::nullopt;
    const double unit = onScreen ? ratio : 1;
    QRectF outer(w->pos(), QSizeF(w->width() + frame.left() + frame.right(), w->height() + frame.top() + frame.bottom()));
    if (onScreen) outer = QRectF(onScreen->frame).adjusted(0, 0, (w->width() - before.width()) * unit,
                                                          (w->height() - before.height()) * unit);
    const QRectF area(QPointF(work.topLeft()) * unit, QSizeF(work.size()) * unit);
    // Moved by as much as it reaches outside on each side, its top left
    // side first where it is larger.  (On a screen scaled by a fraction
    // Qt's work area is rounded to its pixels: half of one is rounding.)
    const double slack = ratio == std::floor(ratio) ? 0 : unit / 2;
    auto by = [slack](double low, double high, double areaLow, double areaHigh) {
      double d = 0;
      if (high > areaHigh + slack) d = areaHigh - high;
      if (low + d < areaLow - slack) d = areaLow - low;
      return d;
    };
    const double dx = by(outer.left(), outer.right(), area.left(), area.right());
    const double dy = by(outer.top(), outer.bottom(), area.top(), area.bottom());
    if (dx == 0 && dy == 0) return changed;
    // In whole pixels of Qt's inside the work area.
    auto inside = [unit](double to, double d) {
      to /= unit;
      return int(d > 0 ? std::ceil(to) : d < 0 ? std::floor(to) : std::round(to));
    };
    if (onScreen) {
      // The window's own place that puts its frame there, asked of its
      // window with the size it has now: Qt's own idea of the place may be
      // a step of the window manager's it has not heard the end of (the
      // window took no move to where Qt has it already), or a size the
      // window system has not answered yet.
      const QPointF own = QPointF(onScreen->window) + QPointF(dx, dy);
      h->setGeometry(QRect(QPoint(inside(own.x(), dx), inside(own.y(), dy)), w->size()));
    } else {
      // (A window's position is its frame's.)
      w->move(inside(outer.left() + dx, dx), inside(outer.top() + dy, dy));
    }
    return true;
  }

  static constexpr const char* kScroll = "glyphoraFitScroll";
  static constexpr const char* kInner = "glyphoraFitInner";

  static bool CanScroll(const QWidget* w) { return IsProgramForm(w) && !qobject_cast<const QMainWindow*>(w); }

  // The controls of w moved into a scroll area that fills it (once), and
  // the size w takes within `room`: the controls' own size where it fits,
  // with a scroll bar on the side that does not.  A fixed form stays fixed,
  // at that size.
  static QSize ScrollInside(QWidget* w, QSize room) {
    auto* scroll = w->findChild<QScrollArea*>(QLatin1String(kScroll), Qt::FindDirectChildrenOnly);
    const bool fixed = w->minimumSize() == w->maximumSize();
    if (!scroll) {
      const QSize inner = w->size();
      std::vector<std::pair<QWidget*, bool>> controls;  // each with whether it was hidden
      for (QObject* o : w->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
          controls.emplace_back(static_cast<QWidget*>(o), static_cast<QWidget*>(o)->isHidden());
      // A control moved within its window keeps its place in the window's
      // Tab order; it only loses the focus, which goes back to it.
      QWidget* focused = w->focusWidget();
      scroll = new QScrollArea(w);
      scroll->setObjectName(QLatin1String(kScroll));
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setProperty(kInner, inner);
      // The scroll area only shows the form: Tab never stops on it, where
      // nothing would show the focus.
      for (QWidget* part : {static_cast<QWidget*>(scroll), scroll->viewport(),
                            static_cast<QWidget*>(scroll->horizontalScrollBar()),
                            static_cast<QWidget*>(scroll->verticalScrollBar())})
        part->setFocusPolicy(Qt::NoFocus);
      auto* page = new QWidget;
      page->setObjectName(QStringLiteral("glyphoraFitPage"));
      page->setMinimumSize(inner);
      scroll->setWidget(page);
      // The form's layout goes along with the controls it places.
      if (QLayout* laidOut = w->layout()) page->setLayout(laidOut);
      for (const auto& [control, hidden] : controls)
        if (control->parentWidget() == w) {
          const QRect at = control->geometry();
          control->setParent(page);
          control->setGeometry(at);
        }
      for (const auto& [control, hidden] : controls) control->setVisible(!hidden);
      auto* fill = new QVBoxLayout(w);
      fill->setContentsMargins(0, 0, 0, 0);
      fill->addWidget(scroll);
      scroll->show();
      // The control that takes the keyboard is scrolled whole into sight
      // (where it is no larger than the view), whatever gave it the focus.
      QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now)) return;
        const QRect at(now->mapTo(scroll->widget(), QPoint(0, 0)), now->size());
        constexpr int kMargin = 2;
        scroll->ensureVisible(at.center().x(), at.center().y(), at.width() / 2 + kMargin, at.height() / 2 + kMargin);
      });
      if (focused && w->isAncestorOf(focused) && focused->window() == w) focused->setFocus(Qt::OtherFocusReason);
    }
    const QSize inner = scroll->property(kInner).toSize();
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    bool across = inner.width() > room.width(), down = inner.height() > room.height();
    if (down && inner.width() + bar > room.width()) across = true;
    if (across && inner.height() + bar > room.height()) down = true;
    const QSize fitted(std::min(room.width(), inner.width() + (down ? bar : 0)),
                       std::min(room.height(), inner.height() + (across ? bar : 0)));
    if (fixed) w->setFixedSize(fitted);
    else w->setMinimumSize(w->minimumSize().boundedTo(fitted));
    return fitted;
  }
};

}  // namespace

QSize WorkAreaRoom(const QWidget* w) {
  // A screen without a desktop (the tests' offscreen one) has no work area
  // to keep to.
  if (!HasWorkArea()) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QScreen* on = w->screen();
  if (!on) return {};
  return WorkAreaOf(on).size().shrunkBy(FrameOf(w)).expandedTo(QSize(1, 1));
}

void HoldLeastSize(QWidget* w, QSize least) {
  w->setProperty(kLeast, least);
  ApplyLeastSize(w);
}

void InjectWorkArea(std::optional<QRect> area) { InjectedWorkArea() = area; }

void KeepWindowsInWorkArea() {
  // The work area the windows keep to is the desktop's as it stands, also
  // where it changed as Qt connected to the display.
  ReadWorkAreaAgain();
  static WorkAreaKeeper* keeper = nullptr;
  if (keeper || !qApp) return;
  keeper = new WorkAreaKeeper(qApp);
  qApp->installEventFilter(keeper);
}

}  // namespace gly
