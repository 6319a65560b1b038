#include "canvas/forms/CanvasWidgets.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "app/Background.h"
#include "app/EditorControls.h"
#include "app/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/Frame.h"

namespace gly {

int ButtonCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Pic_Edit"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const Picture& pic = Ctl().Pic_EditP.Visible ? W().Pic_EditP : W().Pic_Edit;
  const QRect r = event->rect() & QRect(0, 0, pic.Width(), pic.Height());
  if (!r.isEmpty()) p.drawImage(r.topLeft(), pic.Image(), r);
  // Any part the picture does not reach shows the canvas's back colour.
  const QRegion rest = QRegion(event->rect()) - QRegion(r);
  for (const QRect& q : rest) p.fillRect(q, QColor(ToQRgb(Ctl().CanvasBackColor)));
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void CanvasWidget::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

ViewportSurface::ViewportSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PictureEdit00"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void ViewportSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), QColor(ToQRgb(Ctl().ViewportBackColor)));
  // The background picture, when the view record chose one.
  const QImage& back = PictureEdit00().Picture;
  if (!back.isNull()) p.drawImage(origin_, back);
  for (const FrameLine& l : CanvasFrameLines())
    p.fillRect(QRect(l.x + origin_.x(), l.y + origin_.y(), l.w, l.h), QColor(ToQRgb(l.colour)));
}

void ViewportSurface::mousePressEvent(QMouseEvent* event) {
  const QPointF q = event->position() - QPointF(origin_);
  PictureEdit00_MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), q.x(), q.y());
  Hooks().ControlsChanged();
}

void ViewportSurface::mouseMoveEvent(QMouseEvent* event) {
  const QPointF q = event->position() - QPointF(origin_);
  PictureEdit00_MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), q.x(), q.y());
}

}  // namespace gly
