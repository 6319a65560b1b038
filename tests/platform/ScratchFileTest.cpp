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

// Each road of links to lib/real.ico (mode 0640): the save of the name the
// user opened lands in lib/real.ico, which keeps its mode; each link still
// points where it did.  A temporary file a stopped save left beside
// real.ico goes with the save.
TEST(SafeFileLinks, ASaveThroughLinksWritesTheFileTheyLeadTo) {
  struct Case {
    const char* what;
    QStringList links;  // "name -> target", made in this order
    const char* opened;
  };
  const Case cases[] = {
      {"a link in the same folder", {"lib/link.ico -> real.ico"}, "lib/link.ico"},
      {"a link into another folder", {"desk/link.ico -> ../lib/real.ico"}, "desk/link.ico"},
      {"a chain of two", {"desk/two.ico -> one.ico", "desk/one.ico -> ../lib/real.ico"}, "desk/two.ico"},
      {"a link given by its whole path", {"desk/whole.ico -> @/lib/real.ico"}, "desk/whole.ico"},
      {"a link through a linked folder", {"desk/lib -> ../lib", "desk/via.ico -> lib/real.ico"}, "desk/via.ico"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString home = test::Home() + QStringLiteral("/case%1").arg(++n);
    ASSERT_TRUE(QDir().mkpath(home + "/lib"));
    ASSERT_TRUE(QDir().mkpath(home + "/desk"));
    const QString real = home + "/lib/real.ico";
    ASSERT_TRUE(Put(real, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(Put(home + "/lib/.glyphora-save-Left01", "left"));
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
    EXPECT_TRUE(Temporaries(home + "/lib").isEmpty()) << Temporaries(home + "/lib").join(' ').toStdString();
    EXPECT_TRUE(Temporaries(home + "/desk").isEmpty());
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

}  // namespace
}  // namespace gly
