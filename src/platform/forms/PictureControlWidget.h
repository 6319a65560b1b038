#pragma once
// The picture control on a window: shows its picture at its own size (in a
// scrolled view when larger than the control) and lets the user drag out a
// rubber-band rectangle (selection mode 1) or only click (mode 2).  The
// selection and the pointer are kept in the control in picture pixels; the
// window hears of the user's work through five signals.
#include <QScrollArea>

#include "platform/PictureControl.h"

namespace gly {

class PictureSurface;

class PictureControlWidget : public QScrollArea {
  Q_OBJECT
 public:
  explicit PictureControlWidget(QWidget* parent = nullptr);

  PictureControl& Control() { return control_; }
  const PictureControl& Control() const { return control_; }
  // Shows the control's picture and selection again after code changed them.
  void Refresh();
  // The surface that shows the picture (mouse events land there).
  QWidget* Surface() const;

 Q_SIGNALS:
  // A press on the picture (in mode 1 it starts a new rectangle).
  void PointerDown();
  void PointerMove();
  // A press and release without a drag.
  void PointerClick();
  // The rectangle changed during a drag.
  void SelectionChanging();
  // A drag ended.
  void SelectionDone();

 private:
  friend class PictureSurface;
  PictureControl control_;
  PictureSurface* surface_ = nullptr;
};

}  // namespace gly
