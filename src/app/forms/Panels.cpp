#include "app/forms/Panels.h"

#include <QPaintEvent>
#include <QPainter>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "platform/forms/DevicePixels.h"

namespace gly {

StatusAreaWidget::StatusAreaWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Pic_StatusArea"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void StatusAreaWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const Picture& s = Ctl().StatusArea;
  p.fillRect(event->rect(), QColor(ToQRgb(Ctl().PanelBackColor)));
  const QRect r = event->rect() & QRect(0, 0, s.Width(), s.Height());
  if (!r.isEmpty()) p.drawImage(r.topLeft(), s.Image(), r);
}

IconCell::IconCell(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {
  setObjectName(QStringLiteral("ImageIcon%1").arg(slot));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void IconCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect all = rect();
  p.fillRect(all, QColor(ToQRgb(Ctl().PanelBackColor)));
  // The frame and the picture inside it on the screen's own pixels, so that
  // a scaled screen shows all four sides.
  DevicePixels device(p);
  device.Frame(all, QColor(0, 0, 0));
  const Picture& pic = W().ImageIcon[slot_];
  const QRect inner = all.adjusted(1, 1, -1, -1);
  if (pic.IsEmpty() || inner.isEmpty()) return;
  if (pic.Width() == inner.width() && pic.Height() == inner.height()) {
    device.PictureInFrame(all, pic.Image());
    return;
  }
  // Stretched with the program's own nearest-pixel transfer, not the painter's.
  Picture cell(inner.width(), inner.height());
  StretchBlt(cell, 0, 0, cell.Width(), cell.Height(), pic, 0, 0, pic.Width(), pic.Height(), SRCCOPY);
  device.PictureInFrame(all, cell.Image());
}

}  // namespace gly
