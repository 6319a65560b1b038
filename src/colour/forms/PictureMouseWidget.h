#pragma once
// PictureMouse: the colour indicator of the two mouse buttons, shown one to
// one from its picture (colour/MouseColours.h); a click on it goes to
// PictureMouse_MouseUp with its own pixel coordinates.
#include <QFrame>

namespace gly {

class PictureMouseWidget : public QFrame {
  Q_OBJECT
 public:
  explicit PictureMouseWidget(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace gly
