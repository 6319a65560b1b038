// The program's own working files (undo levels and their records): a new
// file takes the place of whatever the path held, and nothing is written
// through it into another file; a write that fails says why and leaves the
// old file whole, and a record kept whole that could not be written is
// written with the next write or at the close.
//
// And the user's files written through symbolic links: the file the links
// lead to takes the new bytes and keeps its mode, every link stays the link
// it was, and the temporary file is made (and a leftover of it looked for)
// beside the file written, not beside the link.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sched.h>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {
namespace {

QByteArray Bytes(const QString& path) {
  QByteArray out;
  return ReadWholeFile(path, out) ? out : QByteArray();
}

bool Put(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

TEST(ScratchFile, TakesThePlaceOfWhatThePathHeld) {
  const QString other = test::Home() + "/other.bmp";
  struct Case {
    const char* what;
    std::function<bool(const QString&)> before;
  };
  const Case cases[] = {
      {"nothing", [](const QString&) { return true; }},
      {"a longer file", [](const QString& p) { return Put(p, QByteArray(5000, 'x')); }},
      {"a shorter file", [](const QString& p) { return Put(p, "ab"); }},
      {"a read-only file",
       [](const QString& p) { return Put(p, "old") && QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup); }},
      {"a link to another file",
       [&other](const QString& p) { return Put(other, "other's") && QFile::link(other, p); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = test::Home() + QStringLiteral("/0-%1-Img.bmp").arg(++n);
    ASSERT_TRUE(c.before(path));
    EXPECT_TRUE(WriteScratchFile(path, "the new level"));
    EXPECT_EQ(Bytes(path), "the new level");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
  }
  EXPECT_EQ(Bytes(other), "other's");
}

TEST(ScratchFile, AFolderThatIsNotThereIsAFailure) {
  const WorkingWriteResult r = WriteScratchFile(test::Home() + "/no such folder/0-1.pal", "level");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.kind, WorkingWriteResult::Other);
  EXPECT_EQ(r.error, ENOENT);
}

// A disk that is full or a folder that is read-only: the write, the
// removal and the move each say so, and the old file stays whole with no
// leftover beside it.
TEST(ScratchFile, AFailureSaysWhyAndLeavesTheOldFileWhole) {
  struct Case {
    int error;
    WorkingWriteResult::Kind kind;
  };
  const QString path = test::Home() + "/3-1-Img.bmp", other = test::Home() + "/3-2-Img.bmp";
  for (const Case& c : {Case{ENOSPC, WorkingWriteResult::Full}, Case{EDQUOT, WorkingWriteResult::Full},
                        Case{EROFS, WorkingWriteResult::ReadOnly}, Case{EACCES, WorkingWriteResult::ReadOnly},
                        Case{EIO, WorkingWriteResult::Other}}) {
    SCOPED_TRACE(c.error);
    ASSERT_TRUE(Put(path, "old level") && Put(other, "other level"));
    SetScratchFault([&c](const QString&) { return c.error; });
    for (const WorkingWriteResult& r :
         {WriteScratchFile(path, "new"), RemoveScratchFile(path), MoveScratchFile(other, path)}) {
      EXPECT_FALSE(r);
      EXPECT_EQ(r.kind, c.kind);
      EXPECT_EQ(r.error, c.error);
    }
    SetScratchFault(nullptr);
    EXPECT_EQ(Bytes(path), "old level");
    EXPECT_EQ(Bytes(other), "other level");
    EXPECT_FALSE(QFileInfo::exists(path + kScratchSuffix));
  }
  EXPECT_TRUE(MoveScratchFile(other, path));
  EXPECT_EQ(Bytes(path), "other level");
  EXPECT_TRUE(RemoveScratchFile(path));
  EXPECT_TRUE(RemoveScratchFile(path)) << "a file that is not there is no failure";
}

// The folder of the working files as this user meets it when it may not
// write there: a folder without write permission (root writes in any), and
// a read-only disk, which the fault preload stands for in a child of this
// test on every machine.
TEST(ScratchFile, AReadOnlyFolderIsSaidAsSuch) {
  const char kReadOnlyDisk[] = "GLYPHORA_READ_ONLY_DISK";
  const bool underPreload = qEnvironmentVariableIsSet(kReadOnlyDisk);
  const QString folder = underPreload ? qEnvironmentVariable(kReadOnlyDisk) : test::Home() + "/UndoTemp";
  const test::FaultPreload preload = test::LoadedFaultPreload();
  if (underPreload) {
    ASSERT_TRUE(preload.loaded());
    preload.pause(1);
  }
  ASSERT_TRUE(QDir().mkpath(folder));
  const auto expectReadOnly = [&] {
    const WorkingWriteResult r = WriteScratchFile(folder + "/0-1.pal", "level");
    const WorkingWriteResult made = MakeScratchFolder(folder + "/LastShown");
    EXPECT_EQ(r.kind, WorkingWriteResult::ReadOnly);
    EXPECT_EQ(made.kind, WorkingWriteResult::ReadOnly);
  };
  if (underPreload) {
    preload.setErrno(EROFS);
    ASSERT_TRUE(Put(folder + "-broken", "on"));
    preload.pause(0);
    expectReadOnly();
    return;
  }
  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    expectReadOnly();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QProcessEnvironment env = test::FaultPreloadEnvironment(folder, folder + "-broken");
  env.insert(kReadOnlyDisk, folder);
  QString out;
  bool passed = false;
  EXPECT_EQ(test::RunThisTestAgain(env, out, {}, &passed), 0) << out.toStdString();
  EXPECT_TRUE(passed) << out.toStdString();
}

// A file rewritten keeps its mode; a new one is the user's own.
TEST(ScratchFile, ARewrittenFileKeepsItsMode) {
  const QString path = test::Home() + "/Alpha-0.bmp";
  ASSERT_TRUE(Put(path, "old"));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(WriteScratchFile(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  const QString fresh = test::Home() + "/Alpha-1.bmp";
  ASSERT_TRUE(WriteScratchFile(fresh, "new"));
  ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A batch of writes to a file kept whole whose folder went away: the end
// of the batch says so, the bytes wait, and they reach the file with the
// next write once the folder is back, or at the close.
TEST(ScratchFile, ARecordThatCouldNotBeWrittenSaysSoAndIsWrittenLater) {
  const QString folder = test::Home() + "/kept";
  const QString settings = folder + "/IconFileList.src";
  for (const bool byClose : {false, true}) {
    SCOPED_TRACE(byClose ? "at the close" : "with the next write");
    ASSERT_TRUE(QDir().mkpath(folder));
    RecordFile f;
    ASSERT_TRUE(f.OpenWhole(settings));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
      RecordFile::Batch batch(f);
      EXPECT_TRUE(f.WriteBytes(2590, "SAVE")) << "a write in a batch takes the bytes";
      const WorkingWriteResult r = batch.End();
      EXPECT_FALSE(r);
      EXPECT_EQ(r.error, ENOENT);
    }
    EXPECT_FALSE(f.WriteResult());
    EXPECT_FALSE(f.WriteBytes(2601, "\x01")) << "a write outside a batch says it at once";
    ASSERT_TRUE(QDir().mkpath(folder));
    if (byClose) {
      EXPECT_TRUE(f.Close());
    } else {
      EXPECT_TRUE(f.WriteBytes(2602, "\x02"));
      EXPECT_TRUE(f.WriteResult());
    }
    const QByteArray after = Bytes(settings);
    EXPECT_EQ(after.mid(2589, 4), "SAVE");
    EXPECT_EQ(after.mid(2600, 1), "\x01");
    ASSERT_TRUE(QDir(folder).removeRecursively());
  }
}

// A kill stops a write at any instant: until the new bytes are whole the
// path holds the old ones, whole; a file kept whole (the settings file with
// the undo index) is replaced the same way, once for a batch of writes.
TEST(ScratchFile, UntilTheNewBytesAreWholeThePathHoldsTheOldOnes) {
  const QString path = test::Home() + "/0.dat";
  ASSERT_TRUE(Put(path, QByteArray(3000, 'o')));
  QStringList seen;
  SetScratchWriteHook([&seen](const QString& p) {
    seen << QString::fromLatin1(Bytes(p).left(8)) + QString::number(Bytes(p).size()) +
                QString::fromLatin1(Bytes(p + kScratchSuffix).left(3));
  });
  EXPECT_TRUE(WriteScratchFile(path, "new"));
  EXPECT_EQ(Bytes(path), "new");
  EXPECT_FALSE(QFileInfo::exists(path + kScratchSuffix));

  const QString settings = test::Home() + "/IconFileList.src";
  ASSERT_TRUE(Put(settings, QByteArray(2600, ' ')));
  {
    RecordFile f;
    ASSERT_TRUE(f.OpenWhole(settings));
    const RecordFile::Batch batch(f);
    f.WriteBytes(2590, "SAVE");
    f.WriteBytes(2601, QByteArray(8, '\x02'));
    EXPECT_EQ(f.ReadBytes(2590, 4), "SAVE");
    EXPECT_EQ(Bytes(settings).size(), 2600) << "written before the batch ended";
  }
  SetScratchWriteHook(nullptr);
  EXPECT_EQ(seen, (QStringList{"oooooooo3000new", "        2600   "}));
  const QByteArray after = Bytes(settings);
  EXPECT_EQ(after.size(), 2608);
  EXPECT_EQ(after.mid(2589, 4), "SAVE");
}

void Link(const QString& to, const QString& at) {
  ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

// What a link points to as it was made ("" for no link).
QString LinkText(const QString& path) {
  char to[1024] = {};
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), to, sizeof to - 1);
  return n > 0 ? QFile::decodeName(QByteArray(to, static_cast<int>(n))) : QString();
}

QStringList Temporaries(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral(".glyphora-save-*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Each road of links to real.ico (mode 0640, in lib/ unless named): the
// save of the name the user opened lands in real.ico, which keeps its mode;
// each link still points where it did.  A temporary file a stopped save
// left beside real.ico goes with the save.
TEST(SafeFileLinks, ASaveThroughLinksWritesTheFileTheyLeadTo) {
  struct Case {
    const char* what;
    QStringList links;  // "name -> target", made in this order
    const char* opened;
    const char* real = "lib/real.ico";
  };
  const Case cases[] = {
      {"a link in the same folder", {"lib/link.ico -> real.ico"}, "lib/link.ico"},
      {"a link into another folder", {"desk/link.ico -> ../lib/real.ico"}, "desk/link.ico"},
      {"a chain of two", {"desk/two.ico -> one.ico", "desk/one.ico -> ../lib/real.ico"}, "desk/two.ico"},
      {"a link given by its whole path", {"desk/whole.ico -> @/lib/real.ico"}, "desk/whole.ico"},
      {"a link through a linked folder", {"desk/lib -> ../lib", "desk/via.ico -> lib/real.ico"}, "desk/via.ico"},
      // Each link of the chain is read from its own folder: b.ico's
      // real.ico is mid/real.ico, not desk/real.ico.
      {"a chain across folders", {"desk/a.ico -> ../mid/b.ico", "mid/b.ico -> real.ico"}, "desk/a.ico",
       "mid/real.ico"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString home = test::Home() + QStringLiteral("/case%1").arg(++n);
    ASSERT_TRUE(QDir().mkpath(home + "/lib"));
    ASSERT_TRUE(QDir().mkpath(home + "/desk"));
    ASSERT_TRUE(QDir().mkpath(home + "/mid"));
    const QString real = home + "/" + c.real;
    const QString realFolder = QFileInfo(real).path();
    ASSERT_TRUE(Put(real, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(Put(realFolder + "/.glyphora-save-Left01", "left"));
    QStringList made;
    for (const QString& l : c.links) {
      const QString name = l.section(" -> ", 0, 0), to = l.section(" -> ", 1).replace("@", home);
      Link(to, home + "/" + name);
      made << to;
    }
    const QString opened = home + "/" + c.opened;
    EXPECT_EQ(QFileInfo(SaveTargetOf(opened)).canonicalFilePath(), QFileInfo(real).canonicalFilePath());

    const SafeWriteResult r = SafeWriteFile(opened, "new");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.path, opened);
    EXPECT_EQ(Bytes(real), "new");
    EXPECT_FALSE(QFileInfo(real).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    for (int k = 0; k < c.links.size(); ++k)
      EXPECT_EQ(LinkText(home + "/" + c.links[k].section(" -> ", 0, 0)), made[k]) << "a link was replaced";
    for (const char* folder : {"/lib", "/mid", "/desk"})
      EXPECT_EQ(Temporaries(home + folder), QStringList()) << folder;
    EXPECT_EQ(QDir(home + "/desk").entryList(QDir::Files | QDir::NoSymLinks), QStringList()) << "a file was made beside the links";
  }
}

// A link that points nowhere: the save makes the file it points to, as any
// program that writes through the link would; a folder that is not there is
// refused with the system's reason.  A loop of links is refused, and
// nothing is made.
TEST(SafeFileLinks, ALinkThatLeadsNowhereOrInALoop) {
  const QString home = test::Home();
  Link("made.ico", home + "/dangling.ico");
  SafeWriteResult r = SafeWriteFile(home + "/dangling.ico", "new");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Bytes(home + "/made.ico"), "new");
  EXPECT_EQ(LinkText(home + "/dangling.ico"), "made.ico");

  Link("no-folder/x.ico", home + "/nofolder.ico");
  r = SafeWriteFile(home + "/nofolder.ico", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, ENOENT);
  EXPECT_EQ(LinkText(home + "/nofolder.ico"), "no-folder/x.ico");

  Link("b.ico", home + "/a.ico");
  Link("a.ico", home + "/b.ico");
  r = SafeWriteFile(home + "/a.ico", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, ELOOP);
  EXPECT_EQ(LinkText(home + "/a.ico"), "b.ico");
  EXPECT_EQ(LinkText(home + "/b.ico"), "a.ico");
  EXPECT_EQ(SaveTargetOf(home + "/a.ico"), home + "/a.ico");
  EXPECT_TRUE(Temporaries(home).isEmpty());
}

// A link to a read-only file is refused as the file itself is.
TEST(SafeFileLinks, ALinkToAReadOnlyFileIsRefusedAsReadOnly) {
  const QString home = test::Home();
  ASSERT_TRUE(Put(home + "/ro.ico", "old"));
  ASSERT_EQ(::chmod(QFile::encodeName(home + "/ro.ico").constData(), 0444), 0);
  Link("ro.ico", home + "/ro-link.ico");
  const SafeWriteResult r = SafeWriteFile(home + "/ro-link.ico", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.readOnly);
  EXPECT_EQ(Bytes(home + "/ro.ico"), "old");
  EXPECT_EQ(LinkText(home + "/ro-link.ico"), "ro.ico");
}

// A chain of links is followed as far as the kernel follows one name: 40
// links, to a file or to a name the save makes; one more is refused as a
// loop, with nothing written and no temporary file left.
TEST(SafeFileLinks, AChainIsFollowedAsFarAsTheKernelFollowsIt) {
  struct Case {
    int links;
    bool fileThere;
  };
  for (const Case c : {Case{40, true}, Case{41, true}, Case{40, false}, Case{41, false}}) {
    SCOPED_TRACE(QStringLiteral("%1 links to %2").arg(c.links).arg(c.fileThere ? "a file" : "no file").toStdString());
    const QString home = test::Home() + QStringLiteral("/chain%1%2").arg(c.links).arg(c.fileThere);
    ASSERT_TRUE(QDir().mkpath(home));
    if (c.fileThere) ASSERT_TRUE(Put(home + "/real.ico", "old"));
    // l0 -> l1 -> ... -> l(n-1) -> real.ico
    for (int k = 0; k < c.links; ++k)
      Link(k + 1 < c.links ? QStringLiteral("l%1").arg(k + 1) : QStringLiteral("real.ico"),
           home + QStringLiteral("/l%1").arg(k));
    const SafeWriteResult r = SafeWriteFile(home + "/l0", "new");
    if (c.links <= 40) {
      EXPECT_TRUE(r.ok) << std::strerror(r.error);
      EXPECT_EQ(Bytes(home + "/real.ico"), "new");
    } else {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, ELOOP) << std::strerror(r.error);
      EXPECT_EQ(QFileInfo::exists(home + "/real.ico") ? Bytes(home + "/real.ico") : "none",
                c.fileThere ? "old" : "none");
    }
    EXPECT_EQ(LinkText(home + "/l0"), "l1");
    EXPECT_EQ(Temporaries(home), QStringList());
  }
}

// A link in a sticky folder that everyone may write (as /tmp) that neither
// this user nor the folder's owner made is not followed where the system
// guards such links (fs.protected_symlinks): the save is refused with the
// kernel's reason, and the file it points to is left as it was.
TEST(SafeFileLinks, ALinkTheSystemGuardsIsNotFollowed) {
  QFile guard(QStringLiteral("/proc/sys/fs/protected_symlinks"));
  if (!guard.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the system does not tell whether it guards links in sticky folders";
  if (guard.readAll().trimmed() != "1")
    GTEST_SKIP() << "fs.protected_symlinks is 0 here: the kernel follows every link, so the save may too";
  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user can only be made as root here";
  const QString home = test::Home();
  const QString sticky = home + "/sticky";
  ASSERT_TRUE(QDir().mkpath(sticky));
  ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
  ASSERT_TRUE(Put(home + "/real.ico", "old"));
  Link("../real.ico", sticky + "/theirs.ico");
  Link("../real.ico", sticky + "/mine.ico");
  // Made by "nobody" in root's folder.
  ASSERT_EQ(::lchown(QFile::encodeName(sticky + "/theirs.ico").constData(), 65534, 65534), 0);

  SafeWriteResult r = SafeWriteFile(sticky + "/theirs.ico", "new");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, EACCES) << std::strerror(r.error);
  EXPECT_EQ(Bytes(home + "/real.ico"), "old");
  EXPECT_EQ(LinkText(sticky + "/theirs.ico"), "../real.ico");
  EXPECT_EQ(Temporaries(sticky), QStringList());
  EXPECT_EQ(Temporaries(home), QStringList());
  // This user's own link there is followed.
  r = SafeWriteFile(sticky + "/mine.ico", "new");
  EXPECT_TRUE(r.ok) << std::strerror(r.error);
  EXPECT_EQ(Bytes(home + "/real.ico"), "new");
}

// A link into another file system (a tmpfs of this test's own, or /dev/shm
// where no mount can be made): the file there takes the new bytes and
// keeps its mode, since the temporary file is made beside it, on its file
// system, and renamed there.
TEST(SafeFileLinks, ALinkIntoAnotherFileSystemIsWritten) {
  const QString home = test::Home();
  const std::string got = test::RunInChild([&home]() -> std::string {
    QString other = home + "/other";
    QDir().mkpath(other);
    const QByteArray otherC = QFile::encodeName(other);
    const bool mounted = !qEnvironmentVariableIsSet(test::kNoMounts) && ::unshare(CLONE_NEWNS) == 0 &&
                         ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         ::mount("tmpfs", otherC.constData(), "tmpfs", 0, "size=64k") == 0;
    struct stat here {}, there {};
    if (::stat(QFile::encodeName(home).constData(), &here) != 0) return "ERROR the test's folder is gone";
    if (!mounted) {
      // No mount of its own here (a chroot, a container): /dev/shm, where it
      // is a file system of its own.
      if (::stat("/dev/shm", &there) != 0 || there.st_dev == here.st_dev || ::access("/dev/shm", W_OK) != 0)
        return "SKIP no mount can be made here and /dev/shm is no other file system";
      char made[] = "/dev/shm/glyphora-test-XXXXXX";
      if (!::mkdtemp(made)) return "SKIP cannot make a folder in /dev/shm";
      other = QFile::decodeName(made);
    }
    const QString real = other + "/real.ico";
    if (!Put(real, "old") || ::chmod(QFile::encodeName(real).constData(), 0640) != 0) return "ERROR cannot make real.ico";
    if (::stat(QFile::encodeName(other).constData(), &there) != 0 || there.st_dev == here.st_dev)
      return "ERROR the other folder is on the test's own file system";
    QDir().mkpath(home + "/desk");
    const QString link = home + "/desk/link.ico";
    QFile::remove(link);
    if (::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()) != 0)
      return "ERROR cannot make the link";
    const SafeWriteResult r = SafeWriteFile(link, "new");
    struct stat st {};
    ::stat(QFile::encodeName(real).constData(), &st);
    QStringList line;
    line << QStringLiteral("written: %1").arg(r.ok ? "yes" : std::strerror(r.error))
         << "holds: " + QString::fromLatin1(Bytes(real)) << QStringLiteral("mode: %1").arg(st.st_mode & 07777, 0, 8)
         << QStringLiteral("link kept: %1").arg(LinkText(link) == real)
         << "temporaries: " + (Temporaries(other) + Temporaries(home + "/desk")).join(' ');
    if (!mounted) QDir(other).removeRecursively();
    return line.join(", ").toStdString();
  });
  if (got.rfind("SKIP ", 0) == 0) GTEST_SKIP() << got.substr(5);
  EXPECT_EQ(got, "written: yes, holds: new, mode: 640, link kept: 1, temporaries: ");
}

}  // namespace
}  // namespace gly
