/*
 * Asks the X server who owns CLIPBOARD over Qt's own xcb connection; no application, no X
 * connection, a broken connection or a missing reply all give false.
 */
#include "platform/XSelection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace gly {

bool XClipboardHasNoOwner() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || xcb_connection_has_error(c)) return false;
  // The atom is looked up once and kept; a failed lookup leaves it NONE, so the next call tries
  // again.
  static xcb_atom_t clipboard = XCB_ATOM_NONE;
  if (clipboard == XCB_ATOM_NONE) {
    static const char name[] = "CLIPBOARD";
    // sizeof name - 1 leaves out the terminating zero.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    clipboard = atom->atom;
    std::free(atom);
  }
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
  if (!owner) return false;
  const bool none = owner->owner == XCB_NONE;
  std::free(owner);
  return none;
}

}  // namespace gly
