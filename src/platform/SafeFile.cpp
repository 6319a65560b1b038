#include "platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gly {

bool IsReadOnlyFile(const QString& path) {
  // A file without its owner's write permission counts as read-only even
  // for a user (root) whom the system would let write it.
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (::stat(p.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & S_IWUSR) == 0) return true;
  return ::access(p.constData(), W_OK) != 0 && errno != EROFS;
}

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes) {
  if (IsReadOnlyFile(path)) return {false, EACCES, true};
  const QByteArray target = QFile::encodeName(path);
  // A short name of its own in the same folder: the file's name may already
  // take all the bytes a name may have.
  QByteArray tmp = target.left(target.lastIndexOf('/') + 1) + ".glyphora-XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return {false, errno};
  // Keep the permissions of a file being replaced; a new file gets the
  // usual 0666 less the umask.
  struct stat st {};
  if (::stat(target.constData(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      ::unlink(tmp.constData());
      return {false, e};
    }
    p += n;
    left -= n;
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    const int e = errno;
    ::close(fd);
    ::unlink(tmp.constData());
    return {false, e};
  }
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    return {false, e};
  }
  if (::rename(tmp.constData(), target.constData()) != 0) {
    const int e = errno;
    ::unlink(tmp.constData());
    return {false, e};
  }
  return {true, 0};
}

bool ReadWholeFile(const QString& path, QByteArray& out, qint64 maxBytes) {
  // Opened without waiting for a writer, so that a named pipe is refused
  // rather than waited on.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  if (f.size() > maxBytes) return false;
  out = f.readAll();
  return true;
}

}  // namespace gly
