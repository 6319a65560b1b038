/*
 * Makes sure XDG_RUNTIME_DIR names a private folder of this user. A current value that passes
 * IsPrivateFolder is kept. Otherwise a per-uid folder under the temp path is made or reused,
 * checked through an O_NOFOLLOW descriptor, narrowed to 0700 if needed, and then exported.
 */
#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gly {

bool IsPrivateFolder(const QString& dir) {
  struct stat st{};
  const QByteArray p = QFile::encodeName(dir);
  // Uses lstat, so a link fails even when it leads to a private folder; an unset variable also
  // fails.
  return !p.isEmpty() && ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

QString EnsureRuntimeFolder() {
  const QString current = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(current)) return current;
  const QString dir = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::getuid());
  const QByteArray p = QFile::encodeName(dir);
  // EEXIST is accepted because the existing entry is checked through the descriptor below.
  if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) return QString();
  // Checked and narrowed through one descriptor, so that a link put in its
  // place is never followed.
  const int fd = ::open(p.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return QString();
  struct stat st{};
  const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
                    ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
  ::close(fd);
  if (!ours) return QString();
  qputenv("XDG_RUNTIME_DIR", p);
  return dir;
}

}  // namespace gly
