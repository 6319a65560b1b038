#pragma once
// Window states that Qt has no flag for, set on X before a window maps;
// where a window's frame stands on the X server; Qt's work area brought up
// to the X server's.
#include <QRect>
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

// Where the window stands on the screen now, in the screen's pixels: its
// frame, the window manager's (the child of the root window that holds the
// window, its border included) or the window itself where no window
// manager framed it, and the window's own top left.  The X server's own
// answer, not Qt's last report: Qt takes a place from the window's
// position inside the frame when it handles a report, which may be a step
// of the window manager's framing it has long left (a new frame stands at
// the screen's top left until the window manager has placed it).  Nothing
// off X or before the window exists.
struct ScreenPlace {
  QRect frame;
  QPoint window;
};
std::optional<ScreenPlace> PlaceOnScreen(QWindow* window);

// Has Qt read the screens' work area (_NET_WORKAREA of the root window)
// again, as it does when the window manager changes it.  Qt reads the work
// area as it connects to the display and hears of its changes only from a
// little later: a panel the desktop put up in between (a session that
// starts its panel and the program together) was left out of Qt's work area
// for the whole run, and the program placed and fitted its windows over
// the panel.  Qt takes the work area up as it next handles its events;
// nothing changes where it had it already.  Does nothing off X.
void ReadWorkAreaAgain();

}  // namespace gly
