#pragma once
// ScreenMetrics: the screen's size, its twips per pixel and the pointer.
// Read from Qt's primary screen; tests inject their own values.
#include <QPoint>
#include <optional>

namespace gly {

struct ScreenMetrics {
  int widthPx = 1024;
  int heightPx = 768;
  int twipsPerPixelX = 15;  // 15 at 96 DPI, 12 at 120 DPI
  int twipsPerPixelY = 15;
  int WidthTwips() const { return widthPx * twipsPerPixelX; }
  int HeightTwips() const { return heightPx * twipsPerPixelY; }

  // The metrics in force: the injected ones, else the primary screen's.
  static ScreenMetrics Current();
  static void Inject(std::optional<ScreenMetrics> metrics);
  // The pointer position on the screen, in pixels.
  static QPoint PointerPos();
  static void InjectPointer(std::optional<QPoint> pos);
  // Moves the pointer (an injected pointer takes the new place; a desktop
  // that refuses the move, Wayland or offscreen, leaves it where it is).
  static void SetPointerPos(QPoint pos);
};

}  // namespace gly
