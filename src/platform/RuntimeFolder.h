#pragma once
// The user's runtime folder ($XDG_RUNTIME_DIR), where running programs keep
// their sockets.  A login session provides it; without one (a container, a
// service, su or ssh without a session) the program makes its own before Qt
// asks for it, so that Qt does not complain at every start and every copy of
// the program run by one user finds the same folder.
#include <QString>

namespace gly {

// True when `dir` is a folder (not a link) that this user owns and no one
// else may enter (no permission bits for group or others).
bool IsPrivateFolder(const QString& dir);

// Called before the application object.  When $XDG_RUNTIME_DIR is not a
// private folder of this user, points it at <temp>/runtime-<uid>, made with
// mode 0700 (a folder of ours there with wider permissions is narrowed).
// Returns the folder in use; empty when that folder belongs to someone else
// or cannot be made, and then the variable is left as it was.
QString EnsureRuntimeFolder();

}  // namespace gly
