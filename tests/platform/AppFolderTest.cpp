// The program folder: where it is, how it is made, the shipped data copied
// into it, and the wildcard clean-up of working files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <sys/stat.h>

#include "TestSupport.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using test::EnvScope;
using test::ModeOf;

// Home() is compared after QDir::cleanPath, so a doubled or trailing separator in it does not
// matter; Data and System sit directly under the folder, and Data already exists.
TEST(AppFolder, FollowsGlyphoraHome) {
  EXPECT_EQ(AppFolder(), QDir::cleanPath(test::Home()));
  EXPECT_EQ(DataFolder(), AppFolder() + "/Data");
  EXPECT_EQ(SystemFolder(), AppFolder() + "/System");
  EXPECT_TRUE(QFileInfo(DataFolder()).isDir());

  const QByteArray fresh = (test::Home() + "/nested/home").toLocal8Bit();
  // EnvScope sets the variable only for this scope, and AppFolder takes the new value on its next
  // call, creating the nested path with mode 0700.
  EnvScope home("GLYPHORA_HOME", &fresh);
  EXPECT_EQ(AppFolder(), QString::fromLocal8Bit(fresh)) << "a new value is taken at once";
  EXPECT_EQ(ModeOf(AppFolder()), 0700) << "made for the user alone";
}

TEST(AppFolder, ElseUnderTheXdgDataFolder) {
  const QByteArray xdg = (test::Home() + "/xdg").toLocal8Bit();
  // With GLYPHORA_HOME unset (nullptr) the folder falls back to XDG_DATA_HOME plus glyphora, and
  // the shipped System data is copied into that new folder too.
  EnvScope home("GLYPHORA_HOME", nullptr);
  EnvScope data("XDG_DATA_HOME", &xdg);
  EXPECT_EQ(AppFolder(), QString::fromLocal8Bit(xdg) + "/glyphora");
  EXPECT_EQ(ModeOf(AppFolder()), 0700);
  EXPECT_TRUE(QFileInfo::exists(AppFolder() + "/System/Duzode.tab"));
}

TEST(AppFolder, AnExistingFolderKeepsItsMode) {
  const QString dir = test::Home() + "/shared";
  ASSERT_TRUE(QDir().mkpath(dir));
  ::chmod(QFile::encodeName(dir).constData(), 0750);
  const QByteArray value = dir.toLocal8Bit();
  EnvScope home("GLYPHORA_HOME", &value);
  EXPECT_EQ(AppFolder(), dir);
  EXPECT_EQ(ModeOf(dir), 0750);
}

TEST(AppFolder, ShippedDataIsCopiedIn) {
  RecordFile tab(SystemFolder() + "/Duzode.tab");
  ASSERT_TRUE(tab.IsOpen());
  // The length bound, 2999 + 240 * 4 = 3959, covers the 240 colour reads below, which start at
  // position 3000 and take four bytes each.
  EXPECT_GE(tab.Length(), 2999 + 240 * 4);
  EXPECT_EQ(tab.ReadBytes(23, 4), QByteArray::fromHex("28000000")) << "the icon-scan pattern";
  std::set<int32_t> colours;
  // Each default colour must fit in 24 bits and not be negative; the set then shows that all 240
  // of them differ.
  for (int i = 0; i < 240; ++i) {
    const int32_t c = tab.ReadInt32(3000 + 4 * i);
    EXPECT_GE(c, 0) << i;
    EXPECT_LE(c, 0xFFFFFF) << i;
    colours.insert(c);
  }
  EXPECT_EQ(colours.size(), 240u) << "240 different default colours";
  RecordFile head(DataFolder() + "/PNGhead.dat");
  ASSERT_TRUE(head.IsOpen());
  EXPECT_EQ(head.ReadBytes(1, 4), QByteArray::fromHex("00000100")) << "the icon-file pattern";
}

TEST(AppFolder, OnlyMissingFilesAreCopied) {
  // A fresh folder in which the user already has an own Duzode.tab.
  const QString dir = test::Home() + "/own";
  ASSERT_TRUE(QDir().mkpath(dir + "/System"));
  {
    QFile f(dir + "/System/Duzode.tab");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
  }
  const QByteArray value = dir.toLocal8Bit();
  EnvScope home("GLYPHORA_HOME", &value);
  EXPECT_EQ(AppFolder(), dir);
  QFile f(dir + "/System/Duzode.tab");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("mine"));
  EXPECT_TRUE(QFileInfo::exists(dir + "/Data/PNGhead.dat")) << "the missing one is copied";
}

TEST(AppFolder, DeleteMatchingIgnoresCase) {
  const QString dir = test::Home() + "/work";
  // This directory matches undo*.bmp but is not a file, so it checks that only files are deleted.
  ASSERT_TRUE(QDir().mkpath(dir + "/undo9.bmp"));  // a folder: never deleted
  for (const char* name : {"Undo1.BMP", "undo22.bmp", "UNDO3.bMp", "undo.txt", "keep.bmp", "a+b.tmp", "aab.tmp",
                           "ab.tmp"}) {
    QFile f(dir + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Undo1.BMP, undo22.bmp and UNDO3.bMp match whatever their case; undo.txt, keep.bmp and the
  // folder do not, which gives 3.
  EXPECT_EQ(DeleteMatching(dir, QStringLiteral("undo*.bmp")), 3);
  EXPECT_EQ(DeleteMatching(dir, QStringLiteral("A+B.TMP")), 1) << "+ is no pattern character";
  // ? stands for exactly one character: aab.tmp matches, while ab.tmp has no character between a
  // and b and stays.
  EXPECT_EQ(DeleteMatching(dir, QStringLiteral("a?b.tmp")), 1);
  const QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(left, QStringList({"ab.tmp", "keep.bmp", "undo.txt", "undo9.bmp"}));
  // A folder that does not exist deletes nothing and gives 0.
  EXPECT_EQ(DeleteMatching(dir + "/missing", QStringLiteral("*")), 0);
}

}  // namespace
}  // namespace gly
