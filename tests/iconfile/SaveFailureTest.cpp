// Saves that cannot be written: every type of the Save dialog, on a
// read-only file, in a folder an ordinary user may not write, on a full disk
// and on a read-only disk, says why through the icon writer's messages,
// leaves the old file byte for byte and leaves the slot as it was.  And
// tools/iconcheck reports what the program reported.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "FileTestKit.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"

namespace gly {
namespace {

using namespace gly::test;

// One way of saving: the file name chosen, the Save dialog's filter, and
// Save as (3) or a plain Save of the slot's own file (2).
struct SaveRow {
  const char* name;
  int filter;
  int16_t mode;
};

const SaveRow kRows[] = {
    {"pic.ico", 1, 3},  {"pic.ico", 1, 2},   {"pic.cur", 2, 3},  {"pic.cur", 2, 2},  {"pic.png", 6, 3},
    {"pic.bmp", 8, 3},  {"pic.gif", 4, 3},   {"pic.jpg", 5, 3},  {"pic.wbmp", 7, 3}, {"pic.tif", 9, 3},
    {"pic.tga", 10, 3}, {"pic.wmf", 11, 3},  {"pic.emf", 12, 3},
};

// What stops the save, and the message it gives.
enum class Obstacle { ReadOnlyFile, ReadOnlyFileOfAUser, ReadOnlyFolderOfAUser, FullDisk, ReadOnlyDisk };

struct ObstacleCase {
  Obstacle obstacle;
  const char* label;
  const char* message;
  bool ordinaryUser;  // the save runs as "nobody"
  bool tmpfs;         // the folder is a 64 KB tmpfs of its own
};

const ObstacleCase kObstacles[] = {
    {Obstacle::ReadOnlyFile, "ReadOnlyFile", "The File is Read Only!", false, false},
    {Obstacle::ReadOnlyFileOfAUser, "ReadOnlyFileOfAUser", "The File is Read Only!", true, false},
    {Obstacle::ReadOnlyFolderOfAUser, "ReadOnlyFolderOfAUser", "Disk Write Protect!", true, false},
    {Obstacle::FullDisk, "FullDisk", "Disk Full!", false, true},
    {Obstacle::ReadOnlyDisk, "ReadOnlyDisk", "Disk Write Protect!", false, true},
};

void PrintTo(const ObstacleCase& o, std::ostream* os) { *os << o.label; }

const QByteArray kOldBytes("the old file, which must stay as it was\n");

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteRaw(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Fills the file system of `folder` until it has no room left.
bool FillDisk(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return false;
  const std::string block(4096, 'f');
  for (;;) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n > 0) continue;
    const bool full = n < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
  }
}

void ChownTree(const QString& path, uid_t uid, gid_t gid) {
  ::lchown(QFile::encodeName(path).constData(), uid, gid);
  const QFileInfo fi(path);
  if (!fi.isDir() || fi.isSymLink()) return;
  for (const QString& e : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    ChownTree(path + "/" + e, uid, gid);
}

// Set in a child under the fault preload: the folder that stands for the
// disk (the preload watches it from the child's start).
const char kDiskFolder[] = "GLYPHORA_SAVE_DISK";
bool UnderPreload() { return qEnvironmentVariableIsSet(kDiskFolder); }
QString DiskFolder() { return UnderPreload() ? qEnvironmentVariable(kDiskFolder) : Home() + "/disk"; }

// A child of this process can have mounts of its own.
bool MountsHere() {
  const std::string got = RunInChild([] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("no");
    const QByteArray dir = QFile::encodeName(Home());
    return std::string(::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=64k") == 0 ? "yes" : "no");
  });
  return got == "yes";
}

class SaveFailureTest : public testing::TestWithParam<ObstacleCase> {
 protected:
  void SetUp() override {
    StartFileRun();
    SetWindowCaptionHooks([this] { return caption; }, [this](const QString& c) {
      caption = c;
      ++captionsSet;
    });
  }
  void TearDown() override { SetWindowCaptionHooks(nullptr, nullptr); }

  // In the child: sets up the obstacle in `dir` with the old file at
  // `target`, saves, and describes the outcome in one line (or "SKIP
  // reason").
  std::string SaveAgainstObstacle(const ObstacleCase& o, const SaveRow& row) {
    const QString dir = DiskFolder();
    const QString target = dir + "/" + row.name;
    const QByteArray dirC = QFile::encodeName(dir), targetC = QFile::encodeName(target);
    // Without a mount of its own the disk is the folder under the fault
    // preload, which fails every write there once the obstacle is set up.
    const FaultPreload preload = o.tmpfs && UnderPreload() ? LoadedFaultPreload() : FaultPreload{};
    if (o.tmpfs && UnderPreload()) {
      if (!preload.loaded()) return "ERROR the fault preload is not loaded";
    } else if (o.tmpfs) {
      // A mount of this child alone, gone with it.
      if (::unshare(CLONE_NEWNS) != 0) return "SKIP " + Errno("unshare of the mounts");
      if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "SKIP " + Errno("private mounts");
      if (::mount("tmpfs", dirC.constData(), "tmpfs", 0, "size=64k") != 0) return "SKIP " + Errno("mount of a tmpfs");
    }
    if (!WriteRaw(target, kOldBytes)) return "ERROR cannot write the old file";
    struct passwd* nobody = o.ordinaryUser ? ::getpwnam("nobody") : nullptr;
    if (o.ordinaryUser && !nobody) return "SKIP no user named nobody";
    switch (o.obstacle) {
      case Obstacle::ReadOnlyFile: ::chmod(targetC.constData(), 0444); break;
      case Obstacle::ReadOnlyFileOfAUser:
        // The user's own folder, the user's own file without write permission.
        ChownTree(Home(), nobody->pw_uid, nobody->pw_gid);
        ::chmod(targetC.constData(), 0444);
        break;
      case Obstacle::ReadOnlyFolderOfAUser:
        // The user's own file in a folder the user may not write in.
        ChownTree(Home(), nobody->pw_uid, nobody->pw_gid);
        ::chown(dirC.constData(), 0, 0);
        ::chmod(dirC.constData(), 0755);
        break;
      case Obstacle::FullDisk:
        if (preload.loaded()) preload.setErrno(ENOSPC);
        else if (!FillDisk(dir)) return "ERROR " + Errno("filling the tmpfs");
        break;
      case Obstacle::ReadOnlyDisk:
        if (preload.loaded()) preload.setErrno(EROFS);
        else if (::mount("tmpfs", dirC.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
          return "SKIP " + Errno("read-only remount of a tmpfs");
        break;
    }
    if (preload.loaded()) {
      if (!WriteRaw(dir + "-broken", "on")) return "ERROR cannot turn the fault on";
      preload.pause(0);
    }
    if (nobody) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
        return "SKIP " + Errno("dropping to the user nobody");
    }

    // The slot: a changed icon of its own name, or for a plain Save the
    // file under the obstacle.
    Workspace& w = W();
    w.Icon().Kind = QString(row.name).endsWith(".cur") && row.mode == 2 ? 1 : 0;
    w.File().FileName = row.mode == 2 ? QString(row.name) : QStringLiteral("star.ico");
    w.File().FilePath = row.mode == 2 ? dir + "/" : Home() + "/own/";
    w.File().Changed = kTrue;
    caption = QStringLiteral("the window's title");
    captionsSet = 0;

    ScriptedDialogs dialogs;
    DialogsScope dialogsScope(dialogs);
    ScriptedPrompter prompter;
    PrompterScope prompterScope(prompter);
    dialogs.files.push_back(FileDialogResult{target, row.filter});
    int16_t mode = row.mode;
    const bool written = SaveIconAsType(mode);
    if (preload.loaded()) preload.pause(1);

    QStringList messages;
    for (const MsgRequest& m : prompter.shown)
      messages << m.text + (m.icon == MsgIcon::Exclamation ? "" : " (not an exclamation)");
    QStringList others = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    others.removeAll(row.name);
    others.removeAll("filler");
    QStringList line;
    line << "messages: " + messages.join(" / ") << QString("written: %1").arg(written)
         << QString("old file kept: %1").arg(FileBytes(target) == kOldBytes)
         << "other files: " + others.join(' ')
         << QString("temp.bmp left: %1").arg(QFileInfo::exists(AppFolder() + "/temp.bmp"))
         << "slot: " + w.File().FilePath + w.File().FileName << QString("changed: %1").arg(w.File().Changed != 0)
         << QString("title set: %1").arg(captionsSet) << QString("busy: %1").arg(IsBusyPointer());
    return line.join(", ").toStdString();
  }

  QString caption;
  int captionsSet = 0;
};

TEST_P(SaveFailureTest, EveryTypeSaysWhyAndKeepsTheOldFileAndTheSlot) {
  const ObstacleCase& o = GetParam();
  // A disk of its own needs a mount namespace; without one (a chroot, a
  // container, or NoMountNamespace everywhere) this test runs again under
  // the fault preload, which stands for the full or read-only disk.
  if (o.tmpfs && !UnderPreload() && (qEnvironmentVariableIsSet(kNoMounts) || !MountsHere())) {
    const QString disk = Home() + "/disk";
    ASSERT_TRUE(QDir().mkpath(disk));
    QProcessEnvironment env = FaultPreloadEnvironment(disk, disk + "-broken");
    env.insert(kDiskFolder, disk);
    QString out;
    bool passed = false;
    EXPECT_EQ(RunThisTestAgain(env, out, {}, &passed), 0) << out.toStdString();
    EXPECT_TRUE(passed) << out.toStdString();
    return;
  }
  // Under the preload the fault is off until the obstacle is set up.
  if (UnderPreload()) {
    ASSERT_TRUE(LoadedFaultPreload().loaded());
    LoadedFaultPreload().pause(1);
  }
  MakeTestIcon(16, 4);
  const QString dir = DiskFolder();
  for (const SaveRow& row : kRows) {
    SCOPED_TRACE(std::string(row.name) + (row.mode == 2 ? " by Save" : " by Save as"));
    QDir(dir).removeRecursively();
    QFile::remove(dir + "-broken");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(QDir().mkpath(Home() + "/own"));
    const std::string got = RunInChild([&] { return SaveAgainstObstacle(o, row); });
    if (got.rfind("SKIP ", 0) == 0) GTEST_SKIP() << "cannot set up " << o.label << " here: " << got.substr(5);
    const QString ownFolder = row.mode == 2 ? dir + "/" : Home() + "/own/";
    const QString ownName = row.mode == 2 ? QString(row.name) : QStringLiteral("star.ico");
    const std::string expected = QString("messages: %1, written: 0, old file kept: 1, other files: , temp.bmp left: 0, "
                                         "slot: %2, changed: 1, title set: 0, busy: 0")
                                     .arg(QLatin1String(o.message) + "\r\r" + dir + "/" + row.name, ownFolder + ownName)
                                     .toStdString();
    EXPECT_EQ(got, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SaveFailureTest, testing::ValuesIn(kObstacles),
                         [](const auto& info) { return std::string(info.param.label); });

// The same save without the obstacle is written: the table above fails for
// the obstacle, not for the save.
TEST(SaveFailure, WithoutAnObstacleEveryTypeReplacesTheOldFile) {
  StartFileRun();
  MakeTestIcon(16, 4);
  const QString dir = Home() + "/disk/";
  QDir().mkpath(dir);
  for (const SaveRow& row : kRows) {
    SCOPED_TRACE(std::string(row.name) + (row.mode == 2 ? " by Save" : " by Save as"));
    ASSERT_TRUE(WriteRaw(dir + row.name, kOldBytes));
    Workspace& w = W();
    w.Icon().Kind = QString(row.name).endsWith(".cur") && row.mode == 2 ? 1 : 0;
    w.File().FileName = row.mode == 2 ? QString(row.name) : QStringLiteral("star.ico");
    w.File().FilePath = dir;
    ScriptedDialogs dialogs;
    DialogsScope dialogsScope(dialogs);
    ScriptedPrompter prompter;
    PrompterScope prompterScope(prompter);
    dialogs.files.push_back(FileDialogResult{dir + row.name, row.filter});
    int16_t mode = row.mode;
    EXPECT_TRUE(SaveIconAsType(mode));
    EXPECT_TRUE(prompter.shown.empty());
    const QByteArray now = FileBytes(dir + row.name);
    EXPECT_FALSE(now.isEmpty());
    EXPECT_NE(now, kOldBytes);
  }
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 11) << "no temporary file left beside them";
}

TEST(SaveFailure, TheErrorTableCoversTheSystemsErrors) {
  struct Case {
    int error;
    const char* message;
  };
  const Case cases[] = {
      {EIO, "Device I/O Error!"},      {ENOSPC, "Disk Full!"},          {EDQUOT, "Disk Full!"},
      {ENXIO, "Device Unavailable!"},  {ENODEV, "Device Unavailable!"}, {EROFS, "Disk Write Protect!"},
      {EACCES, "Disk Write Protect!"}, {EPERM, "Disk Write Protect!"},  {ENOMEDIUM, "Disk not Ready!"},
      {EMEDIUMTYPE, "Disk Media Error!"},
      {ENOENT, "The Folder does not Exist!"},
      {ENOTDIR, "A Part of the Path is not a Folder!"},
      {ELOOP, "Too Many Links, or a Loop of Links!"},
      {ENAMETOOLONG, "The File Name is too Long!"},
      {EISDIR, "The Name is a Folder!"},
      {EFBIG, "The File is too Large!"},
      {EXDEV, "Can't save the icon!"},
      {0, "Can't save the icon!"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveErrorMessage(c.error, false), c.message) << std::strerror(c.error);
  // A refused read-only file wins over its errno.
  SafeWriteResult refused;
  refused.error = EACCES;
  refused.readOnly = true;
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  EXPECT_FALSE(ReportSaveResult(refused));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "The File is Read Only!");
}

// A reader handed a named pipe or a device refuses it at once.
TEST(SaveFailure, ReadersRefuseAPipeOrADeviceWithoutWaiting) {
  StartFileRun();
  const QString pipe = Home() + "/pipe.ico";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(path.toStdString());
    QString why;
    EXPECT_FALSE(ReadSingleImageIcon(path, &why));
    EXPECT_EQ(why, "cannot be read");
  }
}

// tools/iconcheck IN OUT: its exit code and its words follow the program's.
TEST(IconCheck, ExitsWithTheProgramsMessageWheneverNothingNewIsWritten) {
  StartFileRun();
  MakeTestIcon(16, 4);
  const QString d = Home() + "/";
  ASSERT_TRUE(SaveIconFile(d + "in.ico"));
  W().Icon().HotSpotX = 3;
  ASSERT_TRUE(WriteCursor(d, "in.cur"));
  const QByteArray good = FileBytes(d + "in.ico");
  ASSERT_TRUE(WriteRaw(d + "short.ico", good.left(20)));
  ASSERT_TRUE(WriteRaw(d + "short.cur", FileBytes(d + "in.cur").left(25)));
  QByteArray noImage = good;
  noImage[22] = 'x';
  ASSERT_TRUE(WriteRaw(d + "noimage.ico", noImage));
  ASSERT_EQ(::mkfifo(QFile::encodeName(d + "pipe.ico").constData(), 0644), 0);
  ASSERT_TRUE(WriteRaw(d + "locked.png", kOldBytes));
  ::chmod(QFile::encodeName(d + "locked.png").constData(), 0444);
  ASSERT_TRUE(WriteRaw(d + "old.bmp", kOldBytes));

  struct Case {
    const char* in;
    const char* out;
    int exit;
    QByteArray says;  // part of what it prints; for a success, the start of OUT
  };
  const Case cases[] = {
      {"in.ico", "old.bmp", 0, "BM"},  // an existing OUT is replaced by the save itself
      {"in.cur", "new.cur", 0, QByteArray("\0\0\2\0", 4)},
      {"in.ico", "locked.png", 2, "The File is Read Only!"},
      {"in.ico", "missing/x.ico", 2, "The Folder does not Exist!"},
      {"short.ico", "a.ico", 2, "short.ico is not a one-image icon or cursor: too short"},
      {"short.cur", "a.ico", 2, "short.cur is not a one-image icon or cursor: too short"},
      {"noimage.ico", "a.ico", 2, "noimage.ico is not a one-image icon or cursor: no image header after the directory"},
      {"pipe.ico", "a.ico", 2, "This is not an icon file. Please use [File->Import from...] function."},
      {"missing.ico", "a.ico", 2, "File not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.in) + " -> " + c.out);
    const QString out = d + c.out;
    const QByteArray before = FileBytes(out);
    QString said;
    ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR "/iconcheck"), {d + c.in, out}, &said), c.exit)
        << said.toStdString();
    if (c.exit == 0) {
      EXPECT_TRUE(FileBytes(out).startsWith(c.says)) << said.toStdString();
    } else {
      EXPECT_TRUE(said.contains(QString::fromLatin1(c.says))) << said.toStdString();
      EXPECT_EQ(FileBytes(out), before) << "OUT stays as it was";
    }
  }
}

}  // namespace
}  // namespace gly
