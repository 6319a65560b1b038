#pragma once
// ScreenGrabber: the screen as screen capture meets it: whether this desktop
// lets a program copy the screen, the pointer's place, a copy of a block of
// the screen under the pointer and whether Ctrl is held.  The program uses
// the Qt grabber (X11 and Xvfb); tests install a FakeScreen that scripts the
// screen, the pointer and the Ctrl key.
#include <QImage>
#include <QPoint>

namespace gly {

class ScreenGrabber {
 public:
  virtual ~ScreenGrabber() = default;
  // False where the desktop gives no screen copy or no global pointer
  // (Wayland, the offscreen platform).
  virtual bool Available() const = 0;
  // The pointer in screen pixels.
  virtual QPoint PointerPos() const = 0;
  // A width x height copy of the screen from (left, top); what lies off the
  // screen comes out black.
  virtual QImage Grab(int left, int top, int width, int height) const = 0;
  // Ctrl is held now.  Asked only while a capture runs.
  virtual bool CtrlDown() const = 0;

  static ScreenGrabber& Current();
  // Installs a grabber (not owned); nullptr goes back to the Qt grabber.
  static void Install(ScreenGrabber* grabber);
};

// The screen of the tests: a picture at (0, 0), a pointer and a Ctrl key.
class FakeScreen : public ScreenGrabber {
 public:
  bool Available() const override { return available; }
  QPoint PointerPos() const override { return pointer; }
  QImage Grab(int left, int top, int width, int height) const override;
  bool CtrlDown() const override { return ctrl; }
  QImage screen;
  QPoint pointer;
  bool ctrl = false;
  bool available = true;
};

// Copies the block (left, top, width, height) out of a picture of the
// screen whose top-left corner stands at `origin`; black where the block
// leaves it.
QImage BlockOfScreen(const QImage& screen, QPoint origin, int left, int top, int width, int height);

}  // namespace gly
