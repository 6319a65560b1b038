#include "platform/SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <functional>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SaveFolders.h"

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

namespace {

// How many symbolic links the kernel follows in resolving one name.
constexpr int kKernelLinks = 40;

// kSaveTempPrefix and the six letters or digits mkstemp puts in.
bool IsSaveTempName(const char* name) {
  const size_t prefix = sizeof(kSaveTempPrefix) - 1;
  if (std::strncmp(name, kSaveTempPrefix, prefix) != 0 || std::strlen(name) != prefix + 6) return false;
  for (const char* c = name + prefix; *c; ++c)
    if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
  return true;
}

// The folder part of a native path, with its last "/" ("" for a bare name).
QByteArray FolderOf(const QByteArray& target) { return target.left(target.lastIndexOf('/') + 1); }

std::function<int(const QString&)> g_safeWriteFailure;
std::function<void(const QString&, const FileContent&)> g_fileReplaced;

// The name of the open file, folder or link `fd` from the root, as the
// kernel keeps it ("" where /proc does not tell, or the file is gone).
QByteArray KernelNameOf(int fd) {
  char proc[48];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
  QByteArray name(PATH_MAX, '\0');
  const ssize_t n = ::readlink(proc, name.data(), static_cast<size_t>(name.size()));
  if (n <= 0 || n >= name.size() || name[0] != '/') return {};
  name.truncate(n);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || (st.st_nlink == 0 && !S_ISDIR(st.st_mode))) return {};
  return name;
}

// The last part of a native path (after its last "/").
QByteArray LastPartOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The name a write of `path` replaces when `path` is a symbolic link: 0,
// or the errno.  The kernel follows the links, as any open of the name
// would: its limit on links (ELOOP) and its guard on links in sticky
// folders (fs.protected_symlinks, EACCES) apply, and every link is read
// from its own folder.  A chain that ends at a name nobody has made yet
// ends there, where the write then makes the file; a folder that is not
// there is refused with the system's reason.
int FollowLinks(QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
  // One more turn than the kernel follows links: where /proc names
  // nothing, each turn reads one of them.
  for (int links = 0; links <= kKernelLinks; ++links) {
    const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
      const QByteArray name = KernelNameOf(fd);
      ::close(fd);
      if (!name.isEmpty()) {
        path = name;
        return 0;
      }
    } else if (errno != ENOENT) {
      return errno;
    }
    // The chain ends at a name that is not there (or /proc is not there):
    // the kernel let this user follow every link of it, and each is read
    // in turn from the folder it is in.
    const int link = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) {
      if (errno != ENOENT) return errno;
      // The name the write makes: its folder must be there.
      const QByteArray folder = FolderOf(path);
      const int dir = ::open(folder.isEmpty() ? "." : folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (dir < 0) return errno;
      const QByteArray name = KernelNameOf(dir);
      ::close(dir);
      if (!name.isEmpty()) path = (name.endsWith('/') ? name : name + '/') + LastPartOf(path);
      return 0;
    }
    if (::fstat(link, &st) != 0 || !S_ISLNK(st.st_mode)) {  // no longer a link: the name itself
      ::close(link);
      return 0;
    }
    QByteArray to(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(link, "", to.data(), static_cast<size_t>(to.size()));
    const int error = errno;
    const QByteArray at = KernelNameOf(link);
    ::close(link);
    if (n < 0) return error;
    if (n == 0 || n >= to.size()) return ENAMETOOLONG;
    to.truncate(n);
    path = to.startsWith('/') ? to : FolderOf(at.isEmpty() ? path : at) + to;
  }
  return ELOOP;
}

SafeWriteResult Failed(int error, const QString& path) {
  SafeWriteResult r;
  r.error = error;
  r.path = path;
  return r;
}

int RemoveLeftoversIn(QByteArray dir, const std::function<bool(const char* name)>& ours = IsSaveTempName) {
  if (dir.isEmpty()) dir = ".";
  if (!dir.endsWith('/')) dir += '/';
  DIR* d = ::opendir(dir.constData());
  if (!d) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!ours(e->d_name)) continue;
    const QByteArray path = dir + e->d_name;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A save under way holds a lock on its temporary file until it is
    // renamed: a file nobody holds was left by a save that was stopped.
    struct stat st {}, now {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &now) == 0 && now.st_dev == st.st_dev &&
        now.st_ino == st.st_ino && ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

std::function<void(const QString&)> g_tempMade;

// The folder part of a native path as a whole name from the root, without
// its last "/" (but the root's).
QString AbsoluteFolder(const QByteArray& folder) {
  const QString name = QFile::decodeName(folder.isEmpty() ? QByteArray(".") : folder);
  return QDir::cleanPath(QDir(name).absolutePath());
}

// How many names a save tries for its temporary file while sweeps of other
// copies take them away.
constexpr int kTempTries = 64;

// Makes the save's temporary file in `folder` (a native folder part, with
// its last "/") and takes its lock: the open file, its name in `tmp`, or
// minus the errno.  A sweep removes only a file of this pattern whose lock
// it takes, and holds that lock until it has removed it; between the file's
// making and its lock here such a sweep (of another copy, in that copy's
// own time) may take it.  So the file counts as this save's only once the
// lock is held here and the name still leads to it; otherwise another name
// is tried.  The lock is never waited for: a sweep that holds it is about
// to remove the file.
int MakeHeldTempFile(const QByteArray& folder, QByteArray& tmp) {
  for (int tries = 0; tries < kTempTries; ++tries) {
    // A short name of its own in the same folder: the file's name may
    // already take all the bytes a name may have.
    tmp = folder + kSaveTempPrefix + "XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return -errno;
    if (g_tempMade) g_tempMade(QFile::decodeName(tmp));
    // A file system without locks has no sweep that could take it either.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    struct stat mine {}, named {};
    if (held && ::fstat(fd, &mine) == 0 && ::lstat(tmp.constData(), &named) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino)
      return fd;
    // Swept (or being swept): the sweep removes the name, not this save.
    ::close(fd);
  }
  return -EAGAIN;
}

// The errno a failed rename of the temporary file reports: where the file
// went from under the save while its folder is still there, not the one
// that says the folder is missing.
int RenameError(int error, const QByteArray& folder) {
  struct stat st {};
  if (error == ENOENT && ::stat(folder.isEmpty() ? "." : folder.constData(), &st) == 0 && S_ISDIR(st.st_mode))
    return ESTALE;
  return error;
}
}  // namespace

QString SaveTargetOf(const QString& path) {
  QByteArray target = QFile::encodeName(path);
  return FollowLinks(target) == 0 ? QFile::decodeName(target) : path;
}

QString FileIdentity(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool SameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  const bool hasA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
  const bool hasB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
  if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return !hasA && !hasB && FileIdentity(a) == FileIdentity(b);
}

int RemoveSaveLeftovers(const QString& folder) { return RemoveLeftoversIn(QFile::encodeName(folder)); }

int RemoveLeftoversNamed(const QString& folder, const std::function<bool(const char* name)>& ours) {
  return RemoveLeftoversIn(QFile::encodeName(folder), ours);
}

void SetSafeWriteFailure(std::function<int(const QString& path)> failure) { g_safeWriteFailure = std::move(failure); }

void SetSafeWriteTempMade(std::function<void(const QString& temp)> hook) { g_tempMade = std::move(hook); }

void SetFileReplacedObserver(std::function<void(const QString& path, const FileContent& now)> observer) {
  g_fileReplaced = std::move(observer);
}

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes) { return SafeWriteFile(path, bytes, -1); }

SafeWriteResult SafeWriteFile(const QString& path, const QByteArray& bytes, int mode) {
  if (IsReadOnlyFile(path)) {
    SafeWriteResult refused = Failed(EACCES, path);
    refused.readOnly = true;
    return refused;
  }
  // A link stays a link: the file it leads to takes the new bytes, and the
  // temporary file is made beside that file.
  QByteArray target = QFile::encodeName(path);
  if (const int e = FollowLinks(target)) return Failed(e, path);
  const QByteArray folder = FolderOf(target);
  // Noted before the temporary file is made, so that the next start looks
  // there also when this run is killed in the middle of the save.
  NoteSaveFolder(AbsoluteFolder(folder));
  RemoveLeftoversIn(folder);
  QByteArray tmp;
  const int fd = MakeHeldTempFile(folder, tmp);
  if (fd < 0) return Failed(-fd, path);
  const auto fail = [&](int e) {
    ::unlink(tmp.constData());
    ::close(fd);
    return Failed(e, path);
  };
  // Keep the permissions of a file being replaced; a new file gets the
  // usual 0666 less the umask.
  struct stat st {};
  if (mode >= 0) {
    ::fchmod(fd, static_cast<mode_t>(mode) & 07777);
  } else if (::stat(target.constData(), &st) == 0) {
    ::fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (g_safeWriteFailure) {
    if (const int e = g_safeWriteFailure(path)) return fail(e);
  }
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    p += n;
    left -= n;
  }
  // On the disk before it takes the old file's place.
  if (const int e = FlushToDisk(fd)) return fail(e);
  if (::rename(tmp.constData(), target.constData()) != 0) return fail(RenameError(errno, folder));
  ::close(fd);
  if (g_fileReplaced) {
    FileContent now;
    now.size = bytes.size();
    now.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    g_fileReplaced(path, now);
  }
  // And the new name with it.
  if (const int e = FlushFolderOf(target)) return Failed(e, path);
  SafeWriteResult done;
  done.ok = true;
  done.path = path;
  return done;
}

int FlushFolderOf(const QByteArray& file) {
  const qsizetype cut = file.lastIndexOf('/');
  const QByteArray folder = cut > 0 ? file.left(cut) : cut == 0 ? QByteArray("/") : QByteArray(".");
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened for reading is left to the cache.
  if (fd < 0) return 0;
  const int e = FlushToDisk(fd);
  ::close(fd);
  return e;
}

int FlushError(int error) { return error == EINVAL || error == EROFS ? 0 : error; }

int FlushToDisk(int fd) { return ::fsync(fd) == 0 ? 0 : FlushError(errno); }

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

FileContent ContentOfFile(const QString& path) {
  FileContent c;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return c;
  struct stat st {};
  QFile f;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return c;
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&f)) return c;
  c.size = f.pos();
  c.digest = hash.result();
  return c;
}

FileContent ContentOfBytes(const QByteArray& bytes) {
  return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

}  // namespace gly
