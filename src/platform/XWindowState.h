#pragma once
// Window states that Qt has no flag for, set on X before a window maps, and
// where a window's frame stands on the X server.
#include <QPoint>
#include <optional>

class QWindow;

namespace gly {

// Asks the window manager to leave the window out of the task bar and the
// pager (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER): a tool
// window of the main window has no entry of its own.  Call it before each
// show: a window manager drops the state of a window it unmaps, and Qt adds
// its own states to the ones the property holds as the window maps.  Does
// nothing off X.
void SkipTaskbarAndPager(QWindow* window);

// Where the frame around the window stands on the screen now, in the
// screen's pixels: the top left of the window manager's frame (the child of
// the root window that holds the window, its border included), or of the
// window itself where no window manager framed it.  The X server's own
// answer, not Qt's last report: Qt takes a place from the window's
// position inside the frame when it handles a report, which may be a step
// of the window manager's framing it has long left.  Nothing off X or
// before the window exists.
std::optional<QPoint> FramePlaceOnScreen(QWindow* window);

}  // namespace gly
