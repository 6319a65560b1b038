#pragma once
// The canvas on the screen: the viewport's surface (background and the
// canvas frame) and the canvas itself, which paints the composed picture
// Pic_Edit (or its cover Pic_EditP while frozen) one to one.
#include <QWidget>

namespace gly {

// The canvas Pic_Edit.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The canvas's own mouse handling comes with the drawing tools; its
  // events never reach the viewport around it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The surface of the viewport PictureEdit00 inside its scroll area.  Its
// origin is where the viewport's (0, 0) lies on it: a canvas larger than the
// viewport has a negative place there and is scrolled to instead.
class ViewportSurface : public QWidget {
  Q_OBJECT
 public:
  explicit ViewportSurface(QWidget* parent = nullptr);
  void SetOrigin(QPoint origin) { origin_ = origin; }
  QPoint Origin() const { return origin_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPoint origin_;
};

// The mouse button and key state as the procedures count them: left 1,
// right 2, middle 4; Shift 1, Ctrl 2, Alt 4.
int ButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace gly
