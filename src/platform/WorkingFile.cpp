#include "platform/WorkingFile.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gly {

namespace {
std::function<void(const QString&)> g_scratchHook;
std::function<int(const QString&)> g_fault;

int Fault(const QString& path) { return g_fault ? g_fault(path) : 0; }
}  // namespace

WorkingWriteResult WorkingWriteResult::Failed(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return {Full, error};
    case EROFS:
    case EACCES:
    case EPERM: return {ReadOnly, error};
    default: return {Other, error};
  }
}

namespace {

// The bytes are flushed to the disk file and folder when `flush`.
WorkingWriteResult WriteWorkingFile(const QString& path, const QByteArray& bytes, bool flush) {
  if (const int e = Fault(path)) return WorkingWriteResult::Failed(e);
  const QByteArray target = QFile::encodeName(path);
  const QByteArray fresh = target + kScratchSuffix;
  struct stat st {};
  const bool old = ::lstat(target.constData(), &st) == 0;
  if (old && S_ISDIR(st.st_mode)) return WorkingWriteResult::Failed(EISDIR);
  // A new file every time (a leftover of a killed run goes first): cutting
  // an old one to nothing would make ext4 write out what it still holds
  // only in the cache.
  ::unlink(fresh.constData());
  const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return WorkingWriteResult::Failed(errno);
  // A file rewritten keeps its mode.
  if (old && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  const char* p = bytes.constData();
  qint64 left = bytes.size();
  int error = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    left -= n;
  }
  if (flush && error == 0) {
    // A fault asked for here stands for the flush's own answer.
    const int fault = Fault(path + kScratchSuffix);
    error = fault != 0 ? FlushError(fault) : FlushToDisk(fd);
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(fresh.constData());
    return WorkingWriteResult::Failed(error);
  }
  if (g_scratchHook) g_scratchHook(path);
  // The two files trade places in one step: renaming over the old file
  // would make ext4 write the new one out first (milliseconds on a busy
  // disk, in every undo level).  The old bytes then go.
  if (::renameat2(AT_FDCWD, fresh.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    ::unlink(fresh.constData());
  } else if (::rename(fresh.constData(), target.constData()) != 0) {
    // No old file (or a file system that cannot trade): a plain rename.
    const int e = errno;
    ::unlink(fresh.constData());
    return WorkingWriteResult::Failed(e);
  }
  const int e = flush ? FlushFolderOf(target) : 0;
  return e == 0 ? WorkingWriteResult{} : WorkingWriteResult::Failed(e);
}

}  // namespace

void SetScratchWriteHook(std::function<void(const QString& path)> hook) { g_scratchHook = std::move(hook); }
void SetScratchFault(std::function<int(const QString& path)> fault) { g_fault = std::move(fault); }

WorkingWriteResult WriteScratchFile(const QString& path, const QByteArray& bytes) {
  return WriteWorkingFile(path, bytes, false);
}

WorkingWriteResult WriteFlushedFile(const QString& path, const QByteArray& bytes) {
  return WriteWorkingFile(path, bytes, true);
}

int RemoveScratchLeftovers(const QString& folder, const QRegularExpression& target) {
  const QByteArray suffix(kScratchSuffix);
  const QRegularExpression whole(QRegularExpression::anchoredPattern(target.pattern()),
                                 target.patternOptions() | QRegularExpression::CaseInsensitiveOption);
  return RemoveLeftoversNamed(folder, [&](const char* name) {
    const QByteArray bytes(name);
    if (bytes.size() <= suffix.size() || bytes.right(suffix.size()).toLower() != suffix) return false;
    return whole.match(QFile::decodeName(bytes.left(bytes.size() - suffix.size()))).hasMatch();
  });
}

WorkingWriteResult MakeScratchFolder(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  struct stat st {};
  if (::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return {};
  if (const int e = Fault(path)) return WorkingWriteResult::Failed(e);
  // Each folder on the way, so that the failure is that of the first one
  // that cannot be made.
  for (qsizetype at = p.indexOf('/', 1);; at = p.indexOf('/', at + 1)) {
    const QByteArray part = at < 0 ? p : p.left(at);
    if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return WorkingWriteResult::Failed(errno);
    if (at < 0) break;
  }
  return {};
}

WorkingWriteResult SwapScratchFolder(const QString& from, const QString& to) {
  if (const int e = Fault(to)) return WorkingWriteResult::Failed(e);
  const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0) return {};
  if (errno != ENOENT) return WorkingWriteResult::Failed(errno);
  // No folder there yet.
  if (::rename(a.constData(), b.constData()) == 0) return {};
  return WorkingWriteResult::Failed(errno);
}

WorkingWriteResult RemoveScratchFile(const QString& path) {
  if (const int e = Fault(path)) return WorkingWriteResult::Failed(e);
  if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return {};
  return WorkingWriteResult::Failed(errno);
}

WorkingWriteResult MoveScratchFile(const QString& from, const QString& to) {
  if (const int e = Fault(to)) return WorkingWriteResult::Failed(e);
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return {};
  if (errno != ENOENT) return WorkingWriteResult::Failed(errno);
  return RemoveScratchFile(to);
}

}  // namespace gly
