#pragma once
// Dialog1: the real-size preview window beside the main window.  It shows
// what canvas/Preview.h keeps: its title, place and size, Picture1 with the
// icon at one screen pixel per icon pixel inside a single border, and the
// label "Preview" under it.
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <optional>

class QLabel;

namespace gly {

class Dialog1 : public QWidget {
  Q_OBJECT
 public:
  explicit Dialog1(QWidget* owner);
  // Shows the state kept in PreviewWindowState(), shown only once the main
  // window that owns it is on the screen.
  void Apply();
  // Shows the window again at its kept place (after it stood on its own,
  // or went back to the main window, in capture mode).
  void ShowAgain();
  QWidget* Picture1 = nullptr;
  QWidget* Picture0 = nullptr;
  QLabel* Label1_0 = nullptr;  // "Original"
  QLabel* Label1_1 = nullptr;  // "Preview"

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The user moved the window: it stays where it was put.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The window system shows the window (its exposure).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The main window that owns it is on the screen (or it has none).
  bool OwnerShown() const;
  // The place the program keeps, in Qt's pixels (the frame's top left).
  QPoint KeptPlace() const;
  // Asks the window system for the kept place.
  void MoveToKeptPlace();
  // Where the window's frame stands now, in Qt's pixels (the X server's
  // answer where there is one), as it is: a screen's pixel may be a part
  // of one of Qt's.
  std::optional<QPointF> FrameAt() const;
  // The X server's last answer of where the frame stands (in its pixels),
  // kept until the window system next reports a move or a size or shows
  // the window, the window shows or hides, or the program asks for a
  // place: the preview updates at each step of a drawing stroke, and
  // asking the X server each time took a few round trips, a quarter to
  // half a millisecond.
  mutable std::optional<QPoint> frameSeen_;
  // The window's frame stands at the kept place, but for the rounding of
  // the screen's pixels to Qt's (under a scale factor the window manager
  // may put it a screen pixel off, which changes no pixel of Qt's).
  bool AtKeptPlace() const;
  // The window system has placed the window.
  void Placed();
  // The window system shows the window it mapped.
  void Shown();
  bool applying_ = false;
  // From each show until the window system shows the window: what it
  // reports meanwhile is its own doing (the window manager maps and frames
  // the window, and may do so late), never the user's move.
  bool placing_ = false;
  // The kept place was asked for again once the window showed.
  bool askedAgain_ = false;
  // From a move the program asks for while the window is on the screen
  // until the window manager has answered: where the frame stood when it
  // asked.  A report of the frame still there comes from before the
  // answer; the frame at the kept place is the answer; the frame anywhere
  // else was moved by the user (a window manager handles the user's drag
  // after the request that came before it).
  std::optional<QPointF> answeringFrom_;
};

}  // namespace gly
