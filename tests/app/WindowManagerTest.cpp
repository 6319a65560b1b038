// The program under a window manager (openbox under Xvfb: the
// WindowManagerXvfb entries, at 100, 125 and 200 %; icewm, which gives the
// focus and places windows its own way: the IcewmXvfb entries): the window
// manager frames, maximises, restores and stacks the windows after they are
// shown.  The colour panel stays whole inside the client area the window
// really gets; a restore from maximised leaves the window wholly on the
// screen; every control of a window restored, dragged smaller and held at
// its smallest size lies whole inside it and on top, and so after a size far
// below the smallest (icewm and fluxbox give it); the window stays within
// the work area, also one a panel took from as the program connected, and
// on a screen smaller than its least layout (the SmallScreen entries, 1024
// x 768 at 150 %) and holds its least size to the monitor it is moved to
// (the TwoMonitors entry); every window the program shows stands whole
// beside a panel along the top or the left; the real-size preview
// is kept above the main window, never takes the keyboard, has no task-bar
// entry and holds its picture and labels whatever the frame; no question of
// the start opens under the splash, also when the window manager is slow
// (paused); every form fits the work area and sends sound size hints
// (fluxbox, the FluxboxXvfb entries, took a negative base size for a window
// of 65534 x 65534 pixels); after a question, the file dialog or the exit
// question closes, the keyboard is back with the main window; after No to
// the exit question the preview stands at its home place, also when the
// window manager is late (paused before Ctrl+Q, or while it asks), and a
// drag of it by the user is kept through drawings and slot switches; a
// turn of the mouse wheel over the closed size and depth lists changes
// nothing.
// Without a window manager these tests are skipped.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <signal.h>
#include <xcb/xcb.h>

#include "ControlsInReachKit.h"
#include "Outside.h"
#include "TestSupport.h"
#include "TabRoundKit.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "app/Exit.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/Preview.h"
#include "canvas/forms/Dialog.h"
#include "canvas/forms/Dialog1.h"
#include "colour/NewIcon.h"
#include "colour/TooManyColours.h"
#include "colour/forms/ColourForms.h"
#include "colour/forms/Dialog5.h"
#include "colour/forms/FormNewIcon.h"
#include "document/SharedProcs.h"
#include "document/ToolCodes.h"
#include "gradient/forms/GradientForms.h"
#include "iconfile/HandOver.h"
#include "import/forms/DialogImp.h"
#include "system/forms/LinkWindows.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/QtAdapters.h"
#include "platform/forms/WindowFit.h"

namespace gly {
namespace {

using namespace test;

// A generous bound for the window manager's answers: a busy two-core
// machine may take seconds, a missing answer fails the test.
constexpr int kBoundMs = 60000;

// Turns the event loop until the window manager did what `done` looks for;
// false when the bound passed first.
bool WindowManagerDid(const std::function<bool()>& done) { return TurnUntil(done, kBoundMs); }

QString RootProperty(const char* name) {
  QString out;
  RunProgram(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)}, &out);
  return out;
}

// The name the window manager gives itself (_NET_WM_NAME of its check
// window), in lower case ("openbox", "icewm 3.3.1 ...", "fluxbox").
QString WindowManagerName() {
  const QString check = RootProperty("_NET_SUPPORTING_WM_CHECK").section(QLatin1Char('#'), 1).trimmed();
  QString out;
  RunProgram(QStringLiteral("xprop"), {QStringLiteral("-id"), check, QStringLiteral("_NET_WM_NAME")}, &out);
  return out.section(QLatin1Char('"'), 1, 1).toLower();
}

bool WindowManagerRuns() {
  return qgetenv("QT_QPA_PLATFORM") == "xcb" && RootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id");
}

// The windows the window manager manages, in the order it lists them.
std::vector<WId> ManagedWindows() {
  std::vector<WId> ids;
  const QString out = RootProperty("_NET_CLIENT_LIST_STACKING");
  for (const QString& word : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const WId id = word.trimmed().toULongLong(&ok, 16);
    if (ok) ids.push_back(id);
  }
  return ids;
}

// For each window on the X server, the child of the root window that holds
// it (the window manager's frame around it), and those children's places
// from the bottom (0) up: the stacking the screen shows.
struct XTree {
  std::map<WId, WId> topOf;
  std::map<WId, int> place;
};
XTree XStackingTree() {
  QString out;
  RunProgram(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}, &out);
  XTree tree;
  static const QRegularExpression line(QStringLiteral("^( +)(0x[0-9a-f]+) "), QRegularExpression::MultilineOption);
  std::vector<WId> tops;  // xwininfo lists them from the top down
  int topIndent = -1;
  for (auto it = line.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const WId id = m.captured(2).toULongLong(nullptr, 16);
    if (topIndent < 0) topIndent = m.capturedLength(1);
    if (m.capturedLength(1) == topIndent) tops.push_back(id);
    if (!tops.empty()) tree.topOf[id] = tops.back();
  }
  for (size_t i = 0; i < tops.size(); ++i) tree.place[tops[i]] = static_cast<int>(tops.size() - 1 - i);
  return tree;
}

// The windows the window manager manages, from the bottom to the top as the
// screen shows them.  (fluxbox keeps _NET_CLIENT_LIST_STACKING in the order
// the windows were mapped, whatever it raised since: the order is the X
// server's stacking of their frames.)
std::vector<WId> Stacking() {
  std::vector<WId> ids = ManagedWindows();
  const XTree tree = XStackingTree();
  auto placeOf = [&](WId id) {
    const auto top = tree.topOf.find(id);
    const auto at = top == tree.topOf.end() ? tree.place.end() : tree.place.find(top->second);
    return at == tree.place.end() ? -1 : at->second;
  };
  std::stable_sort(ids.begin(), ids.end(), [&](WId a, WId b) { return placeOf(a) < placeOf(b); });
  return ids;
}

// A window's place in the stacking order (higher is above); -1 when the
// window manager does not manage it (not shown).
int Level(const std::vector<WId>& stacking, const QWidget* w) {
  if (!w || !w->internalWinId()) return -1;
  const auto at = std::find(stacking.begin(), stacking.end(), w->internalWinId());
  return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

bool Managed(const QWidget* w) { return Level(ManagedWindows(), w) >= 0; }

// Whether the X window is on the screen (mapped, its parents too).
bool Viewable(WId id) {
  QString out;
  return RunProgram(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)}, &out) == 0 &&
         out.contains(QLatin1String("IsViewable"));
}

// Where the X server has a window, in the screen's pixels (empty when it
// has none): what the user sees, whatever Qt last heard of it (icewm moves
// a new dialog's frame without telling the dialog, and Qt keeps the place
// it had before).
QRect XPlace(WId id) {
  QString out;
  if (RunProgram(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)}, &out) != 0) return {};
  auto number = [&](const char* label) {
    return QRegularExpression(QString::fromLatin1(label) + QStringLiteral(": *(-?\\d+)")).match(out).captured(1).toInt();
  };
  return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

QString WindowProperty(const QWidget* w, const char* name) {
  QString out;
  RunProgram(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QString::fromLatin1(name)},
             &out);
  return out;
}

// The window that has the X keyboard focus (0 when none does).
WId XFocus() {
  QString out;
  RunProgram(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}, &out);
  return out.trimmed().toULongLong();
}

// Real keys and pointer actions, through the X server as the user's.
int Xdotool(const QStringList& args) { return RunProgram(QStringLiteral("xdotool"), args); }

// No program holds the pointer for itself (a window manager does while the
// user moves a window): a grab of it succeeds, and is let go at once.
bool PointerFree() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
      c, xcb_grab_pointer(c, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
      nullptr);
  const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  std::free(reply);
  if (free) {
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
  }
  return free;
}

// The window system reports a window's place (`at`, its top left in the
// screen's pixels) as a window manager does (a synthetic ConfigureNotify),
// wherever the window stands.
void ReportPlace(const QWidget* w, QPoint at) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const QSize size = w->size() * w->devicePixelRatioF();
  xcb_configure_notify_event_t e{};
  e.response_type = XCB_CONFIGURE_NOTIFY;
  e.event = e.window = static_cast<xcb_window_t>(w->winId());
  e.x = static_cast<int16_t>(at.x());
  e.y = static_cast<int16_t>(at.y());
  e.width = static_cast<uint16_t>(size.width());
  e.height = static_cast<uint16_t>(size.height());
  xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
  xcb_flush(c);
}

// The atom of `name` on connection c (none where the X server has no answer).
xcb_atom_t XAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  std::free(r);
  return a;
}

// The window's state as a window manager that leaves the maximised state
// writes it (_NET_WM_STATE without its two MAXIMIZED atoms), the other
// states kept.
void WriteRestoredState(const QWidget* w) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  auto atom = [&](const char* name) { return XAtom(c, name); };
  const xcb_atom_t state = atom("_NET_WM_STATE"), vert = atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                   horz = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
  const auto id = static_cast<xcb_window_t>(w->winId());
  std::vector<xcb_atom_t> kept;
  if (xcb_get_property_reply_t* r =
          xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
    const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
      if (a[i] != vert && a[i] != horz) kept.push_back(a[i]);
    std::free(r);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(kept.size()),
                      kept.data());
  xcb_flush(c);
}

// A widget's point on the screen, in the screen's pixels.
QPoint ScreenPixel(const QWidget* w, QPoint at) {
  const QPointF p = QPointF(w->mapToGlobal(at)) * w->devicePixelRatioF();
  return p.toPoint();
}

// The pointer moved to a screen pixel (xdotool waits until it is there).
QStringList MoveTo(QPoint p) {
  return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())};
}

// The pixels of the icon being edited that are not transparent.
int DrawnPixels() {
  const Workspace& w = W();
  int n = 0;
  for (int y = 0; y < w.Icon().Height; ++y)
    for (int x = 0; x < w.Icon().Width; ++x)
      n += w.Pic_Image.Point(x, y) == RGB(0, 0, 0) && w.Pic_Mask.Point(x, y) == RGB(255, 255, 255) ? 0 : 1;
  return n;
}

// The frame the window manager drew around a window (left, right, top,
// bottom), empty while it has drawn none.
std::vector<int> FrameExtents(const QWidget* w) {
  std::vector<int> e;
  for (const QString& n : WindowProperty(w, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
    e.push_back(n.trimmed().toInt());
  return e.size() == 4 ? e : std::vector<int>{};
}

// The work area the window manager gives (the first four numbers of the
// root window's _NET_WORKAREA), in the screen's pixels; empty when it gives
// none.
QRect XWorkArea() {
  const QStringList n = RootProperty("_NET_WORKAREA").section(QLatin1Char('='), 1).split(QLatin1Char(','));
  return n.size() >= 4 ? QRect(n[0].trimmed().toInt(), n[1].trimmed().toInt(), n[2].trimmed().toInt(),
                               n[3].trimmed().toInt())
                       : QRect();
}

// Where the X server has a window with the frame the window manager drew
// around it, in the screen's pixels; empty while it is not framed.
QRect XFrame(const QWidget* w) {
  const std::vector<int> e = FrameExtents(w);
  const QRect client = XPlace(w->winId());
  return e.empty() || client.isEmpty() ? QRect() : client.adjusted(-e[0], -e[2], e[1], e[3]);
}

// A place for a failure's message: "x,y w x h".
std::string Where(const QRect& r) {
  return QStringLiteral("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The work area Qt has for the primary screen, in the screen's pixels.
QRect QtWorkArea() {
  const QScreen* on = QGuiApplication::primaryScreen();
  const QRectF work(on->availableGeometry());
  const double dpr = on->devicePixelRatio();
  return QRectF(work.topLeft() * dpr, work.size() * dpr).toAlignedRect();
}

// Whether two places in the screen's pixels are one but for Qt's rounding
// to its own pixels (a pixel of those on each side).
bool AlikeButForRounding(const QRect& a, const QRect& b) {
  const int r = int(std::ceil(QGuiApplication::primaryScreen()->devicePixelRatio()));
  return std::abs(a.left() - b.left()) <= r && std::abs(a.top() - b.top()) <= r &&
         std::abs(a.right() - b.right()) <= r && std::abs(a.bottom() - b.bottom()) <= r;
}

// For its life, Qt's connection hears no change of the root window's
// properties, as in the moment after it connected to the display and before
// it listened there.
class QtDeafToTheRoot {
 public:
  QtDeafToTheRoot() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    c_ = x11 ? x11->connection() : nullptr;
    if (!c_) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr);
    if (!a) return;
    mask_ = a->your_event_mask;  // this connection's own
    std::free(a);
    const uint32_t deaf = mask_ & ~uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &deaf);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // done before the caller goes on
    deaf_ = true;
  }
  ~QtDeafToTheRoot() {
    if (!deaf_) return;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask_);
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  }
  QtDeafToTheRoot(const QtDeafToTheRoot&) = delete;
  QtDeafToTheRoot& operator=(const QtDeafToTheRoot&) = delete;
  bool deaf_ = false;

 private:
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  uint32_t mask_ = 0;
};

// A desktop's panel of another program (a connection of its own) along
// the screen's top or left edge, `size` pixels across: a dock window that
// keeps the strip for itself (_NET_WM_STRUT and _NET_WM_STRUT_PARTIAL) and
// stands there by its own place (a window manager places a dock window
// without one as it likes: openbox put it across the screen's middle).
// Gone with the object.
enum class Edge { Top, Left };
constexpr int kPanel = 60;  // the screen's pixels: whole in Qt's at 125 and 200 %
class Panel {
 public:
  Panel(Edge edge, int size) {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    auto atom = [&](const char* name) { return XAtom(c_, name); };
    const bool top = edge == Edge::Top;
    const uint32_t across = static_cast<uint32_t>(size);
    const uint32_t w = top ? screen->width_in_pixels : across, h = top ? across : screen->height_in_pixels;
    const xcb_window_t id = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, static_cast<uint16_t>(w),
                      static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const xcb_atom_t dock = atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom; then each side's start and end along its edge
    uint32_t strut[4] = {}, partial[12] = {};
    if (top) {
      strut[2] = partial[2] = across;
      partial[9] = w - 1;  // top_end_x
    } else {
      strut[0] = partial[0] = across;
      partial[5] = h - 1;  // left_end_y
    }
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                        partial);
    // WM_NORMAL_HINTS: the user's place and size (USPosition, USSize), the
    // program's (PPosition, PSize), and no other size.
    uint32_t hints[18] = {};
    hints[0] = 1 | 2 | 4 | 8 | 16 | 32;  // those four, PMinSize, PMaxSize
    hints[3] = hints[5] = hints[7] = w;
    hints[4] = hints[6] = hints[8] = h;
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c_, id);
    xcb_flush(c_);
  }
  ~Panel() { xcb_disconnect(c_); }
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

 private:
  xcb_connection_t* c_ = nullptr;
};

// The modal windows of a test answered as a user at the keyboard answers
// them: each once the window manager has given it the keyboard (the X
// focus is on it), with real keys.  The timer turns in the windows' own
// loops.
class KeyAnswers {
 public:
  struct Answer {
    std::function<bool(QWidget*)> is;  // the window this answer is for
    QStringList keys;
    std::function<void()> before = {};  // done just before the keys
    // What else the answer waits for (the window where it belongs); once
    // the window has waited kBoundMs with the keyboard, it is answered all
    // the same.
    std::function<bool(QWidget*)> ready = {};
  };
  KeyAnswers() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  void Expect(Answer a) { pending_.push_back(std::move(a)); }
  bool AllAnswered() const { return pending_.empty(); }

 private:
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (pending_.empty() || !modal || !pending_.front().is(modal) || !Managed(modal) || XFocus() != modal->winId())
      return;
    if (!waiting_.isValid()) waiting_.start();
    if (pending_.front().ready && !pending_.front().ready(modal) && waiting_.elapsed() < kBoundMs) return;
    waiting_.invalidate();
    const Answer a = pending_.front();
    pending_.pop_front();
    if (a.before) a.before();
    const QStringList& keys = a.keys;
    Xdotool(QStringList{QStringLiteral("key")} + keys);
  }
  std::deque<Answer> pending_;
  QElapsedTimer waiting_;  // since the window of the next answer had the keyboard
  QTimer timer_;
};

// The window manager paused, as a slow one is, and going on again; in any
// case when the test ends, also on a failure: the tests after it need it.
struct WindowManagerPause {
  pid_t pid;
  bool paused = false;
  QElapsedTimer since;
  void Stop() {
    paused = ::kill(pid, SIGSTOP) == 0;
    since.start();
  }
  // Stopped, and going on by itself `ms` later, as a late window manager
  // does, whatever the test's own thread waits for meanwhile: stopped at a
  // moment of its work it may hold the X server for itself, and every
  // call of the program's and of xdotool's to the X server waits until it
  // goes on.
  void StopFor(int ms) {
    Stop();
    if (paused) resume_ = std::thread([p = pid, ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      ::kill(p, SIGCONT);
    });
  }
  void GoOn() {
    if (resume_.joinable()) resume_.join();
    if (paused) ::kill(pid, SIGCONT);
    paused = false;
  }
  ~WindowManagerPause() { GoOn(); }
  std::thread resume_;  // StopFor's going on
};

// The window manager's process id, which scripts/with-wm.sh hands on; 0
// without it.
pid_t WindowManagerPid() { return static_cast<pid_t>(qEnvironmentVariableIntValue("GLYPHORA_TEST_WM_PID")); }

// The window manager has handled every event that reached it before
// the call: a window of the test's own (on a connection of its own, never
// shown) asks for a new width.  A window manager redirects that request to
// itself and grants it once it has handled what was queued ahead of it
// (openbox, icewm and fluxbox grant it to a window they do not manage);
// without a window manager the X server grants it at once.
bool WindowManagerCaughtUp() {
  static xcb_connection_t* c = nullptr;
  static xcb_window_t probe = 0;
  static uint32_t width = 10;
  if (!c) {
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
      xcb_disconnect(c);
      c = nullptr;
      return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    probe = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, -100, -100, width, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
  }
  width = width == 10 ? 11 : 10;
  xcb_configure_window(c, probe, XCB_CONFIG_WINDOW_WIDTH, &width);
  xcb_flush(c);
  return WindowManagerDid([] {
    bool granted = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
          reinterpret_cast<xcb_configure_notify_event_t*>(event)->width == width)
        granted = true;
      std::free(event);
    }
    return granted;
  });
}

// The left button pressed at `from` and the pointer moved by `by` in
// `steps`, then let go, as a hand drags.  A window manager begins a move
// or a resize when it handles the press and the first step: each step
// waits until it has handled the one before.  (Sent at once, a busy window
// manager found the whole drag queued, began on its last step and ended at
// the release: the window stayed as it was.)  The window manager is stopped
// from before the press until the first step, as a slow one is.
void DragWithThePointer(QPoint from, QPoint by, int steps) {
  // (Without --sync: the pointer may stand there already, after the last
  // drag, and xdotool would wait for a move that never comes.)
  ASSERT_EQ(Xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}), 0);
  ASSERT_TRUE(WindowManagerCaughtUp()) << "the window manager did not catch up";
  const pid_t wm = WindowManagerPid();
  WindowManagerPause pause{wm};
  if (wm > 0) pause.Stop();
  ASSERT_EQ(Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}), 0);
  for (int step = 1; step <= steps; ++step) {
    // The first step without waiting for the pointer to get there: the
    // stopped window manager may hold it (fluxbox takes the press in a grab
    // that keeps the pointer still until it goes on), and xdotool waited its
    // fifteen seconds in vain.
    QStringList move = MoveTo(from + by * step / steps);
    if (pause.paused) move.removeAll(QStringLiteral("--sync"));
    ASSERT_EQ(Xdotool(move), 0);
    pause.GoOn();
    ASSERT_TRUE(WindowManagerCaughtUp()) << "the window manager did not catch up at step " << step;
  }
  ASSERT_EQ(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}), 0);
  ASSERT_TRUE(WindowManagerCaughtUp()) << "the window manager did not catch up after the release";
}

// The events of one type that reach the widgets it watches (installed
// last, it sees each event first, and lets it pass).
struct EventCount : QObject {
  explicit EventCount(QEvent::Type type) : type(type) {}
  bool eventFilter(QObject*, QEvent* event) override {
    n += event->type() == type ? 1 : 0;
    return false;
  }
  QEvent::Type type;
  int n = 0;
};

bool IsFileDialog(QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }

// A message box of the program titled `title`.
std::function<bool(QWidget*)> IsBox(const QString& title) {
  return [title](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->windowTitle() == title; };
}

class WindowManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!WindowManagerRuns()) GTEST_SKIP() << "needs X with a window manager (the WindowManagerXvfb entries)";
    REQUIRE_OUTSIDE(Outside::Xprop);
    ScreenMetrics::Inject(std::nullopt);
    screen_ = ScreenMetrics::Current();
  }
  void TearDown() override {
    FormNewIconRunner() = nullptr;
    Dialog5Runner() = nullptr;
    InjectWorkArea(std::nullopt);
    End();
  }
  // The end of the window Start showed.
  void End() {
    Prompter::Install(&scripted_);  // the window's end asks nothing of a test's own boxes
    if (editor_) EndMainWindow(editor_);
    Prompter::Install(nullptr);
  }
  // The real window's start on the screen as it is, with the files named
  // on its command line; a question of the start (the resolution at 200 %)
  // is answered Yes.
  void Start(const QStringList& files = {}) {
    scripted_.answers.assign(4, MsgResult::Yes);
    Prompter::Install(&scripted_);
    ResetPreviewWindow();  // a new process's preview: not loaded yet
    if (files.isEmpty()) {
      editor_ = LoadMainWindow(screen_);
    } else {
      ResetProgramState();
      ResetEditorControls();
      ResetCanvasState();
      ResetViewSettings();
      StartRun();
      CommandLine = files;
      ScreenMetrics::Inject(screen_);
      editor_ = std::make_unique<Editor>();
      const bool ready = editor_->Form_Load();
      CommandLine.clear();
      if (!ready) editor_.reset();
      else SettleFirstShow(*editor_);
    }
    ASSERT_TRUE(editor_);
  }
  // wmctrl on the main window, as the user's title bar and frame ask.
  int Wm(const QStringList& args) {
    return RunProgram(QStringLiteral("wmctrl"),
                      QStringList{QStringLiteral("-i"), QStringLiteral("-r"), QString::number(editor_->winId())} + args);
  }
  // The window manager has framed the window and Qt knows the client area
  // it gave: maximised, the client area lies within the screen's work area
  // and the frame around it covers the work area (some window managers
  // keep the frame's borders off the screen).
  bool Framed(bool maximised) {
    const std::vector<int> e = FrameExtents(editor_.get());
    if (e.empty() || !Managed(editor_.get())) return false;
    const bool wmMaximised = WindowProperty(editor_.get(), "_NET_WM_STATE").contains("MAXIMIZED_VERT");
    if (!maximised) return !wmMaximised && !editor_->isMaximized();
    if (!wmMaximised || !editor_->isMaximized()) return false;
    // The extents are in the screen's pixels, the window's place in Qt's;
    // a pixel of rounding on each side.
    const double dpr = editor_->devicePixelRatioF();
    const int r = int(std::ceil(dpr));
    const QRect work = editor_->screen()->availableGeometry(), client = editor_->geometry();
    const QRect workPx(work.topLeft() * dpr, work.size() * dpr);
    const QRect clientPx(client.topLeft() * dpr, client.size() * dpr);
    return workPx.adjusted(-r, -r, r, r).contains(clientPx) &&
           clientPx.adjusted(-e[0] - r, -e[2] - r, e[1] + r, e[3] + r).contains(workPx);
  }
  // What the window manager and Qt say of the window, for a failure's
  // message.
  std::string WindowState() {
    const std::vector<int> e = FrameExtents(editor_.get());
    const QRect x = XPlace(editor_->winId()), q = editor_->geometry(), work = editor_->screen()->availableGeometry();
    QString out = QStringLiteral("X state [%1], Qt state %2, X place %3,%4 %5 x %6, Qt place %7,%8 %9 x %10, work area %11 x %12, frame")
                      .arg(WindowProperty(editor_.get(), "_NET_WM_STATE").section(QLatin1Char('='), 1).trimmed())
                      .arg(int(editor_->windowState()))
                      .arg(x.x()).arg(x.y()).arg(x.width()).arg(x.height())
                      .arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height())
                      .arg(work.width()).arg(work.height());
    for (int n : e) out += QLatin1Char(' ') + QString::number(n);
    return out.toStdString();
  }
  // Every shown part of the colour panel lies within the client area's
  // height (a window narrower than the panel's design cuts it at the right,
  // as it always has).
  void ExpectColourPanelWhole(const char* when) {
    SCOPED_TRACE(when);
    QWidget* client = editor_->centralWidget();
    const int bottom = client->height() - 1;
    QWidget* panel = editor_->Pic_ColorPalette;
    ASSERT_TRUE(panel->isVisible());
    auto expectInside = [&](QWidget* w) {
      const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
      EXPECT_TRUE(r.top() >= 0 && r.bottom() <= bottom)
          << w->objectName().toStdString() << " at y " << r.top() << ".." << r.bottom() << ", client area 0.."
          << bottom;
    };
    expectInside(panel);
    for (QWidget* w : panel->findChildren<QWidget*>())
      if (w->isVisibleTo(panel)) expectInside(w);
    // The controls the user missed: the "256" option, the brightness row,
    // the last row of the palette.
    for (QWidget* w : std::initializer_list<QWidget*>{editor_->OptionPalSel.at(2), editor_->SliderRGB.at(3),
                                                      editor_->PictureColBut})
      expectInside(w);
  }

  // Whether the whole window (its client area and the frame around it, in
  // the screen's pixels) stands at its normal place: wholly within the work
  // area, 0.87 of the screen (or the window's smallest size, where that is
  // larger) and centred, give or take a pixel of rounding on each side,
  // once the window manager has framed it.  `seen` gets where it stands.
  // The place is the X server's, and Qt's agrees with it: Qt takes a place
  // it asked for before the window manager has done it, and the user's next
  // action (wmctrl's) must come after that, as a user's would.
  bool AtNormalPlace(QRect* seen = nullptr) {
    const double dpr = editor_->devicePixelRatioF();
    const QRect screen = editor_->screen()->geometry(), work = editor_->screen()->availableGeometry();
    const QRect screenPx(screen.topLeft() * dpr, screen.size() * dpr), workPx(work.topLeft() * dpr, work.size() * dpr);
    const std::vector<int> e = FrameExtents(editor_.get());
    const QRect client = XPlace(editor_->winId());
    const QRect qtClient(editor_->geometry().topLeft() * dpr, editor_->geometry().size() * dpr);
    const QRect r = e.empty() ? QRect() : client.adjusted(-e[0], -e[2], e[1], e[3]);
    if (seen) *seen = r;
    const int rounding = 2 * int(std::ceil(dpr));
    const QSize least = e.empty() ? QSize() : editor_->minimumSize() * dpr + QSize(e[0] + e[1], e[2] + e[3]);
    const QSize normal = QSize(std::lround(0.87 * screenPx.width()), std::lround(0.87 * screenPx.height()))
                             .expandedTo(least)
                             .boundedTo(workPx.size());
    const bool qtAgrees = std::abs(qtClient.x() - client.x()) <= rounding &&
                          std::abs(qtClient.y() - client.y()) <= rounding &&
                          std::abs(qtClient.width() - client.width()) <= rounding &&
                          std::abs(qtClient.height() - client.height()) <= rounding;
    return qtAgrees && !r.isEmpty() && workPx.contains(r) && std::abs(r.width() - normal.width()) <= rounding &&
           std::abs(r.height() - normal.height()) <= rounding &&
           std::abs(r.center().x() - workPx.center().x()) <= rounding &&
           std::abs(r.center().y() - workPx.center().y()) <= rounding;
  }

  // The real window's start, maximised by the window manager, and a new
  // 32-bit icon in it: the alpha controls and the channel tabs show.
  void StartMaximisedWith32BitIcon() {
    Start();
    ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); })) << WindowState();
    FileNewIcon(*editor_, 4);
    ASSERT_EQ(W().Icon().BitCount, 32);
  }

  // The preview shown and managed where it stood (`place`, in the screen's
  // pixels, as XPlace gives it), give or take a pixel of rounding (the
  // numbers are Qt's pixels, the place the screen's).
  void ExpectPreviewAt(const QRect& place) {
    Dialog1* preview = editor_->PreviewDialog;
    const int rounding = int(std::ceil(preview->devicePixelRatioF()));
    QRect now;
    EXPECT_TRUE(WindowManagerDid([&] {
      now = preview->isVisible() && Managed(preview) ? XPlace(preview->winId()) : QRect();
      return !now.isEmpty() && now.size() == place.size() && std::abs(now.x() - place.x()) <= rounding &&
             std::abs(now.y() - place.y()) <= rounding;
    })) << "the preview at " << now.x() << "," << now.y() << " " << now.width() << " x " << now.height()
        << ", not at " << place.x() << "," << place.y() << " " << place.width() << " x " << place.height();
  }

  // The real window's start with an icon of 32 x 32 (and a second one in
  // another slot), the current one cleared by real keys (Ctrl+A, Delete)
  // once the main window has the keyboard beside its framed preview: the
  // icon has changes, which the exit asks about in the program's own
  // message boxes from here on.
  void StartWithAClearedIcon(bool secondSlot = false) {
    QStringList files{WriteOneColourIcon(QStringLiteral("a.ico"), RGB(200, 40, 40), 32)};
    if (secondSlot) files << WriteOneColourIcon(QStringLiteral("b.ico"), RGB(40, 40, 200), 32);
    Start(files);
    Prompter::Install(&boxes_);
    Dialog1* preview = editor_->PreviewDialog;
    ASSERT_TRUE(WindowManagerDid([&] {
      return XFocus() == editor_->winId() && preview->isVisible() && Managed(preview) &&
             !FrameExtents(preview).empty();
    })) << "the main window never had the keyboard beside its preview";
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("Delete")}), 0);
    ASSERT_TRUE(WindowManagerDid([] { return DrawnPixels() == 0 && W().File().Changed; }))
        << "the icon was not cleared";
  }

  // The main window has the X keyboard focus.
  void KeyboardWithMain() {
    const WId main = editor_->winId();
    ASSERT_TRUE(WindowManagerDid([&] { return XFocus() == main; }))
        << "the keyboard is with window " << XFocus() << ", not with the main window " << main;
  }
  // Real keys to the main window, and what they did.
  void Type(const QStringList& keys, const std::function<bool()>& done, const char* what) {
    KeyboardWithMain();
    ASSERT_EQ(Xdotool(QStringList{QStringLiteral("key")} + keys), 0);
    ASSERT_TRUE(WindowManagerDid(done)) << what;
  }
  // The place the program keeps for the preview, in twips.
  static QPoint KeptPreviewPlace() { return {PreviewWindowState().Left, PreviewWindowState().Top}; }
  // The preview drawn again by Undo (the cleared icon comes back), and
  // cleared again by Delete: it stands at `place`, the program keeping
  // `kept`.
  void DrawnAgainAt(const QRect& place, QPoint kept) {
    Type({QStringLiteral("ctrl+z")}, [] { return DrawnPixels() > 0; }, "Undo did not bring the icon back");
    ExpectPreviewAt(place);
    EXPECT_EQ(KeptPreviewPlace(), kept) << "the place the program keeps, in twips";
    Type({QStringLiteral("ctrl+a"), QStringLiteral("Delete")}, [] { return DrawnPixels() == 0; },
         "the icon was not cleared again");
  }
  // Ctrl+Q over the edited icon, and No (Return: it is preselected) to
  // "... Quit anyway?" once the window manager has given the question the
  // keyboard, `before` done just before: the program stays as it was, and
  // the preview shows again.
  void NoToTheExitQuestion(KeyAnswers& answers, const std::function<void()>& before = {}) {
    answers.Expect({IsBox(kQuitTitle), {QStringLiteral("Return")}, before});
    KeyboardWithMain();
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] {
      return answers.AllAnswered() && !QApplication::activeModalWidget() && editor_->PreviewDialog->isVisible();
    })) << "No did not bring the preview back";
    ASSERT_TRUE(editor_->isVisible() && W().File().Changed) << "the program did not stay as it was";
  }
  // The user drags the preview by its title bar with the real pointer, in
  // steps as a hand does, by about `by`: where it stands once the window
  // manager let the pointer go.
  QRect DragThePreview(QPoint by) {
    Dialog1* preview = editor_->PreviewDialog;
    const QRect from = XPlace(preview->winId());
    const std::vector<int> e = FrameExtents(preview);
    EXPECT_FALSE(e.empty()) << "the preview has no frame";
    if (e.empty()) return from;
    const QPoint grip = from.topLeft() + QPoint(from.width() / 2, -(e[2] / 2 + 1));
    DragWithThePointer(grip, by, 10);
    EXPECT_TRUE(WindowManagerDid(PointerFree)) << "the window manager did not let the pointer go";
    const QRect dragged = XPlace(preview->winId());
    // A window manager begins a move a few pixels after the press.
    const QPoint moved = dragged.topLeft() - from.topLeft() - by;
    EXPECT_TRUE(std::abs(moved.x()) <= 40 && std::abs(moved.y()) <= 40)
        << "the drag left the preview at " << Where(dragged) << " (the preview at level "
        << Level(Stacking(), preview) << ", the main window at " << Level(Stacking(), editor_.get()) << ")";
    return dragged;
  }
  // The place the program keeps for a preview that stands at `place` (as
  // XPlace gives it): its frame's, in Qt's pixels nearest to the screen's,
  // in twips.
  QPoint KeptPlaceOf(const QRect& place) {
    Dialog1* preview = editor_->PreviewDialog;
    const std::vector<int> e = FrameExtents(preview);
    if (e.empty()) return {};
    const QPoint frame = place.topLeft() - QPoint(e[0], e[2]);
    return (QPointF(frame) / preview->devicePixelRatioF()).toPoint() * screen_.twipsPerPixelX;
  }

  // Opens a form through `open`: the modal window, or else a window that
  // was not shown before (the effects dialog stands beside the main
  // window).  Once the window manager manages the form and framed it and
  // `ready` holds of it (or the bound passed), `look` is given it, and it
  // is closed.  The form's title; a null string when no form showed.
  QString LookAtForm(const std::function<void()>& open, const std::function<bool(QWidget*)>& ready,
                     const std::function<void(QWidget*)>& look = {}) {
    QString title;
    bool seen = false;
    QElapsedTimer since;
    QWidgetList before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before << w;
    auto theForm = [&]() -> QWidget* {
      if (QWidget* modal = QApplication::activeModalWidget()) return modal;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
          return w;
      return nullptr;
    };
    QTimer watch;  // turns in the form's own loop
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      QWidget* form = theForm();
      if (!form || seen) return;
      if (!since.isValid()) since.start();
      if ((!Managed(form) || FrameExtents(form).empty() || !ready(form)) && since.elapsed() < kBoundMs) return;
      title = form->windowTitle();
      if (title.isNull()) title = QStringLiteral("");
      if (look) look(form);
      seen = true;
      form->close();
    });
    watch.start();
    open();
    if (!seen) WindowManagerDid([&] { return seen; });
    return title;
  }

  ScreenMetrics screen_;
  ScriptedPrompter scripted_;
  QtPrompter boxes_;
  std::unique_ptr<Editor> editor_;
};

// The frame comes after the first layout; the panels follow the client area
// through the maximised start and what the user does with the window
// manager (wmctrl asks it as its title bar and frame would): a restore, a
// resize of the frame and a maximise.
TEST_F(WindowManagerTest, TheColourPanelIsWholeInTheClientArea) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  ExpectColourPanelWhole("maximised at the start");

  auto wm = [&](const QStringList& args) { return Wm(args); };
  ASSERT_EQ(wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  // Restored to its normal place (under icewm the window moves there itself
  // once the restore left it covering the work area).
  ASSERT_TRUE(WindowManagerDid([&] {
    return Framed(false) && !editor_->frameGeometry().contains(editor_->screen()->availableGeometry());
  }));
  // The normal place given at the start, before the frame was known, is
  // given again once it is: the frame is dragged only after that.
  ASSERT_TRUE(WindowManagerDid([&] { return AtNormalPlace(); }));
  ExpectColourPanelWhole("restored");

  // The frame dragged smaller: three quarters of the screen (its pixels),
  // or the window's smallest size where that is larger.
  const double dpr = editor_->devicePixelRatioF();
  const QSize work = editor_->screen()->availableGeometry().size() * dpr;
  const QSize smaller(work.width() * 3 / 4, work.height() * 3 / 4);
  const QSize expected = smaller.expandedTo(editor_->minimumSize() * dpr);
  ASSERT_EQ(wm({QStringLiteral("-e"), QStringLiteral("0,40,40,%1,%2").arg(smaller.width()).arg(smaller.height())}), 0);
  ASSERT_TRUE(WindowManagerDid([&] {
    return std::abs(editor_->width() * dpr - expected.width()) <= dpr &&
           std::abs(editor_->height() * dpr - expected.height()) <= dpr;
  })) << "the window is " << editor_->width() << " x " << editor_->height();
  ExpectColourPanelWhole("resized");

  ASSERT_EQ(wm({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }));
  ExpectColourPanelWhole("maximised again");
}

// A restore from the maximised start that the program sees before the
// window manager has framed the restored window: openbox writes the new
// state first and the frame (the sides and the bottom edge a maximised
// window has none of) after, and a busy one may take its time in between.
// The window stands at its normal place with the frame it has in the end.
// (It was placed with the maximised frame, and stood six pixels too tall
// and two too wide.)
TEST_F(WindowManagerTest, ARestoreSeenBeforeItsFrameEndsAtTheNormalPlace) {
  const pid_t wm = WindowManagerPid();
  if (wm <= 0) GTEST_SKIP() << "needs the window manager's process id (scripts/with-wm.sh)";
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  if (WindowManagerName().startsWith(QLatin1String("icewm")))
    GTEST_SKIP() << "icewm restores a window it mapped maximised where it stands, over the whole work area, and "
                    "writes the state only once it has left the maximised state: the state is the program's only "
                    "news of that restore";
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  {
    // The window manager's first step of the restore, and then a pause.
    WindowManagerPause pause{wm};
    pause.Stop();
    ASSERT_TRUE(pause.paused) << "the window manager did not stop";
    WriteRestoredState(editor_.get());
    ASSERT_TRUE(WindowManagerDid([&] { return editor_->windowState() == Qt::WindowNoState; }))
        << "the program did not see the state";
    QApplication::processEvents();  // the program's answer to the restore reaches the X server
  }
  // The rest of the restore.
  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(false) && AtNormalPlace(); })) << WindowState();
  ExpectColourPanelWhole("restored");
}

// A 32-bit icon in the window the user restores from its maximised start,
// drags smaller and then as small as it goes: every control lies whole
// inside the window, on top and over no control of another panel, the
// channel tabs among them, and the read-outs of a Rectangle drag show.
// (Restored, the tabs stayed below the viewport where the maximised layout
// had put them; at 125 and 200 % the palette's sliders covered the status
// area's lists and counters; the window shrank to a few pixels.)
TEST_F(WindowManagerTest, EveryControlIsInReachInAWindowOfAnySize) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  FileNewIcon(*editor_, 4);
  ASSERT_EQ(W().Icon().BitCount, 32);
  Editor& e = *editor_;
  auto expectInReach = [&](const char* when) {
    SCOPED_TRACE(testing::Message() << when << ", client area " << e.centralWidget()->width() << " x "
                                    << e.centralWidget()->height());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_TRUE(e.TabStripXP->isVisible());
    ExpectEveryControlInside(e);
    DragRectangle(e);
    ASSERT_EQ(e.LabeldXY[1]->text(), QStringLiteral("[20 x 21]"));
    ExpectReadoutsClearOfControls(e, {e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]});
  };
  expectInReach("maximised");

  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(false) && AtNormalPlace(); })) << WindowState();
  expectInReach("restored");

  // The frame's bottom-right corner dragged with the mouse, as the user
  // does: smaller, halfway to the smallest size (where the restored window
  // is larger, not at 200 % on this screen), then far past it, where the
  // window manager holds the window at its smallest size.  (A size asked
  // through wmctrl, icewm and fluxbox gave as asked, below it.)
  const double dpr = e.devicePixelRatioF();
  auto dragBy = [&](QSize by) {
    const std::vector<int> frame = FrameExtents(&e);
    ASSERT_FALSE(frame.empty());
    const QRect client = XPlace(e.winId());
    const QPoint corner(client.right() + frame[1] - 1, client.bottom() + frame[3] - 2);
    const QPoint move(by.width() * dpr, by.height() * dpr);
    DragWithThePointer(corner, move, 8);
  };
  const QSize restored = e.size(), least = e.minimumSize();
  if (restored.width() > least.width() + 1 || restored.height() > least.height() + 1) {
    dragBy((least - restored) / 2);
    ASSERT_TRUE(WindowManagerDid([&] { return e.width() < restored.width() && e.height() < restored.height(); }))
        << "the window stayed " << e.width() << " x " << e.height();
    expectInReach("smaller");
  }
  dragBy(least - e.size() - QSize(200, 200));
  ASSERT_TRUE(WindowManagerDid([&] {
    return std::abs(e.width() - least.width()) <= 1 && std::abs(e.height() - least.height()) <= 1;
  })) << "the window is " << e.width() << " x " << e.height() << ", not " << least.width() << " x " << least.height();
  expectInReach("at its smallest");
}

// The window is never larger than the work area of the screen it is on,
// maximised or restored; on a screen smaller than its least layout
// (1024 x 768 at 150 %: the SmallScreen entries) its menus and its right
// column stay whole on the screen all the same: the strip, the size and
// depth lists, the counters.  (Its smallest size was the least layout's,
// 1169 pixels wide there: maximised and restored, the window reached past
// the screen's right edge with its right column and its title bar's
// buttons.)
TEST_F(WindowManagerTest, TheWindowFitsTheScreenItIsOn) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  ASSERT_NO_FATAL_FAILURE(StartMaximisedWith32BitIcon());
  Editor& e = *editor_;
  auto expectRightColumnAndMenusWhole = [&](const char* when) {
    SCOPED_TRACE(testing::Message() << when << ", " << WindowState());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QWidget* client = e.centralWidget();
    // (The status area reaches a pixel past the client area's right edge.)
    const QRect column = InWindow(e.Pic_StatusArea, client) & client->rect();
    int shown = 0;
    for (QWidget* w : e.Pic_StatusArea->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->size().isEmpty()) continue;
      const QRect r = InWindow(w, client);
      ++shown;
      EXPECT_TRUE(column.contains(r)) << NameOf(w) << " at " << r.x() << "," << r.y() << " " << r.width() << " x "
                                      << r.height();
    }
    EXPECT_GT(shown, 10);
    QMenuBar* bar = e.menuBar();
    for (QAction* menu : bar->actions())
      EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(menu))) << menu->text().toStdString() << " not on the menu bar";
  };
  expectRightColumnAndMenusWhole("maximised");

  for (const char* when : {"restored", "restored again"}) {
    ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
    // Wholly within the work area, frame and title bar included.
    ASSERT_TRUE(WindowManagerDid([&] { return Framed(false) && AtNormalPlace(); })) << when << ": " << WindowState();
    expectRightColumnAndMenusWhole(when);
    ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); })) << when << ", maximised again: " << WindowState();
    expectRightColumnAndMenusWhole("maximised again");
  }
}

// Two monitors side by side, a larger and a smaller one (the TwoMonitors
// entry, at 150 %: the least layout is wider than the smaller monitor):
// the restored window moved onto the smaller monitor, only partly, holds
// its least size to that monitor's room as soon as it is there, and
// maximised there it stays within that monitor.  (The least size stayed
// the one the larger monitor allowed: maximised on the smaller one, the
// window reached past its edge with its right column and its title bar's
// buttons.)
TEST_F(WindowManagerTest, TheLeastSizeFollowsTheWindowToAnotherMonitor) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs two monitors (the TwoMonitors entry)";
  Start();
  Editor& e = *editor_;
  // (Qt knows no work area of a monitor beside another: each monitor's is
  // the whole monitor, task bar included.)
  auto maximised = [&] {
    return e.isMaximized() && WindowProperty(&e, "_NET_WM_STATE").contains("MAXIMIZED_VERT");
  };
  ASSERT_TRUE(WindowManagerDid(maximised)) << WindowState();
  QScreen* from = e.screen();
  QScreen* to = nullptr;
  for (QScreen* s : QGuiApplication::screens())
    if (s != from && s->geometry().width() < from->geometry().width()) to = s;
  ASSERT_TRUE(to) << "no monitor smaller than the one the window starts on";
  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  // Restored to its normal place (icewm moves it there itself once the
  // restore left it covering the monitor): the move comes after that.
  // A monitor in the screen's pixels (Qt scales a monitor's size, not its
  // place).
  const double dpr = e.devicePixelRatioF();
  auto pixels = [dpr](const QScreen* s) { return QRect(s->geometry().topLeft(), s->geometry().size() * dpr); };
  const QPoint middle = pixels(from).center();
  ASSERT_TRUE(WindowManagerDid([&] {
    const std::vector<int> f = FrameExtents(&e);
    if (!Framed(false) || f.size() != 4) return false;
    // Where Qt put the window too: a place it asked for comes before the
    // user's move, not after it.
    const QRect x = XPlace(e.winId());
    const QRect qt(pixels(from).topLeft() + (e.geometry().topLeft() - from->geometry().topLeft()) * dpr,
                   e.geometry().size() * dpr);
    const int rounding = 2 * int(std::ceil(dpr));
    const bool agree = (x.topLeft() - qt.topLeft()).manhattanLength() <= 2 * rounding &&
                       std::abs(x.width() - qt.width()) <= rounding && std::abs(x.height() - qt.height()) <= rounding;
    const QRect outer = x.adjusted(-f[0], -f[2], f[1], f[3]);
    return agree && outer.width() < pixels(from).width() * 9 / 10 && (outer.center() - middle).manhattanLength() <= 40;
  })) << WindowState();
  ASSERT_GT(e.minimumWidth(), to->availableGeometry().width())
      << "the least layout fits the smaller monitor: nothing to show at this scale";
  // Qt hears of the new screen after the move that takes the window there
  // (and a window manager may tell it with no move Qt sees): the screen
  // change alone holds the least size to the new monitor.
  e.windowHandle()->setScreen(to);
  EXPECT_LE(e.minimumWidth(), WorkAreaRoom(&e).width()) << "told of the smaller monitor";
  e.windowHandle()->setScreen(from);
  ASSERT_GT(e.minimumWidth(), to->availableGeometry().width()) << "back on the larger monitor";

  // The window's right edge a little inside the smaller monitor's: its
  // middle lies on that monitor, its left part still on the larger one.
  const std::vector<int> frame = FrameExtents(&e);
  ASSERT_EQ(frame.size(), 4u);
  const int outer = XPlace(e.winId()).width() + frame[0] + frame[1];
  const QPoint at(pixels(to).right() + 1 - outer - 20, pixels(to).top() + 20);
  ASSERT_LT(at.x(), pixels(to).left()) << "the window fits the smaller monitor";
  // Dragged there by its title bar, as the user does.
  const QRect before = XPlace(e.winId());
  const QPoint grip(before.left() + 100, before.top() - frame[2] / 2);
  const QPoint by = at - QPoint(before.left() - frame[0], before.top() - frame[2]);
  DragWithThePointer(grip, by, 8);
  ASSERT_TRUE(WindowManagerDid([&] { return e.screen() == to && XPlace(e.winId()).x() > at.x() - 40; }))
      << "moved to " << at.x() << "," << at.y() << " (monitor at " << to->geometry().x() << "," << to->geometry().y()
      << " " << to->geometry().width() << " x " << to->geometry().height() << "): " << WindowState();
  ASSERT_TRUE(WindowManagerDid([&] {
    const QSize room = WorkAreaRoom(&e);
    return e.minimumWidth() <= room.width() && e.minimumHeight() <= room.height();
  })) << "the least size " << e.minimumWidth() << " x " << e.minimumHeight() << " on a monitor whose work area is "
      << to->availableGeometry().width() << " x " << to->availableGeometry().height();

  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid(maximised)) << WindowState();
  // The client area on that monitor, and so the title bar above it (icewm
  // keeps a maximised window's borders off the monitor).
  ASSERT_TRUE(WindowManagerDid([&] { return pixels(to).contains(XPlace(e.winId())); }))
      << "maximised on the smaller monitor: " << WindowState();
}

// icewm and fluxbox give the window the size wmctrl asks (as a tiling
// layout or xdotool does), far below its smallest: laid out as at its
// smallest, no control comes over another, and the next size lays out
// whole again: the canvas in the viewport, the channel tabs on its
// bottom.  (The viewport, once left without width, was never placed again:
// the work area stayed grey, with no canvas, tabs, alpha band or file list,
// until the window was maximised.)
TEST_F(WindowManagerTest, EverySizeAfterOneBelowTheSmallestLaysOutWhole) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  ASSERT_NO_FATAL_FAILURE(StartMaximisedWith32BitIcon());
  Editor& e = *editor_;
  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(false) && AtNormalPlace(); })) << WindowState();
  const double dpr = e.devicePixelRatioF();
  // Where the restored window is at its smallest size (at 200 %), it is
  // made a little larger first: a window manager that keeps the smallest
  // size (openbox) then answers the request below it with a change too.
  auto atSmallest = [&e] {
    return std::abs(e.width() - e.minimumWidth()) <= 1 || std::abs(e.height() - e.minimumHeight()) <= 1;
  };
  if (atSmallest()) {
    const QSize larger = (e.minimumSize() + QSize(10, 10)) * dpr;
    ASSERT_EQ(Wm({QStringLiteral("-e"), QStringLiteral("0,-1,-1,%1,%2").arg(larger.width()).arg(larger.height())}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return !atSmallest(); })) << WindowState();
  }
  const QSize restored = e.size();
  // The panels, the canvas and the channel tabs where the restored window
  // has them.
  auto places = [&e] {
    std::vector<QRect> out;
    for (QWidget* w : std::initializer_list<QWidget*>{e.ComboFileList, e.Pic_ToolPalette, e.Slider_Zoom,
                                                      e.PictureEdit00, e.Pic_Edit, e.TabStripXP, e.Pic_StatusArea,
                                                      e.Pic_ColorPalette, e.AlphaPanel})
      out.push_back(w->isVisible() ? InWindow(w, e.centralWidget()) : QRect());
    return out;
  };
  const std::vector<QRect> before = places();

  // (openbox keeps the window at its smallest size.)
  ASSERT_EQ(Wm({QStringLiteral("-e"), QStringLiteral("0,-1,-1,150,150")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return e.width() < restored.width() && e.height() < restored.height(); }))
      << WindowState();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  {
    SCOPED_TRACE(testing::Message() << "at " << e.width() << " x " << e.height());
    ExpectNoControlOverAnother(e);
  }

  const QSize back(std::lround(restored.width() * dpr), std::lround(restored.height() * dpr));
  ASSERT_EQ(Wm({QStringLiteral("-e"), QStringLiteral("0,-1,-1,%1,%2").arg(back.width()).arg(back.height())}), 0);
  ASSERT_TRUE(WindowManagerDid([&] {
    return std::abs(e.width() - restored.width()) <= 1 && std::abs(e.height() - restored.height()) <= 1;
  })) << WindowState();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  SCOPED_TRACE(testing::Message() << "back at " << e.width() << " x " << e.height());
  ASSERT_TRUE(e.TabStripXP->isVisible());
  ExpectEveryControlInside(e);
  // The channel tabs in the viewport, the canvas in it (or, larger than
  // it, scrolled there).
  QWidget* client = e.centralWidget();
  const QRect view = InWindow(e.PictureEdit00, client);
  for (QWidget* w : std::initializer_list<QWidget*>{e.Pic_Edit, e.TabStripXP}) {
    const QRect r = InWindow(w, client);
    const QRect shown = view & r;
    const bool scrolled = w == e.Pic_Edit && shown.width() * shown.height() * 4 >= view.width() * view.height();
    EXPECT_TRUE(w->isVisible() && (view.contains(r) || scrolled))
        << NameOf(w) << " at " << r.x() << "," << r.y() << " " << r.width() << " x " << r.height()
        << ", the viewport at " << view.x() << "," << view.y() << " " << view.width() << " x " << view.height();
  }
  const std::vector<QRect> after = places();
  // (A pixel of rounding where the scaled size came back a pixel off.)
  auto near = [](QRect a, QRect b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
  };
  for (size_t k = 0; k < before.size(); ++k)
    EXPECT_TRUE(near(after[k], before[k])) << "panel " << k << " at " << after[k].x() << "," << after[k].y() << " "
                                   << after[k].width() << " x " << after[k].height() << ", before at "
                                   << before[k].x() << "," << before[k].y() << " " << before[k].width() << " x "
                                   << before[k].height();
}

// The preview is a tool window of the main window: above it at the start,
// after the main window is raised over another window, and after a switch
// of slot.
TEST_F(WindowManagerTest, ThePreviewStaysAboveTheMainWindow) {
  Start();
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(WindowManagerDid([&] { return Managed(editor_.get()) && preview->isVisible() && Managed(preview); }))
      << "the preview did not show";
  auto expectAbove = [&](const char* when) {
    const std::vector<WId> s = Stacking();
    EXPECT_GT(Level(s, preview), Level(s, editor_.get())) << when;
  };
  expectAbove("at the start");

  // Another window over both, then the main window raised over it.
  QWidget other;
  other.setWindowTitle(QStringLiteral("another window"));
  other.resize(300, 200);
  other.show();
  ASSERT_TRUE(WindowManagerDid([&] {
    const std::vector<WId> s = Stacking();
    return Level(s, &other) > Level(s, editor_.get()) && Level(s, editor_.get()) >= 0;
  }));
  editor_->raise();
  editor_->activateWindow();
  ASSERT_TRUE(WindowManagerDid([&] {
    const std::vector<WId> s = Stacking();
    return Level(s, editor_.get()) > Level(s, &other);
  })) << "the main window was not raised";
  expectAbove("after the main window was raised");

  // A switch of slot through the strip, and back.
  for (int slot : {1, 0}) {
    ClickMiddle(editor_->ImageIcon[slot]);
    ASSERT_TRUE(WindowManagerDid([&] { return preview->isVisible() && Managed(preview); }));
    expectAbove(slot ? "after a switch to slot 2" : "after a switch back to slot 1");
  }
}

// Restored from its maximised start, the window stands at its normal
// place: 0.87 of the screen (or its smallest size, where that is larger),
// centred, wholly on the screen and within its work area, frame and title
// bar included; a second maximise and restore return there.
TEST_F(WindowManagerTest, ARestoreFromTheMaximisedStartFitsTheScreen) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  const double dpr = editor_->devicePixelRatioF();
  const QRect screen = editor_->screen()->geometry(), work = editor_->screen()->availableGeometry();
  const QRect screenPx(screen.topLeft() * dpr, screen.size() * dpr), workPx(work.topLeft() * dpr, work.size() * dpr);
  for (const char* when : {"the first restore", "the second restore"}) {
    SCOPED_TRACE(when);
    ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return Framed(false); })) << "the window manager did not restore the window";
    // Wholly within the work area, the whole window (frame and title bar
    // included) 0.87 of the screen and centred, once the window manager has
    // framed it.  (The size given before the frame was known came out 0.89
    // to 0.92 of the screen high under fluxbox, and low.)
    QRect r;
    EXPECT_TRUE(WindowManagerDid([&] { return AtNormalPlace(&r); }))
        << "the window at " << r.x() << "," << r.y() << " " << r.width() << " x " << r.height()
        << ", the work area " << workPx.x() << "," << workPx.y() << " " << workPx.width() << " x " << workPx.height()
        << ", the screen " << screenPx.width() << " x " << screenPx.height();
    ExpectColourPanelWhole("restored");
    ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); })) << WindowState();
  }
}

// A panel the desktop puts up as the program connects to the display (a
// session that starts its panel and the program together): Qt reads the
// work area as it connects and hears of its changes only a little later,
// and the panel came in between.  The window, maximised at its start and
// restored, keeps off the panel.  (Qt kept the work area without the panel
// for the whole run: the program fitted its windows to it and placed the
// restored window over the panel.)
TEST_F(WindowManagerTest, APanelPutUpAsTheProgramConnectsIsKeptClearOf) {
  REQUIRE_OUTSIDE(Outside::Wmctrl);
  const QRect before = XWorkArea();
  ASSERT_FALSE(before.isEmpty()) << "the window manager gives no work area";
  std::optional<Panel> panel;
  {
    QtDeafToTheRoot deaf;
    ASSERT_TRUE(deaf.deaf_);
    panel.emplace(Edge::Top, kPanel);
    ASSERT_TRUE(WindowManagerDid([&] { return XWorkArea().top() == before.top() + kPanel; }))
        << "the window manager kept no room for the panel: the work area is " << RootProperty("_NET_WORKAREA").toStdString();
  }
  const QRect withPanel = XWorkArea();
  QApplication::processEvents();
  ASSERT_FALSE(AlikeButForRounding(QtWorkArea(), withPanel)) << "Qt heard of the panel: nothing missed to take up";

  Start();
  EXPECT_TRUE(WindowManagerDid([&] { return AlikeButForRounding(QtWorkArea(), withPanel); }))
      << "Qt's work area begins at the screen's pixel row " << QtWorkArea().y() << ", over the panel down to row "
      << withPanel.y();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  QRect r;
  EXPECT_TRUE(WindowManagerDid([&] { return Framed(false) && AtNormalPlace(&r); }))
      << "the restored window at " << r.x() << "," << r.y() << " " << r.width() << " x " << r.height()
      << ", the work area below the panel " << withPanel.x() << "," << withPanel.y() << " " << withPanel.width()
      << " x " << withPanel.height();
  EXPECT_GE(r.top(), withPanel.top()) << "the restored window's frame over the panel";

  // The panel gone, the work area is the whole again, for Qt too.
  panel.reset();
  EXPECT_TRUE(WindowManagerDid([&] { return XWorkArea() == before && AlikeButForRounding(QtWorkArea(), before); }))
      << "the work area stayed " << RootProperty("_NET_WORKAREA").toStdString();
}

// Typing reaches the main window whatever the preview does: after the
// start (the preview shows after the main window), after a switch of slot
// by a click on the strip, after a click on the preview's title bar and a
// move of it, and after a click into it.  Select All (Ctrl+A) reaches the main window
// through the preview too (a tool window passes its shortcuts on); Delete,
// a key of the canvas, only when the main window has the keyboard.
TEST_F(WindowManagerTest, ThePreviewNeverTakesTheKeyboard) {
  REQUIRE_OUTSIDE(Outside::Xdotool, Outside::Wmctrl);
  const QString a = WriteOneColourIcon(QStringLiteral("a.ico"), RGB(200, 40, 40), 32);
  const QString b = WriteOneColourIcon(QStringLiteral("b.ico"), RGB(40, 40, 200), 48);
  Start({a, b});
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(WindowManagerDid([&] { return Managed(editor_.get()) && preview->isVisible() && Managed(preview); }))
      << "the preview did not show";
  const WId main = editor_->winId();
  auto typeAndWait = [&](const QStringList& keys, const std::function<bool()>& done, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(WindowManagerDid([&] { return XFocus() == main; }))
        << "the keyboard is with window " << XFocus() << " (the preview is " << preview->winId() << ")";
    ASSERT_EQ(Xdotool(QStringList{QStringLiteral("key")} + keys), 0);
    ASSERT_TRUE(WindowManagerDid(done)) << "the keys did not reach the canvas";
  };
  auto whole = [] { return DrawnPixels() == W().Icon().Width * W().Icon().Height; };
  auto cleared = [] { return DrawnPixels() == 0; };
  const QStringList selectAllAndDelete{QStringLiteral("ctrl+a"), QStringLiteral("Delete")};
  ASSERT_TRUE(whole());
  typeAndWait(selectAllAndDelete, cleared, "after the start");

  // A click on the other slot's cell of the strip.
  const int other = W().CurIndex == 0 ? 1 : 0;
  IconCell* cell = editor_->ImageIcon[other];
  ASSERT_EQ(Xdotool(MoveTo(ScreenPixel(cell, cell->rect().center())) + QStringList{QStringLiteral("click"), QStringLiteral("1")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return W().CurIndex == other; })) << "the click did not switch the slot";
  ASSERT_TRUE(whole());
  typeAndWait(selectAllAndDelete, cleared, "after a switch of slot");

  // A click on the preview's title bar and a move of it through the window
  // manager, then a click on its picture: each time Undo (a shortcut)
  // brings the picture back and Delete clears it.
  const std::vector<int> e = FrameExtents(preview);
  ASSERT_FALSE(e.empty()) << "the preview has no frame";
  const QPoint title = ScreenPixel(preview, QPoint(preview->width() / 2, 0)) - QPoint(0, e[2] / 2 + 1);
  ASSERT_EQ(Xdotool(MoveTo(title) + QStringList{QStringLiteral("click"), QStringLiteral("1")}), 0);
  const QPoint before = preview->pos();
  const QPoint to = ScreenPixel(preview, QPoint(0, 0)) - QPoint(e[0] + 80, e[2] - 60);
  ASSERT_EQ(RunProgram(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"),
                                                  QString::number(preview->winId()), QStringLiteral("-e"),
                                                  QStringLiteral("0,%1,%2,-1,-1").arg(to.x()).arg(to.y())}),
            0);
  ASSERT_TRUE(WindowManagerDid([&] { return preview->pos() != before; })) << "the preview did not move";
  typeAndWait({QStringLiteral("ctrl+z")}, whole, "Undo after the preview moved");
  typeAndWait(selectAllAndDelete, cleared, "after the preview moved");

  ASSERT_EQ(Xdotool(MoveTo(ScreenPixel(preview->Picture1, preview->Picture1->rect().center())) +
                    QStringList{QStringLiteral("click"), QStringLiteral("1")}),
            0);
  typeAndWait({QStringLiteral("ctrl+z")}, whole, "Undo after a click into the preview");
  typeAndWait(selectAllAndDelete, cleared, "after a click into the preview");
}

// The preview is a tool window of the main window: no entry of its own in
// the task bar or the pager, also when it shows again after being hidden
// (the window manager drops a hidden window's state).
TEST_F(WindowManagerTest, ThePreviewHasNoTaskbarEntry) {
  Start();
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(WindowManagerDid([&] { return preview->isVisible() && Managed(preview); })) << "the preview did not show";
  for (const char* when : {"at the start", "shown again"}) {
    SCOPED_TRACE(when);
    const QString state = WindowProperty(preview, "_NET_WM_STATE");
    EXPECT_TRUE(state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR"))) << state.toStdString();
    EXPECT_TRUE(state.contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER"))) << state.toStdString();
    preview->hide();
    ASSERT_TRUE(WindowManagerDid([&] { return !Managed(preview); }));
    preview->show();
    ASSERT_TRUE(WindowManagerDid([&] { return Managed(preview); }));
  }
}

// The preview's client area has the size the window's numbers give (the
// icon's size, at least 32, plus 85 across and 60 down), whatever frame the
// window manager draws around it: the picture and the "Preview" label lie
// wholly inside it, for each slot's icon in turn.
TEST_F(WindowManagerTest, ThePreviewHoldsItsPictureAndLabelWhateverTheFrame) {
  const QString a = WriteOneColourIcon(QStringLiteral("a.ico"), RGB(200, 40, 40), 32);
  const QString b = WriteOneColourIcon(QStringLiteral("b.ico"), RGB(40, 40, 200), 48);
  Start({a, b});
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(WindowManagerDid([&] { return preview->isVisible() && Managed(preview) && !FrameExtents(preview).empty(); }))
      << "the preview was not framed";
  // Each slot in turn, twice: the second time the preview is laid out
  // with its frame drawn.
  for (int slot : {0, 1, 0, 1}) {
    ClickMiddle(editor_->ImageIcon[slot]);
    ASSERT_TRUE(WindowManagerDid([&] { return W().CurIndex == slot && preview->isVisible(); }));
    const int side = std::max<int>(W().Icon().Width, 32), tall = std::max<int>(W().Icon().Height, 32);
    SCOPED_TRACE(testing::Message() << "slot " << slot << ", " << W().Icon().Width << " x " << W().Icon().Height);
    const int tx = screen_.twipsPerPixelX, ty = screen_.twipsPerPixelY;
    const int widthTwips = std::max((side + 85) * tx + (IsXpProfile() ? 120 : 0), 1875);
    const int heightTwips = (tall + 60) * ty + (ty == 12 ? 20 : 0);
    const QSize part(widthTwips / tx, heightTwips / ty);
    ASSERT_TRUE(WindowManagerDid([&] { return preview->size() == part; }))
        << "the client area is " << preview->width() << " x " << preview->height() << ", not " << part.width()
        << " x " << part.height();
    for (QWidget* w : {preview->Picture1, static_cast<QWidget*>(preview->Label1_1)}) {
      ASSERT_TRUE(w->isVisible());
      EXPECT_TRUE(preview->rect().contains(w->geometry()))
          << w->objectName().toStdString() << " at " << w->y() << ".." << w->geometry().bottom()
          << " in a client area 0.." << preview->height() - 1;
    }
  }
}

// A question of the start opens over the splash, not under it: the
// resolution question of a small screen, and the animation builder that an
// animated cursor named on the command line opens.
TEST_F(WindowManagerTest, NoQuestionOfTheStartIsUnderTheSplash) {
  InstallAnimationForms();
  QtPrompter boxes;  // the program's own message boxes
  Prompter::Install(&boxes);
  // The first window that waits for an answer: where it stands against the
  // splash once the window manager manages it; then it is answered (Yes,
  // or closed).
  struct Seen {
    QString title;
    int level = -1, splash = -1;
  };
  std::vector<Seen> seen;
  QTimer watch;  // turns in the modal windows' own loops as well
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !Managed(modal)) return;
    QWidget* splash = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("GlyphoraSplash") && w->isVisible()) splash = w;
    const std::vector<WId> s = Stacking();
    seen.push_back({modal->windowTitle(), Level(s, modal), Level(s, splash)});
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(QMessageBox::Yes)->click();
    else if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
  });
  watch.start();

  const QByteArray one = WholeFile(WriteOneColourIcon(QStringLiteral("frame.ico"), RGB(200, 40, 40)));
  const QString ani = Home() + "/walk.ani";
  WriteFileBytes(ani, BuildAniFile({one, one}, {5, 7}, 3, 4));
  ResetProgramState();
  ResetPreviewWindow();
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  StartRun();
  CommandLine = QStringList{ani};
  ScreenMetrics small = screen_;
  small.widthPx = 799;  // asks "The required resolution is above 640x480, continue anyway?"
  ScreenMetrics::Inject(small);
  editor_ = std::make_unique<Editor>();
  const bool ready = editor_->Form_Load();
  watch.stop();
  CommandLine.clear();
  ASSERT_TRUE(ready);
  ASSERT_EQ(seen.size(), 2u) << "the resolution question and the animation builder";
  for (const Seen& s : seen)
    EXPECT_TRUE(s.splash < 0 || s.splash < s.level)
        << s.title.toStdString() << " at " << s.level << ", the splash above it at " << s.splash;
}

// A slow window manager (paused for the start's first seconds, then going
// on): the splash, put away for the resolution question before the window
// manager mapped it, stays away, so that the question is the window on top
// and a real click on its Yes answers it.  (A late map of the splash put it
// over the question, and only Return answered.)
TEST_F(WindowManagerTest, TheSplashStaysAwayWhenTheWindowManagerIsSlow) {
  const pid_t wm = WindowManagerPid();
  if (wm <= 0) GTEST_SKIP() << "needs the window manager's process id (scripts/with-wm.sh)";
  REQUIRE_OUTSIDE(Outside::Xdotool);  // xwininfo comes with xprop
  QtPrompter boxes;  // the program's own message boxes
  Prompter::Install(&boxes);
  // The splash's X window, as it shows.
  struct SplashSpy : QObject {
    WId id = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->objectName() == QLatin1String("GlyphoraSplash") && o->isWidgetType())
        id = static_cast<QWidget*>(o)->internalWinId();
      return false;
    }
  } spy;
  qApp->installEventFilter(&spy);
  // The window manager goes on as soon as the question waits, or after a
  // few seconds whatever happens.
  WindowManagerPause pause{wm};
  pause.Stop();
  ASSERT_TRUE(pause.paused);
  constexpr qint64 kLongestPauseMs = 10000;

  enum { Paused, Resumed, Clicked, Done } stage = Paused;
  int splashLevel = -1, questionLevel = -1;
  bool splashShows = false, clickAnswered = false;
  QElapsedTimer since;
  QTimer watch;  // turns in the question's own loop
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (pause.paused && pause.since.elapsed() > kLongestPauseMs) pause.GoOn();
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || stage == Done) return;
    if (stage == Paused) {  // the question waits: the window manager goes on
      pause.GoOn();
      stage = Resumed;
      since.start();
      return;
    }
    const double dpr = box->devicePixelRatioF();
    if (stage == Resumed) {
      // Once the window manager has framed the question, and Qt has drawn
      // it at the size the X server gives it (the window manager takes the
      // size it was asked for before the pause only after the first map).
      const QRect onScreen = XPlace(box->winId());
      const QSize laidOut = box->size() * dpr;
      const bool settled = Managed(box) && !FrameExtents(box).empty() && box->windowHandle()->isExposed() &&
                           std::abs(onScreen.width() - laidOut.width()) <= 1 &&
                           std::abs(onScreen.height() - laidOut.height()) <= 1;
      if (!settled && since.elapsed() < kBoundMs) return;
      const std::vector<WId> order = Stacking();
      const auto at = std::find(order.begin(), order.end(), spy.id);
      splashLevel = spy.id && at != order.end() ? static_cast<int>(at - order.begin()) : -1;
      questionLevel = Level(order, box);
      splashShows = spy.id && Viewable(spy.id);
      // The user clicks Yes where the screen shows it.
      QAbstractButton* yes = box->button(QMessageBox::Yes);
      const QPoint click = onScreen.topLeft() + (QPointF(yes->mapTo(box, yes->rect().center())) * dpr).toPoint();
      Xdotool(MoveTo(click) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
      stage = Clicked;
      since.start();
      return;
    }
    // The click answers; else, after the bound, the test answers.
    if (since.elapsed() > kBoundMs) {
      box->button(QMessageBox::Yes)->click();
      stage = Done;
    }
  });
  watch.start();

  ResetProgramState();
  ResetPreviewWindow();
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  StartRun();
  ScreenMetrics small = screen_;
  small.widthPx = 799;  // asks "The required resolution is above 640x480, continue anyway?"
  ScreenMetrics::Inject(small);
  editor_ = std::make_unique<Editor>();
  const bool ready = editor_->Form_Load();
  clickAnswered = stage == Clicked;
  watch.stop();
  pause.GoOn();
  qApp->removeEventFilter(&spy);
  ASSERT_NE(stage, Paused) << "no question was asked";
  EXPECT_TRUE(ready);
  ASSERT_GE(questionLevel, 0) << "the window manager did not manage the question";
  EXPECT_FALSE(splashShows) << "the splash is on the screen over the question";
  EXPECT_TRUE(splashLevel < questionLevel) << "the splash at " << splashLevel << ", the question at " << questionLevel;
  EXPECT_TRUE(clickAnswered) << "a click on Yes did not answer the question";
}

// Every form opened through the main window's menus (New Icon, the import
// window on the clipboard's picture, Arbitrary Rotation, 3D Effects Options,
// About) under the window manager: its size hints carry no negative base
// size, New Icon and 3D Effects Options are fixed in size, and once framed
// the window stands wholly within the work area, frame included, with each
// of its buttons in sight when it has the keyboard.  (3D Effects Options,
// fixed and taller than the work area at 200 %, ran under icewm's task bar.)  (Under fluxbox at 200 % the New Icon window came
// out 65534 x 65534 and the program hung; the import window was taller than
// the screen.)
TEST_F(WindowManagerTest, EveryFormFitsTheWorkAreaWithSoundSizeHints) {
  InstallColourForms();
  InstallImportForms();
  InstallGradientForms();
  InstallCanvasForms();
  InstallSystemForms();
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(QColor(30, 120, 200));
  QGuiApplication::clipboard()->setImage(picture);

  struct Form {
    const char* what;
    const char* menu;
    int item;
    bool fixed;
  };
  for (const Form& f : {Form{"New Icon", "Menu_FileSelection", 0, true},
                        Form{"Import from...", "Menu_FileSelection", 8, false},
                        Form{"Arbitrary Rotation", "Menu_EffectsSelection", 7, false},
                        Form{"3D Effects Options", "Menu_EffectsSelection", 30, true},
                        Form{"About", "Menu_HelpSelection", 14, false}}) {
    SCOPED_TRACE(f.what);
    QString hints;
    QStringList unreachable;
    QRect outer, work;
    bool inside = false;
    auto fits = [&](QWidget* form) {
      const std::vector<int> e = FrameExtents(form);
      if (e.empty()) return false;
      const double dpr = form->devicePixelRatioF();
      const int r = int(std::ceil(dpr));
      const QRect w = form->screen()->availableGeometry();
      work = QRect(w.topLeft() * dpr, w.size() * dpr);
      const QRect client(form->geometry().topLeft() * dpr, form->geometry().size() * dpr);
      outer = client.adjusted(-e[0], -e[2], e[1], e[3]);
      inside = work.adjusted(-r, -r, r, r).contains(outer);
      return inside;
    };
    const QString title = LookAtForm([&] { editor_->Action(QString::fromLatin1(f.menu), f.item)->trigger(); }, fits,
                                     [&](QWidget* form) {
                                       hints = WindowProperty(form, "WM_NORMAL_HINTS");
                                       // Each button within the window once it has the keyboard (a form
                                       // larger than the work area scrolls it into sight).
                                       for (QPushButton* b : form->findChildren<QPushButton*>()) {
                                         if (!b->isVisibleTo(form) || !b->isEnabled()) continue;
                                         b->setFocus(Qt::TabFocusReason);
                                         const QRect at(b->mapTo(form, QPoint(0, 0)), b->size());
                                         if (!form->rect().contains(at)) unreachable << b->text();
                                       }
                                     });
    ASSERT_FALSE(title.isNull()) << "no form showed";
    SCOPED_TRACE(title.toStdString() + "\n" + hints.toStdString());
    EXPECT_TRUE(inside) << "the window at " << Where(outer) << ", the work area " << Where(work);
    EXPECT_TRUE(unreachable.isEmpty()) << "buttons out of the window: " << unreachable.join(", ").toStdString();
    const QRegularExpression negativeBase(QStringLiteral("base size: *-|base size: *\\d+ by -"));
    EXPECT_FALSE(hints.contains(negativeBase)) << "a negative base size";
    if (f.fixed) {
      const QRegularExpressionMatch least = QRegularExpression(QStringLiteral("minimum size: (\\d+) by (\\d+)")).match(hints);
      const QRegularExpressionMatch most = QRegularExpression(QStringLiteral("maximum size: (\\d+) by (\\d+)")).match(hints);
      EXPECT_TRUE(least.hasMatch() && most.hasMatch() && least.captured(0).mid(8) == most.captured(0).mid(8))
          << "not fixed in size";
    }
  }
}

// 3D Effects Options as the Effects menu opens it, in the work area the
// window manager leaves (under icewm at 200 % too small for it: the form
// scrolls) and in one it fits: the same first focus, Tab round the same
// controls in the same order, never on the scroll area, each with the
// keyboard in sight and showing that it has it.  (Scrolled, it opened with
// the focus on the scroll area, the check boxes of Shadow and Button
// Effects came after the edge options, and a stop after Cancel showed
// nothing.)
TEST_F(WindowManagerTest, The3DEffectsFormKeepsItsTabRoundWhenItScrolls) {
  InstallGradientForms();
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }))
      << "the window manager did not maximise the window: " << WindowState();
  QAction* open = editor_->Action(QStringLiteral("Menu_EffectsSelection"), 30);
  InjectWorkArea(QRect(0, 0, 8000, 8000));  // room for the whole form
  const TabWalk fits = OpenAndWalkTab(open, "Dialog3D", kBoundMs);
  InjectWorkArea(std::nullopt);
  ASSERT_TRUE(fits.opened && !fits.first.isEmpty()) << "the form did not open with the keyboard";
  ASSERT_FALSE(fits.scrolled);
  const TabWalk real = OpenAndWalkTab(open, "Dialog3D", kBoundMs);
  ASSERT_TRUE(real.opened && !real.first.isEmpty()) << "the form did not open with the keyboard";
  SCOPED_TRACE(real.scrolled ? "scrolled" : "not scrolled");
  EXPECT_EQ(real.first.toStdString(), fits.first.toStdString());
  EXPECT_EQ(real.round.join(' ').toStdString(), fits.round.join(' ').toStdString());
  for (const TabWalk* w : {&fits, &real}) {
    EXPECT_TRUE(w->onScroll.isEmpty()) << "Tab stops on " << w->onScroll.join(' ').toStdString();
    EXPECT_TRUE(w->unseen.isEmpty()) << "out of sight with the keyboard: " << w->unseen.join(' ').toStdString();
    EXPECT_TRUE(w->unframed.isEmpty()) << "stops that show no focus: " << w->unframed.join(' ').toStdString();
  }
}

// Whether the screen shows the part of the window that `w` takes (within
// the window) as the window would paint it now: its own pixels and what
// shows through them.
::testing::AssertionResult ShowsWhatTheWindowPaints(QWidget* w) {
  QWidget* window = w->window();
  const QRect place = QRect(w->mapTo(window, QPoint(0, 0)), w->size()) & window->rect();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QPoint at = window->mapToGlobal(place.topLeft());
  const QImage shown = window->screen()
                           ->grabWindow(0, at.x(), at.y(), place.width(), place.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage now = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
  if (place.isEmpty() || shown.size() != now.size())
    return ::testing::AssertionFailure() << NameOf(w) << " is not on the screen whole";
  int wrong = 0;
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x) wrong += shown.pixel(x, y) != now.pixel(x, y) ? 1 : 0;
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << NameOf(w) << ": " << wrong << " of " << now.width() * now.height()
                                       << " pixels on the screen are not what the window paints";
}

// A menu that closes leaves what lies under it and around it painted: the
// channel tabs on the viewport's bottom and the line above the palette,
// read from the screen after Tools > Rectangle (Alt+T, T) and a second
// pick, and after the Edit menu closed with Esc, with a 32-bit icon opened
// at the start.  (The first pick
// of a tool from the Tools menu left the viewport's colour where the tabs
// and the line had been, until a click on a tab.)
TEST_F(WindowManagerTest, WhatAClosedMenuLayOverIsPaintedAgain) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  // On a scaled screen the screen's grab and the window's own rendering
  // place the device pixels of a control a pixel or two apart: the pixels
  // are compared at 100 %.
  if (qgetenv("QT_SCALE_FACTOR").toDouble() > 1)
    GTEST_SKIP() << "reads the screen pixel for pixel at 100 % (the WindowManagerXvfb100, IcewmXvfb100 and "
                    "FluxboxXvfb100 entries)";
  const QString icon = WriteOneColourIcon(QStringLiteral("a.ico"), RGB(200, 60, 40), 32, 32);
  Start({icon});
  Editor& e = *editor_;
  ASSERT_EQ(W().Icon().BitCount, 32);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true) && XFocus() == e.winId(); }))
      << "the main window never had the keyboard: " << WindowState();
  ASSERT_TRUE(e.TabStripXP->isVisible());
  auto menuOpen = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; };
  auto expectPainted = [&](const char* after) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(WindowManagerDid([&] { return !menuOpen(); })) << "the menu stayed open";
    // The repaints the closed menu asks for come from the X server.
    QApplication::sync();
    for (QWidget* w : std::initializer_list<QWidget*>{e.TabStripXP, e.FrameBottom})
      EXPECT_TRUE(ShowsWhatTheWindowPaints(w));
  };
  expectPainted("before any menu");
  auto pick = [&](int tool) {
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("alt+t")}), 0);
    ASSERT_TRUE(WindowManagerDid(menuOpen)) << "Alt+T opened no menu";
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("t")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return W().CurrentTool == tool && !menuOpen(); })) << "no tool was chosen";
  };
  ASSERT_NO_FATAL_FAILURE(pick(kToolRectangle));
  expectPainted("Tools > Rectangle");
  ASSERT_NO_FATAL_FAILURE(pick(kToolRectangle));
  expectPainted("Tools > Rectangle again");

  ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("alt+e")}), 0);
  ASSERT_TRUE(WindowManagerDid(menuOpen)) << "Alt+E opened no menu";
  ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("Escape")}), 0);
  expectPainted("the Edit menu closed with Esc");
}

// The closed size and depth lists show each entry whole, beside their
// drop-down buttons and inside the status column, at the screen's scale
// (the entries run at 100, 125, 150 and 200 %), in a face still readable.
// ("32-bit Colors(XP)" showed as "32-bit Colo", the button over its last
// letter.)
TEST_F(WindowManagerTest, TheClosedListsShowTheirWholeText) {
  Start();
  Editor& e = *editor_;
  for (QComboBox* box : {e.ComboSize, e.ComboColor}) {
    SCOPED_TRACE(NameOf(box));
    EXPECT_TRUE(e.Pic_StatusArea->rect().contains(box->geometry()));
    EXPECT_GE(box->font().pointSizeF(), 6.5);
    for (int i = 0; i < box->count(); ++i) {
      QStyleOptionComboBox option;
      option.initFrom(box);
      option.currentText = box->itemText(i);
      const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
      const QRect button = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
      EXPECT_LE(box->fontMetrics().horizontalAdvance(option.currentText) + 2, text.width())
          << option.currentText.toStdString() << " in " << text.width() << " pixels";
      EXPECT_FALSE(text.intersects(button));
      EXPECT_TRUE(box->rect().contains(text) && box->rect().contains(button));
    }
  }
}

// A turn of the mouse wheel over a closed size or depth list is no choice.
// a.ico (32 x 32 at 32 bits, a half-transparent band) open, the pointer
// resting on each closed list and the wheel turned a notch up and a notch
// down, before any pick and again once a pick from each open list has left
// the list with the keyboard: the size, the depth, every pixel and its
// alpha, the Undo counter and the lists' entries stay as they were.  A
// pick from the open list with the mouse is applied once: one undo level,
// the size or depth chosen.  (A notch resampled the icon to 16 x 16 or
// 40 x 40, or converted it to true colours, at once.)
TEST_F(WindowManagerTest, AWheelNotchOverAClosedListIsNoChoice) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  const QString icon = WriteOneColourIcon(QStringLiteral("a.ico"), RGB(40, 90, 200), 32, 32);
  for (int y = 12; y < 20; ++y)
    for (int x = 0; x < 32; ++x) W().Pic_TempXP.SetPixel(x, y, RGB(128, 128, 128));
  ASSERT_TRUE(SaveIconFile(icon));
  Start({icon});
  Editor& e = *editor_;
  Workspace& w = W();
  ASSERT_EQ(w.Icon().BitCount, 32);
  ASSERT_EQ(w.Pic_TempXP.Point(5, 15), RGB(128, 128, 128)) << "no half-transparent band";
  ASSERT_TRUE(WindowManagerDid([&] { return XFocus() == e.winId() && e.isActiveWindow(); }))
      << "the main window never had the keyboard";
  int channelAsked = 0;
  Dialog5Runner() = [&] {
    Dialog5 d(&e);
    ++channelAsked;
    d.Option1[0]->click();  // the colour channel
    d.OKButton->click();
  };
  EventCount wheels(QEvent::Wheel);
  for (QComboBox* box : {e.ComboSize, e.ComboColor}) box->installEventFilter(&wheels);
  auto undoCounter = [&] { return e.LabelUndo[0]->text().section(' ', 1).toInt(); };
  auto state = [&] {
    return QStringLiteral("%1 x %2 at %3 bits, lists %4 / %5")
        .arg(w.Icon().Width).arg(w.Icon().Height).arg(w.Icon().BitCount)
        .arg(e.ComboSize->currentText(), e.ComboColor->currentText())
        .toStdString();
  };
  auto pictures = [&] { return std::vector<QImage>{w.Pic_Image.Image(), w.Pic_Mask.Image(), w.Pic_TempXP.Image()}; };
  auto middleOf = [](QWidget* box) { return ScreenPixel(box, box->rect().center()); };

  // One notch up (button 4) and one down (5) with the pointer on the list.
  auto turnWheelOver = [&](QComboBox* box) {
    SCOPED_TRACE(NameOf(box));
    ASSERT_EQ(Xdotool(MoveTo(middleOf(box))), 0);
    for (const char* button : {"4", "5"}) {
      const std::string before = state();
      const std::vector<QImage> picturesBefore = pictures();
      const auto changedBefore = w.File().Changed;
      const int undoBefore = undoCounter();
      const int seen = wheels.n;
      ASSERT_EQ(Xdotool({QStringLiteral("click"), QString::fromLatin1(button)}), 0);
      ASSERT_TRUE(WindowManagerDid([&] { return wheels.n > seen; })) << "the wheel did not reach the list";
      QApplication::processEvents();
      EXPECT_EQ(state(), before) << "button " << button;
      EXPECT_TRUE(pictures() == picturesBefore) << "button " << button << " changed the picture";
      EXPECT_EQ(w.File().Changed, changedBefore) << "button " << button;
      EXPECT_EQ(undoCounter(), undoBefore) << "button " << button << " took an undo level";
    }
    EXPECT_EQ(channelAsked, 0) << "a notch asked for the channel";
  };
  // Entry `index` chosen from the open list with the mouse: a click on the
  // closed list opens it, a click on the entry chooses it.
  auto pick = [&](QComboBox* box, int index) {
    SCOPED_TRACE(NameOf(box));
    const int undo = undoCounter();
    ASSERT_EQ(Xdotool(MoveTo(middleOf(box))), 0);
    ASSERT_EQ(Xdotool({QStringLiteral("click"), QStringLiteral("1")}), 0);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(WindowManagerDid([&] { return list->isVisible(); })) << "the list did not open";
    const QRect entry = list->visualRect(list->model()->index(index, 0));
    ASSERT_EQ(Xdotool(MoveTo(ScreenPixel(list->viewport(), entry.center()))), 0);
    ASSERT_EQ(Xdotool({QStringLiteral("click"), QStringLiteral("1")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return !list->isVisible() && box->currentIndex() == index; }))
        << "the entry was not chosen";
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(undoCounter(), undo + 1) << "not applied once";
    EXPECT_TRUE(box->hasFocus()) << "the pick left the keyboard elsewhere";
  };

  for (QComboBox* box : {e.ComboSize, e.ComboColor}) {
    ASSERT_FALSE(box->hasFocus()) << NameOf(box);
    ASSERT_NO_FATAL_FAILURE(turnWheelOver(box));
  }

  ASSERT_NO_FATAL_FAILURE(pick(e.ComboSize, 3));
  EXPECT_EQ(state(), "48 x 48 at 32 bits, lists 48x48 / 32-bit Colors(XP)");
  ASSERT_NO_FATAL_FAILURE(turnWheelOver(e.ComboSize));

  ASSERT_NO_FATAL_FAILURE(pick(e.ComboColor, 3));
  EXPECT_EQ(channelAsked, 1);
  EXPECT_EQ(state(), "48 x 48 at 24 bits, lists 48x48 / True Colors");
  channelAsked = 0;
  for (QComboBox* box : {e.ComboColor, e.ComboSize}) ASSERT_NO_FATAL_FAILURE(turnWheelOver(box));
}

// Every Tab stop of the main window is a control the user sees: Tab
// walked round the window from the canvas reaches only controls that a
// click at their middle reaches, and a click on the R slider leaves the
// keyboard with no covered box: "255" and Enter typed then change no value
// box.  (On a screen smaller than the least layout, 1024 x 768 at 150 %,
// the status column covers the palette's R, G and B boxes and its "#"
// button: Tab reached them, and the slider's click put the keyboard in the
// R box, unseen.)
TEST_F(WindowManagerTest, EveryTabStopIsInSight) {
  ASSERT_NO_FATAL_FAILURE(StartMaximisedWith32BitIcon());
  Editor& e = *editor_;
  ASSERT_TRUE(WindowManagerDid([&] { return XFocus() == e.winId() && e.isActiveWindow(); }))
      << "the main window never had the keyboard";
  QWidget* central = e.centralWidget();
  auto inSight = [&](QWidget* w) {
    const QRect r = InWindow(w, central) & central->rect();
    if (r.isEmpty()) return false;
    QWidget* at = central->childAt(r.center());
    return at == w || w->isAncestorOf(at);
  };
  e.Pic_Edit->setFocus();
  QWidget* first = QApplication::focusWidget();
  ASSERT_EQ(first, e.Pic_Edit);
  QStringList round, unseen;
  for (int i = 0; i < 200; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* at = QApplication::focusWidget();
    if (!at || at == first) break;
    round << QString::fromStdString(NameOf(at));
    if (central->isAncestorOf(at) && !inSight(at)) unseen << QString::fromStdString(NameOf(at));
  }
  EXPECT_TRUE(unseen.isEmpty()) << "out of sight: " << unseen.join(QStringLiteral(", ")).toStdString()
                                << "; the round: " << round.join(QLatin1Char(' ')).toStdString();

  QSlider* red = e.SliderRGB.at(0);
  ASSERT_TRUE(inSight(red));
  ClickMiddle(red);
  QApplication::processEvents();
  QWidget* keys = QApplication::focusWidget();
  ASSERT_TRUE(keys);
  EXPECT_TRUE(!central->isAncestorOf(keys) || inSight(keys)) << "the keyboard is with " << NameOf(keys);
  std::map<int, QString> before;
  for (const auto& [k, box] : e.TextRGB) before[k] = box->text();
  QTest::keyClicks(keys, QStringLiteral("255"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  for (const auto& [k, box] : e.TextRGB)
    if (!inSight(box) && box->isVisible())
      EXPECT_EQ(box->text(), before[k]) << NameOf(box) << " took the keys unseen";
}

// A window restored on a small screen (640 x 480 under icewm, the
// SmallScreenIcewm100 entry: the window is narrower and shorter than its
// least layout, and the colour panel reaches past the client area): no
// Tab stop of the client area lies out of sight, and after a real click on
// the visible part of the R slider, "255", Enter, "200", Enter typed at
// the X keyboard change no value box out of sight: a pixel drawn with the
// Pencil then and saved reads, by Pillow, the colour the window shows.
// (The boxes past the client area's right edge took the digits: R and G
// changed unseen.)
TEST_F(WindowManagerTest, NoControlPastTheClientAreaTakesTheKeyboard) {
  REQUIRE_OUTSIDE(Outside::Wmctrl, Outside::Xdotool, Outside::Pillow);
  Start();
  Editor& e = *editor_;
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); })) << WindowState();
  ASSERT_EQ(Wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  // (Qt's place of the window agrees with the X server's once it stands at
  // its normal place: the pointer goes where Qt maps a control to.)
  ASSERT_TRUE(WindowManagerDid(
      [&] { return Framed(false) && AtNormalPlace() && XFocus() == e.winId() && e.isActiveWindow(); }))
      << WindowState();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QWidget* central = e.centralWidget();
  SCOPED_TRACE(testing::Message() << "client area " << central->width() << " x " << central->height());
  std::map<int, QString> unseen;  // the boxes out of sight, with their texts
  for (const auto& [k, box] : e.TextRGB)
    if (box->isVisible() && !WholeInSight(e, box)) unseen[k] = box->text();
  if (unseen.empty()) GTEST_SKIP() << "every value box is in sight: a screen of 640 x 480 (SmallScreenIcewm100)";

  QStringList outOfSight;
  for (QWidget* stop : TabRound(e))
    if (central->isAncestorOf(stop) && !WholeInSight(e, stop)) outOfSight << QString::fromStdString(NameOf(stop));
  EXPECT_TRUE(outOfSight.isEmpty()) << "Tab stops out of sight: " << outOfSight.join(' ').toStdString();

  // The middle of what shows of the R slider along its middle line (the
  // status column covers the rest).
  QSlider* red = e.SliderRGB.at(0);
  const QRect place = InWindow(red, central);
  std::vector<QPoint> shows;
  for (int x = place.left(); x <= place.right(); ++x) {
    const QPoint p(x, place.center().y());
    QWidget* at = central->rect().contains(p) ? central->childAt(p) : nullptr;
    if (at == red || red->isAncestorOf(at)) shows.push_back(p);
  }
  ASSERT_FALSE(shows.empty()) << "no part of the R slider shows";
  EventCount releases(QEvent::MouseButtonRelease);
  red->installEventFilter(&releases);
  ASSERT_EQ(Xdotool(MoveTo(ScreenPixel(central, shows[shows.size() / 2]))), 0);
  ASSERT_EQ(Xdotool({QStringLiteral("click"), QStringLiteral("1")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return releases.n > 0; })) << "the click did not reach the slider";
  for (const char* typed : {"255", "200"}) {
    ASSERT_EQ(Xdotool({QStringLiteral("type"), QString::fromLatin1(typed)}), 0);
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}), 0);
  }
  // The keys have come once the X server and the program are through with
  // them.
  QApplication::sync();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  for (const auto& [k, text] : unseen) EXPECT_EQ(e.TextRGB.at(k)->text(), text) << NameOf(e.TextRGB.at(k)) << " took the keys unseen";

  // The pixel drawn now has, in each channel whose box is out of sight,
  // the value that box showed before the keys.
  PencilStroke(e, 3);
  const QString saved = Home() + "/shown.ico";
  ASSERT_TRUE(SaveIconFile(saved));
  const QString pixel = PillowPixel(saved, 4, 3);
  ASSERT_EQ(pixel.size(), 8) << pixel.toStdString();
  for (const auto& [k, text] : unseen)
    if (k < 3)
      EXPECT_EQ(QString::number(pixel.mid(2 * k, 2).toInt(nullptr, 16)), text)
          << NameOf(e.TextRGB.at(k)) << ": the saved pixel " << pixel.toStdString() << " is not what the box shows";
}

// New Icon by the keyboard alone, through the X server as the user types:
// Ctrl+N, then Tab goes round the sizes, "Custom Size", the colours and the
// buttons (it never reached the sizes or the colours again once on "Custom
// Size"), and the arrow keys choose a depth and a size that Return makes
// (the start's icon is 32 x 32 at 24 bits).
TEST_F(WindowManagerTest, NewIconIsChosenByKeysAlone) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Managed(editor_.get()) && XFocus() == editor_->winId(); }))
      << "the main window never had the keyboard";
  QStringList round;
  int bits = 0, width = 0;
  bool shown = false, ran = false;
  FormNewIconRunner() = [&] {
    struct Ran {
      bool& ran;
      ~Ran() { ran = true; }
    } mark{ran};
    FormNewIcon d(editor_.get());
    d.show();
    shown = true;
    ASSERT_TRUE(WindowManagerDid([&] { return Managed(&d) && XFocus() == d.winId() && d.isActiveWindow(); }))
        << "New Icon never had the keyboard";
    auto key = [&](const char* name, const std::function<bool()>& done) {
      QWidget* before = QApplication::focusWidget();
      const int bitsBefore = d.NewBitCount, widthBefore = d.NewWidth;
      if (Xdotool({QStringLiteral("key"), QString::fromLatin1(name)}) != 0) return false;
      return WindowManagerDid([&] {
        return done ? done()
                    : QApplication::focusWidget() != before || d.NewBitCount != bitsBefore || d.NewWidth != widthBefore;
      });
    };
    // Tab round from the first stop back to it.
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 12 && first; ++i) {
      round << QApplication::focusWidget()->objectName();
      ASSERT_TRUE(key("Tab", nullptr)) << "Tab moved nothing";
      if (QApplication::focusWidget() == first) break;
    }
    auto tabTo = [&](QWidget* to) {
      for (int i = 0; i < 12 && QApplication::focusWidget() != to; ++i)
        if (!key("Tab", nullptr)) return false;
      return QApplication::focusWidget() == to;
    };
    ASSERT_TRUE(tabTo(d.OptionColor[3]));
    ASSERT_TRUE(key("Up", [&] { return d.OptionColor[2]->isChecked(); }));
    bits = d.NewBitCount;
    ASSERT_TRUE(tabTo(d.OptionSize[1]));
    ASSERT_TRUE(key("Down", [&] { return d.OptionSize[2]->isChecked(); }));
    width = d.NewWidth;
    ASSERT_TRUE(key("Return", [&] { return !d.isVisible(); }));
  };
  ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")}), 0);
  WindowManagerDid([&] { return ran; });
  ASSERT_TRUE(shown) << "Ctrl+N did not open New Icon";
  FormNewIconRunner() = nullptr;
  // The round from the chosen size on.
  const qsizetype at = round.indexOf(QStringLiteral("OptionSize_1"));
  if (at > 0) round = round.mid(at) + round.mid(0, at);
  EXPECT_EQ(round.join(' ').toStdString(), "OptionSize_1 OptionSize_7 OptionColor_3 Command1_0 Command1_1 Command1_2");
  EXPECT_EQ(bits, 8);
  EXPECT_EQ(width, 40);
  EXPECT_TRUE(WindowManagerDid([] { return W().Icon().Width == 40 && W().Icon().BitCount == 8; }))
      << "the icon is " << W().Icon().Width << " x " << W().Icon().Height << " at " << W().Icon().BitCount << " bits";
}

// Save As (F2) over the icon's own file through the real file dialog,
// Enter, and Yes to "... already exists. Do you want to replace it?": the
// file is written and, every round, the keyboard is back with the main
// window: the X focus is on it and Alt+F opens the File menu.  (Under
// openbox the question and the dialog gone in one turn left the keyboard on
// a window of openbox's own in about a third of the rounds, and no key
// reached the program until a click.)
TEST_F(WindowManagerTest, TheKeyboardComesBackAfterSaveAsReplacesTheFile) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  const QString icon = WriteOneColourIcon(QStringLiteral("a.ico"), RGB(200, 40, 40), 32);
  Start({icon});
  QtPrompter boxes;  // the program's own message boxes and file dialogs
  PrompterScope boxesScope{boxes};
  QtDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  const WId main = editor_->winId();
  auto keyboardWithMain = [&] { return XFocus() == main; };
  ASSERT_TRUE(WindowManagerDid(keyboardWithMain)) << "the main window never had the keyboard";
  QMenu* fileMenu = editor_->Menus.at(QStringLiteral("Menu_File"));
  const QString title = QStringLiteral("Save As : a.ico ( No.1 )");
  KeyAnswers answers;
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    WriteFileBytes(icon, "not saved yet");
    answers.Expect({IsFileDialog, {QStringLiteral("Return")}});
    answers.Expect({IsBox(title), {QStringLiteral("y")}});
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("F2")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] {
      return answers.AllAnswered() && !QApplication::activeModalWidget() &&
             WholeFile(icon).startsWith(QByteArray("\0\0\1\0", 4));
    })) << "Save As did not replace the file";
    ASSERT_TRUE(WindowManagerDid(keyboardWithMain))
        << "the keyboard is with window " << XFocus() << ", not with the main window " << main;
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("alt+f")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return QApplication::activePopupWidget() == fileMenu; }))
        << "Alt+F did not open the File menu";
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}), 0);
    ASSERT_TRUE(WindowManagerDid([] { return !QApplication::activePopupWidget(); }));
  }
}

// Ctrl+Q over an edited icon, and No to "The icons listed have not been
// saved.  Quit anyway?": the program stays, the preview stands where it
// stood (its home place), and the keyboard is back with the main window, so
// that Ctrl+Q asks again, round after round.  (Under openbox the preview
// came back at the screen's top left, over the menu bar, and Ctrl+Q did
// nothing until the main window was clicked.)
TEST_F(WindowManagerTest, NoToTheExitQuestionKeepsThePreviewAndTheKeyboard) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  StartWithAClearedIcon();
  Dialog1* preview = editor_->PreviewDialog;
  const WId main = editor_->winId();
  const QRect place = XPlace(preview->winId());
  KeyAnswers answers;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    answers.Expect({IsBox(kQuitTitle), {QStringLiteral("Return")}});  // No is preselected
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return answers.AllAnswered() && !QApplication::activeModalWidget(); }))
        << "Ctrl+Q did not ask";
    ASSERT_TRUE(editor_->isVisible() && W().File().Changed) << "the program did not stay as it was";
    // The pointer goes back over the canvas, as the user's does.
    const QPoint canvas = ScreenPixel(editor_->Pic_Edit, editor_->Pic_Edit->rect().center());
    ASSERT_EQ(Xdotool(MoveTo(canvas + QPoint(round, 0))), 0);
    ASSERT_EQ(Xdotool(MoveTo(canvas + QPoint(round, 12))), 0);
    ExpectPreviewAt(place);
    ASSERT_TRUE(WindowManagerDid([&] { return XFocus() == main; }))
        << "the keyboard is with window " << XFocus() << ", not with the main window " << main;
  }
}

// A slow window manager, stopped from before Ctrl+Q until the program has
// answered No to "... Quit anyway?" and shown the preview again, or
// stopped once the question is on the screen, from the answer No until
// half a second or two seconds later: the preview comes back at its home
// place, and the place the program keeps is its own, so that the preview
// stays there when it is drawn again (Undo).  A drag of its title bar with
// the real pointer is the user's move: the preview stays where it was
// dragged when it is drawn again, and No sends it home.  (The places the
// window system reported while the late window manager mapped and framed
// the window were taken for the user's move, and the next drawing of the
// preview put it there: a frame's width off its place, or at the screen's
// top left over the menu bar.  Stopped while the question was up, openbox
// framed the new preview at the screen's top left, then put it home; the
// program took a report of the preview in the frame still at the top left
// for a window off the work area and asked for the top left: the preview
// stood over the File and Edit menus in a round or more of eight.)
TEST_F(WindowManagerTest, NoToTheExitQuestionKeepsThePreviewWhenTheWindowManagerIsLate) {
  const pid_t wm = WindowManagerPid();
  if (wm <= 0) GTEST_SKIP() << "needs the window manager's process id (scripts/with-wm.sh)";
  REQUIRE_OUTSIDE(Outside::Xdotool);
  StartWithAClearedIcon();
  Dialog1* preview = editor_->PreviewDialog;
  const QRect home = XPlace(preview->winId());
  const QPoint homeKept = KeptPreviewPlace();

  // The window manager stopped from before Ctrl+Q, while it has nothing
  // to do (stopped in the middle of its work it may hold the X server for
  // itself), and going on once the program has shown the preview again;
  // the question, which it has not shown, answered No as soon as it waits.
  WindowManagerPause pause{wm};
  int answered = 0;
  QTimer answerNo;  // turns in the question's own loop
  answerNo.setInterval(20);
  QObject::connect(&answerNo, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->windowTitle() != kQuitTitle) return;
    box->button(QMessageBox::No)->click();
    ++answered;
  });
  auto noWhileTheWindowManagerIsLate = [&] {
    answerNo.start();
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(testing::Message() << "round " << round);
      KeyboardWithMain();
      const int asked = answered + 1;
      pause.Stop();
      ASSERT_TRUE(pause.paused) << "the window manager did not stop";
      ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+q")}), 0);
      ASSERT_TRUE(WindowManagerDid([&] {
        return answered == asked && !QApplication::activeModalWidget() && preview->isVisible();
      })) << "No did not bring the preview back";
      QApplication::processEvents();  // the program's requests reach the X server
      pause.GoOn();
      ASSERT_TRUE(editor_->isVisible() && W().File().Changed) << "the program did not stay as it was";
      ExpectPreviewAt(home);
      DrawnAgainAt(home, homeKept);
    }
    answerNo.stop();
  };
  noWhileTheWindowManagerIsLate();

  // The window manager stopped once it has shown the question and given it
  // the keyboard, just before the answer No (Return), and going on half a
  // second or two seconds later, round after round.  The program handles
  // what the window system reports as it comes, as it does when it waits
  // for the user (an outside program's look at the screen first would
  // leave the window manager done meanwhile).
  KeyAnswers answers;
  int round = 0;
  for (const int lateMs : {500, 2000, 500, 2000, 500, 2000, 500, 500}) {
    SCOPED_TRACE(testing::Message() << "round " << ++round << " stopped while it asks, " << lateMs << " ms late");
    NoToTheExitQuestion(answers, [&] { pause.StopFor(lateMs); });
    ASSERT_TRUE(pause.paused) << "the window manager did not stop";
    TurnUntil([&] { return pause.since.elapsed() >= lateMs; }, kBoundMs);
    pause.GoOn();
    ASSERT_TRUE(WindowManagerDid([&] { return preview->windowHandle() && preview->windowHandle()->isExposed(); }))
        << "the preview was not shown";
    ExpectPreviewAt(home);
    DrawnAgainAt(home, homeKept);
  }

  // A report of a place where the frame is not, as Qt makes of a step of
  // a window manager's framing that it handles late (fluxbox puts the
  // window a pixel high inside its frame for a moment, and Qt took the
  // frame for moved a pixel): the frame stayed, and so does the preview.
  const QPoint before = preview->pos();
  ReportPlace(preview, home.topLeft() - QPoint(30, 40));
  ASSERT_TRUE(WindowManagerDid([&] { return preview->pos() != before; })) << "the report did not reach the preview";
  DrawnAgainAt(home, homeKept);

  // The user drags the preview by its title bar: it stays where it was
  // dragged when it is drawn again, and No sends it home.
  const QRect dragged = DragThePreview(QPoint(-300, 160));
  ExpectPreviewAt(dragged);
  DrawnAgainAt(dragged, KeptPlaceOf(dragged));
  noWhileTheWindowManagerIsLate();
}

// After No to the exit question the user drags the preview by its title
// bar with the real pointer: it stays where it was dragged when it is
// drawn again and through a switch of slot and back, until the next No
// sends it home; round after round.  (Under fluxbox at 200 % No left the
// preview a screen pixel off its home place now and then, which is no
// pixel of the program's; the program asked for its home again and waited
// for a move that never came, taking the drag for it: the next drawing put
// the preview back home.)
TEST_F(WindowManagerTest, ADragOfThePreviewAfterNoIsKept) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  StartWithAClearedIcon(true);
  Dialog1* preview = editor_->PreviewDialog;
  const QRect home = XPlace(preview->winId());
  const int current = W().CurIndex;
  const int other = current == 0 ? 1 : 0;
  KeyAnswers answers;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    NoToTheExitQuestion(answers);
    ExpectPreviewAt(home);
    const QRect dragged = DragThePreview(QPoint(-200 - 40 * round, 100 + 30 * round));
    const QPoint kept = KeptPlaceOf(dragged);
    DrawnAgainAt(dragged, kept);
    for (int slot : {other, current}) {
      ClickMiddle(editor_->ImageIcon[slot]);
      ASSERT_TRUE(WindowManagerDid([&] { return W().CurIndex == slot && preview->isVisible(); }));
      ExpectPreviewAt(dragged);
    }
    DrawnAgainAt(dragged, kept);
  }
}

// A desktop's panel along the top or the left edge of the screen, up
// before the program starts or put up as it starts: every window the
// program shows stands whole within the work area the panel leaves, its
// title bar in reach of the pointer: the main window (maximised at the
// start), the preview, the question of Ctrl+N over an edited icon
// (centred over the main window, as it stands without a panel) and 3D
// Effects Options from the Effects menu (at 200 % taller than the work
// area, at a place of its own above the screen's top).  (The question
// stood at the work area's top left corner over the main window's menu
// bar, under fluxbox with its title bar under the panel; 3D Effects
// Options and the preview, each now and then, with the title bar under the
// panel.)
TEST_F(WindowManagerTest, EveryWindowStandsWholeBesideAPanel) {
  REQUIRE_OUTSIDE(Outside::Xdotool);
  InstallGradientForms();
  const QRect whole = XWorkArea();
  ASSERT_FALSE(whole.isEmpty()) << "the window manager gives no work area";
  struct Desktop {
    const char* what;
    Edge edge;
    bool before;  // up before the program starts
  };
  for (const Desktop& d : {Desktop{"a panel along the top, up before the start", Edge::Top, true},
                           Desktop{"a panel along the left, up before the start", Edge::Left, true},
                           Desktop{"a panel along the top, put up as the program starts", Edge::Top, false},
                           Desktop{"a panel along the left, put up as the program starts", Edge::Left, false}}) {
    SCOPED_TRACE(d.what);
    const QRect work = d.edge == Edge::Top ? whole.adjusted(0, kPanel, 0, 0) : whole.adjusted(kPanel, 0, 0, 0);
    std::optional<Panel> panel(std::in_place, d.edge, kPanel);
    auto panelTaken = [&] { return XWorkArea() == work; };
    if (d.before) ASSERT_TRUE(WindowManagerDid(panelTaken)) << "the work area is " << Where(XWorkArea());
    StartWithAClearedIcon();
    ASSERT_TRUE(WindowManagerDid(panelTaken)) << "the work area is " << Where(XWorkArea());
    // Whole within the work area (a maximised window by its client area
    // and title bar, the frame's top less a border as wide as the side's:
    // a window manager may keep the borders off the screen).
    auto whereItStands = [&](QWidget* w) {
      const std::vector<int> e = FrameExtents(w);
      if (e.empty() || !Managed(w)) return QRect();
      return w->isMaximized() ? XPlace(w->winId()).adjusted(0, e[0] - e[2], 0, 0) : XFrame(w);
    };
    auto standsWhole = [&](QWidget* w, QRect* at) {
      *at = whereItStands(w);
      return !at->isEmpty() && work.contains(*at);
    };
    QRect at;
    EXPECT_TRUE(WindowManagerDid([&] { return standsWhole(editor_.get(), &at); }))
        << "the main window at " << Where(at) << ", the work area " << Where(work);
    Dialog1* preview = editor_->PreviewDialog;
    EXPECT_TRUE(WindowManagerDid([&] { return preview->isVisible() && standsWhole(preview, &at); }))
        << "the preview at " << Where(at) << ", the work area " << Where(work);

    // The question, centred over the main window: its middle within a
    // frame's width and height of the main window's, as without a panel.
    const QString question = QStringLiteral("Icon has changed.");
    QRect main, asked;
    auto centred = [&](QWidget* box) {
      const std::vector<int> e = FrameExtents(box);
      main = XPlace(editor_->winId());
      const QPoint off = XPlace(box->winId()).center() - main.center();
      const int r = 2 * int(std::ceil(box->devicePixelRatioF()));
      return !e.empty() && std::abs(off.x()) <= e[0] + e[1] + r && std::abs(off.y()) <= e[2] + e[3] + r;
    };
    bool wholeAsked = false, centredAsked = false;
    KeyAnswers answers;
    answers.Expect({IsBox(question), {QStringLiteral("n")}, {}, [&](QWidget* box) {
                      wholeAsked = standsWhole(box, &asked);
                      centredAsked = centred(box);
                      return wholeAsked && centredAsked;
                    }});
    KeyboardWithMain();
    ASSERT_EQ(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")}), 0);
    ASSERT_TRUE(WindowManagerDid([&] { return answers.AllAnswered() && !QApplication::activeModalWidget(); }))
        << "Ctrl+N did not ask";
    EXPECT_TRUE(wholeAsked) << "the question at " << Where(asked) << ", the work area " << Where(work);
    EXPECT_TRUE(centredAsked) << "the question at " << Where(asked) << ", the main window's client area at "
                              << Where(main);

    QRect form;
    const QString title = LookAtForm([&] { editor_->Action(QStringLiteral("Menu_EffectsSelection"), 30)->trigger(); },
                                     [&](QWidget* f) { return standsWhole(f, &form); });
    ASSERT_FALSE(title.isNull()) << "3D Effects Options did not open";
    EXPECT_TRUE(work.contains(form)) << title.toStdString() << " at " << Where(form) << ", the work area "
                                     << Where(work);

    End();
    panel.reset();
    ASSERT_TRUE(WindowManagerDid([&] { return XWorkArea() == whole; })) << "the panel's room stayed";
  }
}

// An animation with nothing unsaved that another program rewrote while the
// run was killed: the restore reopens it as it is now, and its builder
// opens once the main window is on the screen, as for an animation named
// on the command line; the preview shows above the main window, never
// before it, and stays above once the builder is closed.
TEST_F(WindowManagerTest, TheBuilderOfAnAnimationTheRestoreReopensOpensOverTheShownWindow) {
  const auto animation = [](Rgb first) {
    const QByteArray other = WholeFile(WriteOneColourIcon(QStringLiteral("f2.ico"), RGB(200, 0, 0)));
    return BuildAniFile({WholeFile(WriteOneColourIcon(QStringLiteral("f1.ico"), first)), other}, {10, 10}, 3, 4);
  };
  const QString ani = Home() + "/walk.ani";
  WriteFileBytes(ani, animation(RGB(0, 160, 0)));
  FormAniRunner() = nullptr;  // the builder loads and closes at once
  Start();
  OpenGivenFile(Home() + "/", QStringLiteral("walk.ani"));
  ASSERT_EQ(W().Icon().Kind, 2);
  ASSERT_FALSE(W().File().Changed);
  QApplication::processEvents();
  EndMainWindow(editor_);  // no exit: the run ended as in a kill
  WriteFileBytes(ani, animation(RGB(0, 0, 160)));  // another program

  struct Seen {
    bool windowShown = false, previewAbove = false;
  };
  std::vector<Seen> seen;
  FormAniRunner() = [&](FormAni& d) {
    Seen s;
    s.windowShown = MainWindow() && MainWindow()->isVisible();
    Dialog1* preview = MainWindow() ? MainWindow()->findChild<Dialog1*>() : nullptr;
    d.show();
    s.previewAbove = preview && WindowManagerDid([&] {
                       const std::vector<WId> st = Stacking();
                       return preview->isVisible() && Managed(preview) && Managed(&d) && Managed(MainWindow()) &&
                              Level(st, preview) > Level(st, MainWindow());
                     });
    seen.push_back(s);
  };
  Start();  // the restore question answered Yes
  FormAniRunner() = nullptr;
  ASSERT_EQ(seen.size(), 1u) << "the builder did not open once";
  EXPECT_TRUE(seen[0].windowShown) << "the builder opened before the main window showed";
  EXPECT_TRUE(seen[0].previewAbove) << "the preview is not above the main window beside the builder";
  EXPECT_EQ(W().File().FileName.toStdString(), "walk.ani");
  EXPECT_EQ(W().Pic_Image.Point(20, 20), RGB(0, 0, 160)) << "the slot does not show the animation as it is now";
  Dialog1* preview = editor_->PreviewDialog;
  EXPECT_TRUE(WindowManagerDid([&] {
    const std::vector<WId> st = Stacking();
    return preview->isVisible() && Level(st, preview) > Level(st, editor_.get());
  })) << "the preview is below the main window after the builder";
}

}  // namespace
}  // namespace gly
