#pragma once
// Pictures that take the mouse as the main window's picture controls do.
//
// PictureButton turns Qt's press, release and double click into the order
// of the window's handlers: a left click is MouseDown, MouseUp, clicked; a
// double click adds DoubleClicked and a second MouseUp (no second click); a
// right click is MouseDown and MouseUp only.  It shows its icon as drawn,
// without a button face, and takes the pointer's moves (Hovered) so that
// they do not reach the panel beneath.
#include <QLabel>
#include <QToolButton>

namespace gly {

class PictureButton : public QToolButton {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent);

 Q_SIGNALS:
  // button: 1 left, 2 right, 4 middle.
  void MouseDown(int button);
  void MouseUp(int button);
  void DoubleClicked();
  void Hovered();
  // The pointer has left the button.
  void Left();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool afterDouble_ = false;
};

// A still picture that takes the pointer's moves and left clicks itself
// (they do not reach the panel beneath); other buttons pass through.
class PictureLabel : public QLabel {
  Q_OBJECT
 public:
  explicit PictureLabel(QWidget* parent);

 Q_SIGNALS:
  void Clicked();
  void Hovered();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace gly
