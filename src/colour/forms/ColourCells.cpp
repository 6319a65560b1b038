/*
 * Qt surfaces for the colour panel: a frame that paints its background and hands mouse events to
 * optional callbacks run through Step, helpers that draw a grid of colour cells or a picture, and
 * a slider that reports press and release.
 */
#include "colour/forms/ColourCells.h"

#include <QMouseEvent>
#include <QPainter>

#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourPanel.h"
#include "platform/forms/DevicePixels.h"

namespace gly {

PanelSurface::PanelSurface(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void PanelSurface::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(ToQRgb(Ctl().PanelBackColor)));
  if (paint) paint(p);
}

void PanelSurface::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PanelSurface::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const auto button = static_cast<int16_t>(ButtonCode(event->button()));
  const QPointF q = event->position();
  // A button that ButtonCode maps to 0 reaches no callback, yet ControlsChanged still runs.
  if (mouseUp && button != 0) Step([&] { mouseUp(button, q.x(), q.y()); });
  Hooks().ControlsChanged();
}

void PanelSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (doubleClick) Step([&] { doubleClick(); });
}

void PanelSurface::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (mouseMove) Step([&] { mouseMove(); });
}

void PaintCells(QPainter& p, int columns, int rows, bool byColumn, const std::function<Rgb(int)>& colour) {
  const QColor frame(ToQRgb(kCellFrameColour));
  DevicePixels device(p);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      // Cells are numbered eight to a column or a row: with byColumn, column 1 row 2 gives 10;
      // otherwise row 1 column 2 gives 10.
      const int k = byColumn ? 8 * c + r : 8 * r + c;
      // Each 9-pixel cell sits on a 10-pixel pitch, offset by one, so cell (2,1) spans x 21..29
      // and y 11..19.
      const QRect cell(10 * c + 1, 10 * r + 1, 9, 9);
      device.Fill(cell, QColor(ToQRgb(colour(k))));
      device.Frame(cell, frame);
    }
}

void PaintPicture(QPainter& p, const Picture& picture) {
  if (!picture.IsEmpty()) p.drawImage(QPoint(0, 0), picture.Image());
}

RgbSlider::RgbSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void RgbSlider::mousePressEvent(QMouseEvent* event) {
  if (pressed) Step([&] { pressed(); });
  QSlider::mousePressEvent(event);
}

void RgbSlider::mouseReleaseEvent(QMouseEvent* event) {
  QSlider::mouseReleaseEvent(event);
  if (released) Step([&] { released(); });
}

}  // namespace gly
