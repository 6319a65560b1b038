// The program's own working files (undo levels and their records): a new
// file takes the place of whatever the path held, and nothing is written
// through it into another file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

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
  EXPECT_FALSE(WriteScratchFile(test::Home() + "/no such folder/0-1.pal", "level"));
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

}  // namespace
}  // namespace gly
