// The 100-level limit answered Yes, both ways the store drops the oldest 80
// levels: the undo folder set aside whole (when it holds few files besides
// them) or the dropped files deleted one by one (when moving the others
// would cost more).  Both leave the same files, level records and index;
// the other slots' files stay as they were; the set-aside levels are out of
// the store's sight at once, deleted in the background, and all at exit,
// also when an earlier run left them or the background is still at work.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include <sys/stat.h>

#include "UndoTestKit.h"
#include "platform/AppFolder.h"

namespace gly {
namespace {

using namespace gly::test;

QStringList DroppedFolders() {
  return QDir(UndoFolder()).entryList({QStringLiteral("Dropped-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

std::map<QString, QByteArray> UndoFiles() {
  std::map<QString, QByteArray> files;
  const QDir dir(UndoFolder());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    files[name] = FileBytes(dir.filePath(name));
  return files;
}

QStringList AsideFolders() {
  return QDir(AppFolder()).entryList({QStringLiteral("UndoTemp-Dropped-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Setting the undo folder aside makes a new folder in its place.
ino_t FolderId(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_ino;
}

struct Outcome {
  std::map<QString, QByteArray> files;
  QByteArray index;  // marker, slot states and level records
  bool setAside = false;
};

// 100 levels of slot 0 beside `others` files of another slot, then the
// 101st level.
Outcome PassTheLimit(int others) {
  StartUndoRun();
  QDir(UndoFolder()).removeRecursively();
  QDir().mkpath(UndoFolder());
  AutoDeleteUndo = true;
  for (int k = 1; k <= others; ++k) {
    QFile f(UndoBaseName(3, k) + "-Img.bmp");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("slot 3, level " + QByteArray::number(k));
  }
  for (int k = 1; k <= kUndoLevels; ++k) {
    SetIconShape(2 + k % 5, 3 + k % 3, k % 2 ? 32 : 24);
    PaintState(k);
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
  }
  EXPECT_EQ(UndoState[0].CurLevel, kUndoLevels);
  SetIconShape(5, 5, 32);
  PaintState(500);
  const ino_t folder = FolderId(UndoFolder());
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  Outcome out;
  out.files = UndoFiles();
  out.index = IndexBytes(2590, 8861 - 2590);
  out.setAside = FolderId(UndoFolder()) != folder;
  return out;
}

TEST(UndoLimitFolder, SetAsideAndOneByOneLeaveTheSameLevels) {
  struct Way {
    const char* name;
    int others;
    bool setAside;
  };
  std::map<QString, QByteArray> slot0[2];
  QByteArray index[2];
  int i = 0;
  for (const Way way : {Way{"few other files", 4, true}, Way{"many other files", 450, false}}) {
    const Outcome out = PassTheLimit(way.others);
    EXPECT_EQ(out.setAside, way.setAside) << way.name;
    EXPECT_EQ(UndoState[0].CurLevel, 21) << way.name;
    int othersLeft = 0;
    for (const auto& [name, bytes] : out.files) {
      if (name.startsWith(QLatin1String("3-"))) {
        ++othersLeft;
        EXPECT_EQ(bytes, "slot 3, level " + name.mid(2, name.indexOf('-', 2) - 2).toLatin1()) << way.name;
      } else {
        slot0[i][name] = bytes;
      }
    }
    EXPECT_EQ(othersLeft, way.others) << way.name;
    for (int k = 22; k <= kUndoLevels; ++k)
      EXPECT_FALSE(QFileInfo::exists(UndoBaseName(0, k) + ".pal")) << way.name << ", level " << k;
    index[i++] = out.index;
  }
  EXPECT_EQ(slot0[0], slot0[1]);
  // Levels 1 to 21, each with its files (the alpha picture only at 32 bits).
  EXPECT_EQ(slot0[0].size(), 10u * 4 + 11u * 5);
  EXPECT_EQ(index[0], index[1]);
}

TEST(UndoLimitFolder, TheSetAsideLevelsGoInTheBackgroundAndAllAtExit) {
  for (const bool exitAtOnce : {false, true}) {
    ASSERT_TRUE(PassTheLimit(0).setAside);
    // KillOverUndoFile right after the drop meets the background deletion
    // at work (or just done): it waits for it and leaves nothing behind.
    if (exitAtOnce) KillOverUndoFile();
    else WaitForDroppedLevels();
    EXPECT_TRUE(DroppedFolders().isEmpty()) << exitAtOnce;
    EXPECT_TRUE(AsideFolders().isEmpty()) << exitAtOnce;
    EXPECT_EQ(UndoState[0].TopLevel, 21);
    for (int k = 1; k <= 21; ++k)
      EXPECT_TRUE(QFileInfo::exists(UndoBaseName(0, k) + "-Img.bmp")) << "the levels up to the top stay: " << k;
    EXPECT_EQ(UndoFiles().size(), 10u * 4 + 11u * 5) << exitAtOnce;
  }
}

TEST(UndoLimitFolder, ExitDeletesWhatARunThatDidNotEndLeftAside) {
  StartUndoRun();
  QDir().mkpath(UndoFolder() + "Dropped-4");
  QDir().mkpath(AppFolder() + "/UndoTemp-Dropped-2");
  for (const QString& path : {UndoFolder() + "Dropped-4/0-7-Img.bmp", AppFolder() + "/UndoTemp-Dropped-2/0-9.pal"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left");
  }
  KillOverUndoFile();
  EXPECT_FALSE(QFileInfo::exists(UndoFolder() + "Dropped-4"));
  EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/UndoTemp-Dropped-2"));
  EXPECT_TRUE(QFileInfo(UndoFolder()).isDir());
}

}  // namespace
}  // namespace gly
