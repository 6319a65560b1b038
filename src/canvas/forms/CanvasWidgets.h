#pragma once
// The canvas on the screen: the viewport's surface (background and the
// canvas frame) and the canvas itself, which paints the composed picture
// Pic_Edit (or its cover Pic_EditP while frozen) one to one.
#include <QCursor>
#include <QImage>
#include <QWidget>

namespace gly {

// The canvas Pic_Edit.  Its mouse and key events and the files dropped on
// it go to the canvas handlers (canvas/CanvasMouse.h); they never reach the
// viewport around it.
class CanvasWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// The canvas pointer for EditorControls::CanvasPointer: 2 the cross, 5 the
// size-all pointer, 99 the current tool's own pointer (CanvasMouseIcon()),
// anything else the arrow.
QCursor CanvasCursor(int pointer);

// The surface of the viewport PictureEdit00 inside its scroll area.  Its
// origin is where the viewport's (0, 0) lies on it: a canvas larger than the
// viewport has a negative place there and is scrolled to instead.
class ViewportSurface : public QWidget {
  Q_OBJECT
 public:
  explicit ViewportSurface(QWidget* parent = nullptr);
  void SetOrigin(QPoint origin) { origin_ = origin; }
  QPoint Origin() const { return origin_; }
  // The work area's background picture, drawn from the origin; null shows
  // the viewport's colour only.
  void SetBackground(const QImage& picture) { background_ = picture; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QPoint origin_;
  QImage background_;
};

// The mouse button and key state as the procedures count them: left 1,
// right 2, middle 4; Shift 1, Ctrl 2, Alt 4.
int ButtonCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);
// The key code of a key as the procedures count them (17 Ctrl, 16 Shift,
// 46 Delete, 13 Enter, letters and digits by their capital character); 0
// for keys without one.
int KeyCodeOf(int qtKey);

}  // namespace gly
