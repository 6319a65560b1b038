// Why a broken program folder (BrokenFolderKit.h) refuses a file, in the
// program's own words: the reason a refusal must give.  The folder is asked
// with a file of its own; the errno it gives is worded as the program words
// it.  On the mounts a read-only folder gives EROFS and a full one ENOSPC;
// the fault preload fails every write with the errno it was set to.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "document/WorkingWrites.h"
#include "platform/WorkingFile.h"

namespace gly {
namespace test {

// "the folder is read-only", "the disk is full", ...; "" when the folder
// took the file.
inline QString FolderReason(const QString& folder) {
  const QByteArray probe = QFile::encodeName(folder + "/refusal-probe");
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // A full disk may take a few bytes more than its free pages: written
    // until it refuses (the folder is a few megabytes at most).
    static const char block[64 * 1024] = {};
    for (int k = 0; k < 256 && error == 0; ++k)
      if (::write(fd, block, sizeof block) < 0) error = errno;
    ::close(fd);
    ::unlink(probe.constData());
  }
  return error == 0 ? QString() : WorkingWriteReason(WorkingWriteResult::Failed(error));
}

// The same for a folder broken `full` or read-only; on the mounts (`way`
// "mount") that is the breakage's own reason.
inline QString RefusalReason(const QString& folder, const QString& way, bool full) {
  const QString why = FolderReason(folder);
  if (way == QLatin1String("mount")) EXPECT_EQ(why, full ? "the disk is full" : "the folder is read-only");
  return why;
}

}  // namespace test
}  // namespace gly
