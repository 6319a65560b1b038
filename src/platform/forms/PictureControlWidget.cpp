/*
 * A scroll area whose inner surface paints the PictureControl's image at its own size and turns
 * the mouse into pointer and selection updates in picture pixels, sent through the owner's
 * signals. The surface reads and writes the owner's control_ directly as a friend. A press records
 * the start point, moves stretch the rectangle from it while the left button is held, and the
 * release ends the drag. Refresh must run after code changes the picture so that the surface takes
 * its new size.
 */
#include "platform/forms/PictureControlWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace gly {

class PictureSurface : public QWidget {
 public:
  explicit PictureSurface(PictureControlWidget* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("PictureSurface"));
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const PictureControl& c = owner_->control_;
    if (c.IsEmpty()) return;
    p.drawImage(0, 0, c.Image());
    // During a drag the rectangle is drawn even before the control reports a selection.
    if (c.SelectionMode == 1 && (c.HasSelection() || dragging_)) {
      const PictureControl::Selection& s = c.Selected();
      // A dashed rectangle that inverts what lies under it.
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.setPen(QPen(Qt::white, 1, Qt::DashLine));
      p.drawRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    PictureControl& c = owner_->control_;
    // Clamped, so the pointer stays in the picture: in a 100 by 50 picture a press at (120, -5)
    // becomes (99, 0).
    const QPoint at = Clamped(e->position().toPoint());
    c.SetPointer(at.x(), at.y());
    start_ = at;
    moved_ = false;
    // Only mode 1 with a picture drags; in any other mode a press only sets the pointer and later
    // counts as a click.
    dragging_ = c.SelectionMode == 1 && !c.IsEmpty();
    if (dragging_) c.SetSelection(at.x(), at.y(), at.x(), at.y());
    update();
    Q_EMIT owner_->PointerDown();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    PictureControl& c = owner_->control_;
    const QPoint at = Clamped(e->position().toPoint());
    c.SetPointer(at.x(), at.y());
    Q_EMIT owner_->PointerMove();
    // Every move updates the pointer, but the rectangle changes only while dragging with the left
    // button held.
    if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
    if (at != start_) moved_ = true;
    c.SetSelection(start_.x(), start_.y(), at.x(), at.y());
    update();
    Q_EMIT owner_->SelectionChanging();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const bool wasDragging = dragging_;
    dragging_ = false;
    update();
    // A release without any move is a click even in mode 1, and then both signals fire, the click
    // first.
    if (!moved_) Q_EMIT owner_->PointerClick();
    if (wasDragging) Q_EMIT owner_->SelectionDone();
  }

 private:
  QPoint Clamped(QPoint p) const {
    const PictureControl& c = owner_->control_;
    // The max with 0 keeps the range valid for an empty image, where width minus 1 would be -1.
    return {std::clamp(p.x(), 0, std::max(c.Image().width() - 1, 0)),
            std::clamp(p.y(), 0, std::max(c.Image().height() - 1, 0))};
  }
  PictureControlWidget* owner_;
  QPoint start_;
  bool dragging_ = false, moved_ = false;
};

PictureControlWidget::PictureControlWidget(QWidget* parent) : QScrollArea(parent) {
  surface_ = new PictureSurface(this);
  setWidget(surface_);
  // Not resizable: the surface keeps the picture's size, and the scroll bars appear when it is
  // larger.
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  Refresh();
}

QWidget* PictureControlWidget::Surface() const { return surface_; }

void PictureControlWidget::Refresh() {
  // An empty control gets a 1 by 1 surface.
  const QSize size = control_.IsEmpty() ? QSize(1, 1) : control_.Image().size();
  surface_->resize(size);
  surface_->update();
}

}  // namespace gly
