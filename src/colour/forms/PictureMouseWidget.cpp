/*
 * Shows the mouse-colour indicator picture at a fixed size and passes button releases to
 * PictureMouse_MouseUp. Painting reads the picture again on every repaint, so the next repaint
 * shows whatever last changed MouseColourIndicator.
 */
#include "colour/forms/PictureMouseWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "document/EditorControls.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/MouseColours.h"

namespace gly {

PictureMouseWidget::PictureMouseWidget(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PictureMouse"));
  setToolTip(QStringLiteral("Current Color & Second Color"));
  setFrameShape(QFrame::NoFrame);
  setFixedSize(kPictureMouseWidth, kPictureMouseHeight);
}

QSize PictureMouseWidget::sizeHint() const { return {kPictureMouseWidth, kPictureMouseHeight}; }

void PictureMouseWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Picture& pic = MouseColourIndicator().PictureMouse;
  // The panel colour is painted first, so an empty picture leaves a plain background and a smaller
  // picture leaves the rest of the frame filled.
  p.fillRect(rect(), QColor(ToQRgb(Ctl().PanelBackColor)));
  if (!pic.IsEmpty()) p.drawImage(QPoint(0, 0), pic.Image());
}

void PictureMouseWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF q = event->position();
  try {
    PictureMouse_MouseUp(static_cast<int16_t>(ButtonCode(event->button())),
                         static_cast<int16_t>(ShiftCode(event->modifiers())), q.x(), q.y());
  } catch (const std::exception&) {
  }
  Hooks().ControlsChanged();
}

}  // namespace gly
