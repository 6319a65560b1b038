/*
 * Serves the screen to capture code through ScreenGrabber::Current, which is the Qt grabber unless
 * a test has installed its own. Both grabbers here end every Grab in BlockOfScreen. That function
 * builds the asked block in black and paints over it whatever screen pixels overlap it.
 */
#include "platform/ScreenGrabber.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

namespace gly {

namespace {

class QtScreenGrabber : public ScreenGrabber {
 public:
  bool Available() const override {
    if (!QGuiApplication::instance()) return false;
    // Only the X11 plugin lets a program copy the screen and follow the
    // pointer; Wayland and the offscreen plugin do not.
    return QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen();
  }
  QPoint PointerPos() const override { return QCursor::pos(); }
  QImage Grab(int left, int top, int width, int height) const override {
    const QRect block(left, top, width, height);
    // The screen is chosen by the block's centre. A block that straddles two screens is copied
    // only from that one screen, and the rest stays black.
    QScreen* screen = QGuiApplication::screenAt(block.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen or a side below 1, the result still comes from BlockOfScreen: a black block,
    // or an empty image when a side is below 1.
    if (!screen || width < 1 || height < 1) return BlockOfScreen(QImage(), QPoint(), left, top, width, height);
    const QRect geometry = screen->geometry();
    const QRect part = block.intersected(geometry);
    if (part.isEmpty()) return BlockOfScreen(QImage(), QPoint(), left, top, width, height);
    // grabWindow takes coordinates relative to the screen. For example, a part at (2000, 100) on a
    // screen whose origin is (1920, 0) is grabbed from (80, 100).
    const QImage copy = screen->grabWindow(0, part.x() - geometry.x(), part.y() - geometry.y(), part.width(),
                                           part.height()).toImage();
    // The copy is handed over with its global top-left, so BlockOfScreen can place it against
    // (left, top).
    return BlockOfScreen(copy, part.topLeft(), left, top, width, height);
  }
  bool CtrlDown() const override {
    return QGuiApplication::instance() && (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
  }
};

QtScreenGrabber g_qt;
ScreenGrabber* g_current = nullptr;

}  // namespace

ScreenGrabber& ScreenGrabber::Current() { return g_current ? *g_current : g_qt; }

void ScreenGrabber::Install(ScreenGrabber* grabber) { g_current = grabber; }

QImage BlockOfScreen(const QImage& screen, QPoint origin, int left, int top, int width, int height) {
  QImage out(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  out.fill(0xFF000000u);
  if (out.isNull() || screen.isNull()) return out;
  QPainter p(&out);
  // Source mode writes the pixels as they are instead of blending them over the black.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);  // one screen pixel per picture pixel
  // Example: with origin (0, 0) and left = 10, top = 0, the picture is drawn at (-10, 0), so
  // screen column 10 lands in column 0.
  p.drawImage(origin - QPoint(left, top), pixels);
  return out;
}

QImage FakeScreen::Grab(int left, int top, int width, int height) const {
  return BlockOfScreen(screen, QPoint(0, 0), left, top, width, height);
}

}  // namespace gly
