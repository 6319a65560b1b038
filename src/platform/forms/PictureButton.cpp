/*
 * Turns Qt's mouse events on a tool button into numbered MouseDown and MouseUp signals plus
 * DoubleClicked, Hovered and Left, and paints only the centred icon. The afterDouble_ flag links
 * the double-click handler to the release that follows it, so a double click gives one clicked,
 * not two. PictureLabel accepts only left-button presses and releases, so other buttons go on to
 * the widget beneath.
 */
#include "platform/forms/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace gly {

namespace {
// Returns 0 for other buttons, such as back or forward, and every handler then ignores them.
int ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}
}  // namespace

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent) {
  // A click on the picture leaves the keyboard where it was.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAutoRaise(true);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  // Qt's own press and release handling is not run, so the button never shows as pressed and
  // click() comes only from the release handler.
  event->accept();
  afterDouble_ = false;
  if (const int b = ButtonCode(event->button())) Q_EMIT MouseDown(b);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const int b = ButtonCode(event->button());
  if (!b) return;
  Q_EMIT MouseUp(b);
  const bool inside = rect().contains(event->position().toPoint());
  // Trace: press then release gives one click. For a double click, the second press arrives as a
  // double-click event that sets afterDouble_, so its release gives no click. A release outside
  // the button also gives none.
  if (b == 1 && !afterDouble_ && inside && isEnabled()) click();
  afterDouble_ = false;
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton) {
    afterDouble_ = true;
    Q_EMIT DoubleClicked();
  } else if (const int b = ButtonCode(event->button())) {
    Q_EMIT MouseDown(b);  // a second right press is one more right click
  }
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  Q_EMIT Hovered();
}

void PictureButton::leaveEvent(QEvent* event) {
  // Calls the base first so the auto-raise frame drops before Left is sent.
  QToolButton::leaveEvent(event);
  Q_EMIT Left();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QSize size = iconSize();
  const QPixmap pm = icon().pixmap(size, mode);
  if (pm.isNull()) return;
  // Device-independent size: a 32-pixel pixmap at ratio 2 is centred as 16, so a 24-wide button
  // draws it at x 4.
  const QSize shown = pm.deviceIndependentSize().toSize();
  p.drawPixmap((width() - shown.width()) / 2, (height() - shown.height()) / 2, pm);
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

// A picture takes the left button; the others reach the panel beneath (the
// palette's frame opens its popup for a right press on its background).
void PictureLabel::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->setAccepted(event->button() == Qt::LeftButton);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Clicked();
}

void PictureLabel::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  Q_EMIT Hovered();
}

}  // namespace gly
