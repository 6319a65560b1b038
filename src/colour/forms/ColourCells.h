#pragma once
// The painted surfaces of the colour panel and the favourite-colours strip:
// one widget per cell grid (16 solid cells, 256 used colours, 128
// favourites) and per fixed picker (spectrum, chart), each painting from the
// colour area's state and handing its mouse events on.  And the slider of
// the RGBA group, which reports its presses and releases.
#include <QFrame>
#include <QSlider>
#include <cstdint>
#include <functional>

#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

class PanelSurface : public QFrame {
  Q_OBJECT
 public:
  explicit PanelSurface(const QString& name, QWidget* parent = nullptr);

  // Paints the surface (the panel's background is laid first).
  std::function<void(QPainter&)> paint;
  // The toolkit's order for a double-click is press, release, double-click,
  // release: each release reaches mouseUp, the double-click doubleClick.
  std::function<void(int16_t button, double x, double y)> mouseUp;
  std::function<void()> doubleClick;
  std::function<void()> mouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// Paints cells of 10 pixels: the square of cell k at (10c + 1, 10r + 1),
// 9 pixels, framed in RGB(182, 182, 182); byColumn numbers the cells column
// by column (k = 8c + r), otherwise row by row (k = 8r + c).
void PaintCells(QPainter& p, int columns, int rows, bool byColumn, const std::function<Rgb(int)>& colour);
// Paints a picture one to one at the top left.
void PaintPicture(QPainter& p, const Picture& picture);

// A slider of the RGBA group: its press and release (also of a click on the
// groove, which moves no handle) are reported after the slider took them.
class RgbSlider : public QSlider {
  Q_OBJECT
 public:
  explicit RgbSlider(QWidget* parent = nullptr);
  std::function<void()> pressed;
  std::function<void()> released;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace gly
