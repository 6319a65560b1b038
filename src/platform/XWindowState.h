#pragma once
// Window states that Qt has no flag for, set on X before a window maps.
class QWindow;

namespace gly {

// Asks the window manager to leave the window out of the task bar and the
// pager (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER): a tool
// window of the main window has no entry of its own.  Call it before each
// show: a window manager drops the state of a window it unmaps, and Qt adds
// its own states to the ones the property holds as the window maps.  Does
// nothing off X.
void SkipTaskbarAndPager(QWindow* window);

}  // namespace gly
