#include "canvas/forms/CanvasWidgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <exception>
#include <map>

#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/Frame.h"
#include "canvas/ToolPointer.h"
#include "platform/ShippedPictures.h"

namespace gly {

int ButtonCode(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int KeyCodeOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  switch (qtKey) {
    case Qt::Key_Control: return 17;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: return 0;
  }
}

namespace {

// The tool pointer `image` of the pointer list ImageList1, with its hot spot.
QCursor ToolCursor(int image) {
  static std::map<int, QCursor> made;
  const auto found = made.find(image);
  if (found != made.end()) return found->second;
  const QString name = QStringLiteral("ImageList1/%1").arg(image);
  const QPoint hot = ShippedHotSpot(name);
  return made.emplace(image, QCursor(QPixmap::fromImage(ShippedPicture(name, QSize(32, 32))), hot.x(), hot.y()))
      .first->second;
}

}  // namespace

QCursor CanvasCursor(int pointer) {
  switch (pointer) {
    case 2: return QCursor(Qt::CrossCursor);
    case 5: return QCursor(Qt::SizeAllCursor);
    case 99: return ToolCursor(CanvasMouseIcon());
    default: return QCursor(Qt::ArrowCursor);
  }
}

namespace {

// A press on the canvas from the window system whose release has not come.
struct OpenPress {
  bool open = false;
  int16_t button = 0, shift = 0;
  QPointF at;  // where the canvas last saw the pointer
  Qt::MouseButton held = Qt::NoButton;
};
OpenPress g_press;

// The press's stroke ends as its release would end it, with its edited
// mark, where the canvas last saw the pointer.
void EndStrokeWhoseReleaseWasTaken() {
  if (!g_press.open || QApplication::activeModalWidget() || (QGuiApplication::mouseButtons() & g_press.held)) return;
  g_press.open = false;
  Step([] { Pic_Edit_MouseUp(g_press.button, g_press.shift, g_press.at.x(), g_press.at.y()); });
  Hooks().ControlsChanged();
}

// A message, a question or a dialog that comes up during a stroke (at its
// press, or from an event while the button is held) keeps the mouse while
// it is up: a button let go then never reaches the canvas.  Once the
// window is gone and the event that showed it is done, a stroke whose
// button is up ends.
class TakenReleaseWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowUnblocked && g_press.open)
      QTimer::singleShot(0, watched, [] { EndStrokeWhoseReleaseWasTaken(); });
    return false;
  }
};

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  installEventFilter(new TakenReleaseWatch(this));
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

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPointF p = event->position();
  const auto button = static_cast<int16_t>(ButtonCode(event->button()));
  const auto shift = static_cast<int16_t>(ShiftCode(event->modifiers()));
  if (button == 0) return;
  g_press = {event->spontaneous(), button, shift, p, event->button()};
  Step([&] { Pic_Edit_MouseDown(button, shift, p.x(), p.y()); });
  Hooks().ControlsChanged();
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  g_press.open = false;
  const QPointF p = event->position();
  const auto button = static_cast<int16_t>(ButtonCode(event->button()));
  const auto shift = static_cast<int16_t>(ShiftCode(event->modifiers()));
  if (button == 0) return;
  Step([&] { Pic_Edit_MouseUp(button, shift, p.x(), p.y()); });
  Hooks().ControlsChanged();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPointF p = event->position();
  if (g_press.open) g_press.at = p;
  const auto buttons = static_cast<int16_t>(ButtonCode(event->buttons()));
  const auto shift = static_cast<int16_t>(ShiftCode(event->modifiers()));
  Step([&] { Pic_Edit_MouseMove(buttons, shift, p.x(), p.y()); });
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  const int code = KeyCodeOf(event->key());
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  Step([&] { Pic_Edit_KeyDown(static_cast<int16_t>(code), static_cast<int16_t>(ShiftCode(event->modifiers()))); });
  Hooks().ControlsChanged();
}

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  const int code = KeyCodeOf(event->key());
  Step([&] { Pic_Edit_KeyUp(static_cast<int16_t>(code), static_cast<int16_t>(ShiftCode(event->modifiers()))); });
  Hooks().ControlsChanged();
}

ViewportSurface::ViewportSurface(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PictureEdit00"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void ViewportSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), QColor(ToQRgb(Ctl().ViewportBackColor)));
  // The background picture, when the view record chose one.
  if (!background_.isNull()) p.drawImage(origin_, background_);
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
