/*
 * Answers the screen size, the twips per pixel and the pointer from Qt, unless a test has injected
 * values, which then take the place of Qt's.
 */
#include "platform/ScreenMetrics.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace gly {

namespace {
std::optional<ScreenMetrics> g_injected;
std::optional<QPoint> g_pointer;
}  // namespace

ScreenMetrics ScreenMetrics::Current() {
  if (g_injected) return *g_injected;
  ScreenMetrics m;
  // Without a QGuiApplication, the defaults of 1024x768 at 15 twips per pixel stay.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      m.widthPx = s->geometry().width();
      m.heightPx = s->geometry().height();
      const double dpiX = s->logicalDotsPerInchX(), dpiY = s->logicalDotsPerInchY();
      // There are 1440 twips to an inch: 1440 / 96 DPI gives 15, and 1440 / 120 gives 12. A DPI of
      // zero or less keeps the default.
      if (dpiX > 0) m.twipsPerPixelX = static_cast<int>(std::lround(1440.0 / dpiX));
      if (dpiY > 0) m.twipsPerPixelY = static_cast<int>(std::lround(1440.0 / dpiY));
    }
  }
  return m;
}

void ScreenMetrics::Inject(std::optional<ScreenMetrics> metrics) { g_injected = metrics; }

QPoint ScreenMetrics::PointerPos() {
  if (g_pointer) return *g_pointer;
  return QCursor::pos();
}

void ScreenMetrics::InjectPointer(std::optional<QPoint> pos) { g_pointer = pos; }

void ScreenMetrics::SetPointerPos(QPoint pos) {
  // While a pointer is injected, a move only updates it, so PointerPos reads the new place back.
  if (g_pointer) {
    g_pointer = pos;
    return;
  }
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QCursor::setPos(pos);
}

}  // namespace gly
