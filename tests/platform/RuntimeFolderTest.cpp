// The runtime folder made when no login session gives one: every start of
// one user finds the same private folder, an unusable $XDG_RUNTIME_DIR is
// replaced, and a folder of that name that is not plainly ours is refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/RuntimeFolder.h"

namespace gly {
namespace {

using test::EnvScope;
using test::ModeOf;

class RuntimeFolder : public testing::Test {
 protected:
  void SetUp() override {
    tmp_ = test::Home() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp_));
    tmpValue_ = QFile::encodeName(tmp_);
    own_ = tmp_ + QStringLiteral("/runtime-%1").arg(::getuid());
  }
  QString Runtime() const { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

  QString tmp_, own_;
  QByteArray tmpValue_;
  EnvScope tmpdir_{"TMPDIR", nullptr};
  EnvScope runtime_{"XDG_RUNTIME_DIR", nullptr};
};

TEST_F(RuntimeFolder, EveryStartWithoutAUsableOneMeetsInTheSamePrivateFolder) {
  qputenv("TMPDIR", tmpValue_);
  const QString file = tmp_ + "/a-file", wide = tmp_ + "/wide", link = tmp_ + "/link", mine = tmp_ + "/mine";
  QFile(file).open(QIODevice::WriteOnly);
  QDir().mkpath(wide);
  QFile::setPermissions(wide, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                  QFile::ExeOther);
  QDir().mkpath(mine);
  QFile::setPermissions(mine, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(QFile::link(mine, link));
  ASSERT_TRUE(IsPrivateFolder(mine));

  for (const char* value : {"", "/nonexistent/run", "a-file", "wide", "link"}) {
    SCOPED_TRACE(value);
    const QByteArray v = *value == '/' || !*value ? QByteArray(value) : tmpValue_ + "/" + value;
    qputenv("XDG_RUNTIME_DIR", v);
    EXPECT_EQ(EnsureRuntimeFolder(), own_);
    EXPECT_EQ(Runtime(), own_);
    EXPECT_EQ(ModeOf(own_), 0700);
  }
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EnsureRuntimeFolder(), own_) << "a later start finds the same folder";
  // A session's own private folder stays.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mine));
  EXPECT_EQ(EnsureRuntimeFolder(), mine);
  EXPECT_EQ(Runtime(), mine);
}

TEST_F(RuntimeFolder, AFolderOfThatNameIsNarrowedWhenOursAndRefusedOtherwise) {
  qputenv("TMPDIR", tmpValue_);
  // Ours, but open to others: narrowed.
  ASSERT_TRUE(QDir().mkpath(own_));
  ASSERT_EQ(::chmod(QFile::encodeName(own_).constData(), 0755), 0);
  EXPECT_EQ(EnsureRuntimeFolder(), own_);
  EXPECT_EQ(ModeOf(own_), 0700);

  // A link put in its place, even to a private folder of ours: refused, the
  // variable left as it was.
  const QString target = tmp_ + "/target";
  ASSERT_TRUE(QDir().mkpath(target));
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0700), 0);
  ASSERT_TRUE(QDir(own_).removeRecursively());
  ASSERT_TRUE(QFile::link(target, own_));
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EnsureRuntimeFolder(), QString());
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));

  // Another user's folder (only root can make one here).
  if (::getuid() == 0) {
    ASSERT_TRUE(QFile::remove(own_));
    ASSERT_TRUE(QDir().mkpath(own_));
    ASSERT_EQ(::chmod(QFile::encodeName(own_).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(own_).constData(), 65534, 65534), 0);
    EXPECT_EQ(EnsureRuntimeFolder(), QString());
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
  }
}

}  // namespace
}  // namespace gly
