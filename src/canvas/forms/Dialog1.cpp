#include "canvas/forms/Dialog1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QShowEvent>
#include <QMoveEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "document/EditorControls.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/Capture.h"
#include "canvas/Preview.h"
#include "document/ResumeNext.h"
#include "platform/ScreenMetrics.h"
#include "platform/XWindowState.h"
#include "platform/forms/DevicePixels.h"

namespace gly {

namespace {

// Picture1, the preview picture, and Picture0, the icon before an effect:
// a picture inside a single border, shown one to one.
class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, const char* name, std::function<QImage()> picture)
      : QWidget(parent), picture_(std::move(picture)) {
    setObjectName(QString::fromUtf8(name));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(ToQRgb(Ctl().BackColor)));
    // On the screen's own pixels: a scaled screen shows all four sides.
    DevicePixels device(p);
    device.Frame(rect(), QColor(0, 0, 0));
    const QImage pic = picture_();
    if (!pic.isNull()) device.PictureInFrame(rect(), pic.copy(0, 0, width() - 2, height() - 2));
  }

 private:
  std::function<QImage()> picture_;
};

// Two places of a frame within one of Qt's pixels of each other: one place
// but for the rounding of the screen's pixels to Qt's.
bool Near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1 && std::abs(a.y() - b.y()) < 1; }

}  // namespace

Dialog1::Dialog1(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("Dialog1"));
  // The preview shows beside the main window: the keyboard stays where the
  // user is typing, also when the preview shows, moves or is clicked (a
  // window that does not accept the focus is never given it; showing
  // without activating keeps platforms without a window manager from
  // activating it).
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(ToQRgb(Ctl().BackColor)));
  setPalette(pal);
  setAutoFillBackground(true);
  Picture1 = new PictureBox(this, "Picture1", [] { return PreviewPicture1().Image(); });
  Picture0 = new PictureBox(this, "Picture0", [] { return PreviewWindowState().Picture0Image; });
  Picture0->hide();
  Label1_0 = new QLabel(QStringLiteral("Original"), this);
  Label1_0->setObjectName(QStringLiteral("Label1_0"));
  Label1_0->adjustSize();
  Label1_0->hide();
  PreviewWindowState().Label0Width = Label1_0->width();
  Label1_1 = new QLabel(QStringLiteral("Preview"), this);
  Label1_1->setObjectName(QStringLiteral("Label1_1"));
  Label1_1->adjustSize();
  PreviewWindowState().Label1Width = Label1_1->width();
}

bool Dialog1::OwnerShown() const {
  if (!parentWidget()) return true;
  const QWidget* owner = parentWidget()->window();
  return owner->isVisible() && owner->windowHandle() && owner->windowHandle()->isExposed();
}

void Dialog1::Apply() {
  const PreviewWindow& d = PreviewWindowState();
  const ScreenMetrics screen = ScreenMetrics::Current();
  const int tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
  setWindowTitle(d.Caption);
  // The window's size and place are in twips.  The picture and the labels
  // are placed within that size: it is the client area's, whatever frame
  // and title bar the window manager draws around it.
  applying_ = true;
  setFixedSize(std::max(d.Width / tx, 1), std::max(d.Height / ty, 1));
  applying_ = false;
  // A window on the screen already at its place (its frame where the X
  // server has it) is asked for nothing: no answer would come.
  // While the window manager maps the window, the place the show carried
  // is the request.
  if (!isVisible() || (!placing_ && !AtKeptPlace())) MoveToKeptPlace();
  Picture1->setGeometry(d.Picture1Left, d.Picture1Top, d.Picture1Width, d.Picture1Height);
  Picture1->setVisible(d.Picture1Visible);
  Picture1->update();
  Picture0->setGeometry(d.Picture0Visible ? d.Picture0Left : d.Picture1Left, d.Picture0Top, d.Picture0Width,
                        d.Picture0Height);
  Picture0->setVisible(d.Picture0Visible);
  Picture0->update();
  Label1_0->move(d.Label0Left, d.Label0Top);
  Label1_0->setVisible(d.Label0Visible);
  Label1_1->move(d.Label1Left, d.Label1Top);
  Label1_1->setVisible(d.Label1Visible);
  // Never on the screen before the main window is: a window manager keeps
  // a tool window above only an owner it already manages (a start's
  // restore, its messages and a builder it opens come before the main
  // window is on the screen; the preview then loads once it has painted).
  if (d.Visible && !isVisible() && OwnerShown()) show();
  if (!d.Visible && isVisible()) hide();
}

void Dialog1::ShowAgain() {
  MoveToKeptPlace();
  show();
}

QPoint Dialog1::KeptPlace() const {
  const PreviewWindow& d = PreviewWindowState();
  const ScreenMetrics screen = ScreenMetrics::Current();
  const int tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
  return {d.Left / tx, d.Top / ty};
}

std::optional<QPointF> Dialog1::FrameAt() const {
  QWindow* w = windowHandle();
  if (!w) return std::nullopt;
  if (!frameSeen_) {
    if (const std::optional<ScreenPlace> at = PlaceOnScreen(w)) frameSeen_ = at->frame.topLeft();
  }
  if (!frameSeen_) {
    // Off X: what Qt knows, the frame drawn now.
    w->frameMargins();
    return QPointF(w->framePosition());
  }
  // The screen's pixels in Qt's.
  return QPointF(*frameSeen_) / w->devicePixelRatio();
}

bool Dialog1::AtKeptPlace() const {
  const std::optional<QPointF> at = FrameAt();
  return at && Near(*at, KeptPlace());
}

void Dialog1::MoveToKeptPlace() {
  frameSeen_.reset();
  applying_ = true;
  // A shown window through its window, with the frame drawn now.
  QWindow* w = windowHandle();
  if (isVisible() && w) {
    if (!placing_) answeringFrom_ = FrameAt();
    w->frameMargins();
    w->setFramePosition(KeptPlace());
  } else {
    move(KeptPlace());
  }
  applying_ = false;
}

void Dialog1::showEvent(QShowEvent* event) {
  frameSeen_.reset();
  // Before the window maps: no entry of its own in the task bar.
  SkipTaskbarAndPager(windowHandle());
  placing_ = true;
  askedAgain_ = false;
  if (QWindow* w = windowHandle()) w->installEventFilter(this);
  QWidget::showEvent(event);
}

bool Dialog1::eventFilter(QObject* watched, QEvent* event) {
  // Shown by the window system: the window manager has framed and placed
  // the window it maps.
  if (event->type() == QEvent::Expose && watched == windowHandle() && placing_ && windowHandle()->isExposed())
    Shown();
  return QWidget::eventFilter(watched, event);
}

void Dialog1::Shown() {
  frameSeen_.reset();
  Placed();
  // A late window manager may frame the window where an older request or
  // its own rule put it: the kept place is asked for once more.
  if (!askedAgain_ && !windowHandle()->frameMargins().isNull() && !AtKeptPlace()) {
    askedAgain_ = true;
    MoveToKeptPlace();
  }
}

void Dialog1::closeEvent(QCloseEvent* event) {
  event->accept();
  Step(Dialog1_Unload);
}

void Dialog1::Placed() {
  placing_ = false;
  answeringFrom_.reset();
}

void Dialog1::resizeEvent(QResizeEvent* event) {
  frameSeen_.reset();
  QWidget::resizeEvent(event);
}

void Dialog1::hideEvent(QHideEvent* event) {
  frameSeen_.reset();
  QWidget::hideEvent(event);
}

void Dialog1::moveEvent(QMoveEvent* event) {
  frameSeen_.reset();
  QWidget::moveEvent(event);
  if (applying_ || !isVisible()) return;
  // A step of the window manager's mapping.
  if (placing_) {
    if (event->spontaneous() && windowHandle() && windowHandle()->isExposed()) Placed();
    return;
  }
  const std::optional<QPointF> frame = FrameAt();
  if (!frame) return;
  // At the kept place: the window manager's answer to a move the program
  // asked for, or a report of the frame as it stood.  (A report while the
  // window manager frames the window again may give a place where the
  // window stood inside its frame for a moment: fluxbox puts it a pixel
  // high first, and Qt takes the frame's place from that.)
  if (Near(*frame, KeptPlace())) {
    answeringFrom_.reset();
    return;
  }
  // While the program waits for an answer, a report of the frame still
  // where it stood comes from before the answer.  Anywhere else the user
  // moved it, and the move takes the frame along.
  if (answeringFrom_ && Near(*frame, *answeringFrom_)) return;
  answeringFrom_.reset();
  const QPoint at = frame->toPoint();
  PreviewWindow& d = PreviewWindowState();
  const ScreenMetrics screen = ScreenMetrics::Current();
  const int tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
  d.Left = at.x() * tx;
  d.Top = at.y() * ty;
}

}  // namespace gly
