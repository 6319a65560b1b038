#include "platform/XWindowState.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace gly {

namespace {

xcb_connection_t* XConnection() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name, size_t length) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(length), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

void SkipTaskbarAndPager(QWindow* window) {
  xcb_connection_t* c = XConnection();
  if (!c || !window) return;
  static const char stateName[] = "_NET_WM_STATE", taskbarName[] = "_NET_WM_STATE_SKIP_TASKBAR",
                    pagerName[] = "_NET_WM_STATE_SKIP_PAGER";
  static const xcb_atom_t state = Atom(c, stateName, sizeof stateName - 1);
  static const xcb_atom_t taskbar = Atom(c, taskbarName, sizeof taskbarName - 1);
  static const xcb_atom_t pager = Atom(c, pagerName, sizeof pagerName - 1);
  if (state == XCB_ATOM_NONE || taskbar == XCB_ATOM_NONE || pager == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // The states the property holds already stay.
  std::vector<xcb_atom_t> atoms;
  if (xcb_get_property_reply_t* reply =
          xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  for (const xcb_atom_t a : {taskbar, pager})
    if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()),
                      atoms.data());
  xcb_flush(c);
}

std::optional<ScreenPlace> PlaceOnScreen(QWindow* window) {
  xcb_connection_t* c = XConnection();
  if (!c || !window || !window->handle()) return std::nullopt;
  // Up the tree to the child of the root window.  (The depth is bounded:
  // a window manager nests a window a few levels deep.)
  const auto id = static_cast<xcb_window_t>(window->winId());
  auto top = id;
  for (int depth = 0; depth < 64; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
    if (!tree) return std::nullopt;
    const xcb_window_t parent = tree->parent, root = tree->root;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) {
      // A child of the root window: its place is the top left of its
      // border, in the root window's (the screen's) pixels.  Both questions
      // go out before either answer is awaited: one round trip.
      const xcb_get_geometry_cookie_t asked = xcb_get_geometry(c, top);
      const xcb_translate_coordinates_cookie_t askedOwn = xcb_translate_coordinates(c, id, root, 0, 0);
      xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, asked, nullptr);
      xcb_translate_coordinates_reply_t* own = xcb_translate_coordinates_reply(c, askedOwn, nullptr);
      std::optional<ScreenPlace> at;
      if (geometry && own) {
        const int border = 2 * geometry->border_width;
        at = ScreenPlace{QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border),
                         QPoint(own->dst_x, own->dst_y)};
      }
      std::free(geometry);
      std::free(own);
      return at;
    }
    top = parent;
  }
  return std::nullopt;
}

void ReadWorkAreaAgain() {
  xcb_connection_t* c = XConnection();
  if (!c) return;
  static const char workAreaName[] = "_NET_WORKAREA";
  static const xcb_atom_t workArea = Atom(c, workAreaName, sizeof workAreaName - 1);
  if (workArea == XCB_ATOM_NONE) return;
  // The root window's news that its work area changed, told to this
  // program's connection alone: an event sent to a window of its own with
  // no event mask reaches only the connection that made the window.  (Sent
  // to the root window it would reach every program listening there.)
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
    const xcb_window_t root = it.data->root;
    const xcb_window_t own = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_property_notify_event_t news{};
    news.response_type = XCB_PROPERTY_NOTIFY;
    news.window = root;
    news.atom = workArea;
    news.time = XCB_CURRENT_TIME;
    news.state = XCB_PROPERTY_NEW_VALUE;
    char wire[32] = {};  // an event goes to the X server in 32 bytes
    static_assert(sizeof news <= sizeof wire);
    std::memcpy(wire, &news, sizeof news);
    xcb_send_event(c, 0, own, XCB_EVENT_MASK_NO_EVENT, wire);
    xcb_destroy_window(c, own);
  }
  xcb_flush(c);
}

}  // namespace gly
