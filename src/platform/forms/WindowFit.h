#pragma once
// Every top-level window of the program fits the screen it shows on, at
// every scale factor, and tells the window manager no size it cannot use.
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace gly {

// From now on, each top-level window of the application, as it shows:
// - its size hints carry no negative base size (under a scale factor Qt
//   sends the base size -1 x -1 scaled, beside a size increment, which some
//   window managers take for a window of 65534 x 65534 pixels);
// - it is no larger than the work area of its screen, its frame included,
//   as far as its least size lets it, and it stands within that work area.
// Installed once; each call has Qt read the work area again
// (ReadWorkAreaAgain), which may have changed as Qt connected.
void KeepWindowsInWorkArea();

// The largest client size of a window w that fits the work area of its
// screen, its frame included (the frame the window manager drew around w,
// or else around the main window; none while no window is framed).  Empty
// when w has no screen; no bound on a platform without a desktop (offscreen).
QSize WorkAreaRoom(const QWidget* w);

// The least client size w's controls need: from now on w's minimum size is
// that size held to WorkAreaRoom(w), taken again each time w shows, moves,
// is resized or changes its screen (its frame, its screen and its screen's
// work area may have changed since).  A window manager then never makes w
// larger than the work area for it, maximised or not.
void HoldLeastSize(QWidget* w, QSize least);

// The work area every window keeps to in place of its screen's (tests make
// it small, also on a platform without a desktop); nullopt gives each
// screen its own again.
void InjectWorkArea(std::optional<QRect> area);

}  // namespace gly
